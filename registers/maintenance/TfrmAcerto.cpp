/*
 * Builds the reference-month dialog with one group box per entry of CaixasAcerto(), each holding a
 * code input, a search button, a month combo and "Executar". Box i and entry i share the same
 * index, so the caixas vector, the connected lambdas and the calls into TDM_Acerto all use it. The
 * month lists are filled only at first show, from TDM_Acerto::_Show.
 */
#include "registers/maintenance/TfrmAcerto.h"

#include "core/app/FabricaTelas.h"
#include "core/errors/Aplicacao.h"
#include "registers/frame/AjudaCadastros.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/PrimeiraExibicao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAcerto::TfrmAcerto(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QStringLiteral(u"Acerta Informações Gerais para Importação"));
    resize(640, 520);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CriaTituloCadastro(QStringLiteral(u"  Acerta Informações Gerais para Importação"), this));
    const std::vector<CaixaAcerto> &definicoes = CaixasAcerto();
    // Sizing caixas before montaCaixa runs lets each call write its own slot by index.
    caixas.resize(definicoes.size());
    for (int i = 0; i < int(definicoes.size()); ++i)
        layout->addWidget(montaCaixa(definicoes[i], i));
    layout->addStretch();

    btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
    bitbtn3 = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(bitbtn3);
    layout->addLayout(botoes);
    connect(bitbtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda, &QPushButton::clicked, this,
            [] { Protegido([] { AbreAjudaCadastro(TopicoCadastro::MesReferencia); }); });
    AoMostrarPrimeiraVez(*this, [this] { primeiraExibicao(); });
}

QWidget *TfrmAcerto::montaCaixa(const CaixaAcerto &definicao, int indice)
{
    auto *caixa = new QGroupBox(definicao.titulo, this);
    Caixa &controles = caixas[indice];
    controles.codigo = new QLineEdit(caixa);
    // The object names come out as EDIT1, EDIT2 and EDIT3 for indices 0, 1 and 2.
    controles.codigo->setObjectName(QStringLiteral("EDIT%1").arg(indice + 1));
    controles.codigo->setMaxLength(8);
    controles.codigo->setMaximumWidth(120);
    controles.consulta = new QPushButton(QStringLiteral("..."), caixa);
    controles.consulta->setMaximumWidth(32);
    controles.consulta->setToolTip(definicao.tituloBusca.trimmed());
    controles.referencia = new QComboBox(caixa);
    // The first combo is named "cboano" with no number, and the later ones "cboano2" and
    // "cboano3".
    controles.referencia->setObjectName(QStringLiteral("cboano%1").arg(indice == 0 ? QString() : QString::number(indice + 1)));
    controles.referencia->setMinimumWidth(120);
    controles.executar = new QPushButton(QStringLiteral("Executar"), caixa);
    for (QPushButton *botao : {controles.consulta, controles.executar})
        botao->setAutoDefault(false);

    auto *grade = new QGridLayout(caixa);
    grade->addWidget(new QLabel(definicao.rotulo, caixa), 0, 0);
    grade->addWidget(controles.codigo, 0, 1);
    grade->addWidget(controles.consulta, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral(u"Selecione a Referência que Deseja Importar no SAGRES"), caixa), 1, 0,
                     1, 3);
    grade->addWidget(controles.referencia, 2, 0);
    grade->addWidget(controles.executar, 2, 3);
    grade->setColumnStretch(3, 1);
    grade->setAlignment(controles.executar, Qt::AlignRight);

    // The lambda captures the box index by value, so each button always acts on its own box.
    connect(controles.executar, &QPushButton::clicked, this, [this, indice] { Protegido([&] { Executar(indice); }); });
    connect(controles.consulta, &QPushButton::clicked, this, [this, indice] { Protegido([&] { Consultar(indice); }); });
    return caixa;
}

void TfrmAcerto::primeiraExibicao()
{
    const QStringList meses = m_dm._Show();
    for (Caixa &caixa : caixas) {
        caixa.referencia->clear();
        caixa.referencia->addItems(meses);
        // An index of -1 leaves no month chosen. An Executar before the user picks one therefore
        // gets SemReferencia.
        caixa.referencia->setCurrentIndex(-1);
    }
}

void TfrmAcerto::Executar(int indice)
{
    Caixa &caixa = caixas.at(indice);
    // The combo's current text is the "MM.YYYY" month and the code input's text is the code. Only
    // the two missing-input results move the focus. The other results have already shown their
    // messages.
    switch (m_dm.Executa(CaixasAcerto().at(indice), caixa.codigo->text(), caixa.referencia->currentText())) {
    case TDM_Acerto::Execucao::SemReferencia:
        caixa.referencia->setFocus();
        break;
    case TDM_Acerto::Execucao::SemCodigo:
        caixa.codigo->setFocus();
        break;
    default:
        break;
    }
}

void TfrmAcerto::Consultar(int indice)
{
    Caixa &caixa = caixas.at(indice);
    const QString codigo = m_dm.Consulta(CaixasAcerto().at(indice), this);
    // An empty result means the search was abandoned, so the typed code is kept. The focus returns
    // to the code input in both cases.
    if (!codigo.isEmpty())
        caixa.codigo->setText(codigo);
    caixa.codigo->setFocus();
}

namespace {

const FabricaTelas::Registro registro(QStringLiteral("TfrmAcerto"),
                                      [](QWidget *principal) { return new TfrmAcerto(principal); });

} // namespace

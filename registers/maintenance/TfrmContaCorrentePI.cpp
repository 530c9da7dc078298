/*
 * Builds the bank-account reference dialog over TDM_ContaCorrentePI. It has an entity combo with
 * "Aplicar", a grid of accounts whose date column is edited in place, a date input with "Alterar
 * Todas" to stamp every listed row, and the save, back and help buttons. The data is read only at
 * first show. Closing in any way goes through reject, which discards pending changes, and the
 * dialog asks before discarding when the dataset has any.
 */
#include "registers/maintenance/TfrmContaCorrentePI.h"

#include "core/app/FabricaTelas.h"
#include "core/dates/DelegadoDataGrade.h"
#include "core/dates/TEvDateEdit.h"
#include "core/errors/Aplicacao.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "registers/frame/AjudaCadastros.h"
#include "registers/frame/EscComPendencias.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/PrimeiraExibicao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    setWindowTitle(QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    resize(1000, 620);
    wwDbGrid1 = new QTableView(this);
    wwDbGrid1->setObjectName(QStringLiteral("wwDbGrid1"));

    btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
    bitok = new QPushButton(QStringLiteral("&Salvar"), this);
    bitcancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    // btnAjuda was placed before the stretch, so this loop only clears its autoDefault. Save and
    // back go to the right of the stretch.
    for (QPushButton *botao : {btnAjuda, bitok, bitcancelar}) {
        botao->setAutoDefault(false);
        if (botao != btnAjuda)
            botoes->addWidget(botao);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CriaTituloCadastro(QStringLiteral(u"   Relação de Contas Corrente"), this));
    layout->addWidget(montaEntidade());
    layout->addWidget(wwDbGrid1, 1);
    layout->addWidget(montaReferencia());
    layout->addLayout(botoes);
    ligaGrade();

    // The save result is not used here. Failures surface through Protegido or the save helper
    // itself.
    connect(bitok, &QPushButton::clicked, this, [this] { Protegido([this] { m_dm._Gravar(); }); });
    // This connects to the override, not to QDialog::reject, so the back button cancels the
    // pending changes before closing.
    connect(bitcancelar, &QPushButton::clicked, this, &TfrmContaCorrentePI::reject);
    connect(btnAjuda, &QPushButton::clicked, this,
            [] { Protegido([] { AbreAjudaCadastro(TopicoCadastro::ReferenciaContasBancarias); }); });
    // The callback is asked on close. It reports pending changes in the accounts dataset, and if
    // there are any the user is asked before they are discarded.
    PerguntaAntesDeDescartar(*this, [this] { return HaPendencias(m_dm.cds); });
    AoMostrarPrimeiraVez(*this, [this] { primeiraExibicao(); });
}

TfrmContaCorrentePI::~TfrmContaCorrentePI()
{
    // The grids and inputs watch the data module's datasets: they go first.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget *TfrmContaCorrentePI::montaEntidade()
{
    auto *caixa = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    CBOENT = new QComboBox(caixa);
    CBOENT->setObjectName(QStringLiteral("CBOENT"));
    CBOENT->setMinimumWidth(420);
    BITAPLICAR = new QPushButton(QStringLiteral("Aplicar"), caixa);
    BITAPLICAR->setAutoDefault(false);
    auto *linha = new QHBoxLayout(caixa);
    linha->addWidget(CBOENT);
    linha->addWidget(BITAPLICAR);
    linha->addStretch();
    connect(BITAPLICAR, &QPushButton::clicked, this,
            [this] { Protegido([this] { m_dm._Aplicar(CBOENT->currentText()); }); });
    return caixa;
}

QWidget *TfrmContaCorrentePI::montaReferencia()
{
    auto *caixa = new QGroupBox(QStringLiteral(u"Selecione a Referência que Deseja Importar no SAGRES"), this);
    EvDateEdit1 = new TEvDateEdit(caixa);
    EvDateEdit1->setObjectName(QStringLiteral("EvDateEdit1"));
    EvDateEdit1->setMaximumWidth(130);
    BitAlterar = new QPushButton(QStringLiteral("Alterar Todas"), caixa);
    BitAlterar->setAutoDefault(false);
    auto *nota = new QLabel(QStringLiteral(u"Altere a Coluna Data de Acordo com a Refêrencia que\n"
                                           u"Deseja que Conta seja Exportada para o SAGRES."),
                            caixa);
    auto *linha = new QHBoxLayout(caixa);
    linha->addWidget(EvDateEdit1);
    linha->addWidget(BitAlterar);
    linha->addSpacing(24);
    linha->addWidget(nota);
    linha->addStretch();
    connect(BitAlterar, &QPushButton::clicked, this, [this] {
        Protegido([this] {
            // DateValue is passed even when invalid; _Alterar shows the message and changes
            // nothing. The repaint makes the grid show the dates written in memory.
            m_dm._Alterar(EvDateEdit1->DateValue());
            wwDbGrid1->viewport()->update();
        });
    });
    return caixa;
}

void TfrmContaCorrentePI::ligaGrade()
{
    auto *modelo = new ModeloGradePesquisa(m_dm.cds, wwDbGrid1);
    // The column order fixes the indices below: column 0 is DT_INSERIR, which gets the date
    // delegate, and column 7 is NOME.
    modelo->setColumns({QStringLiteral("DT_INSERIR"), QStringLiteral("CONTA"), QStringLiteral("BANCO"),
                        QStringLiteral("AGENCIA"), QStringLiteral("RECUR"), QStringLiteral("BALCO"),
                        QStringLiteral("EMPRESA"), QStringLiteral("NOME")});
    PreparaGradeCadastro(*wwDbGrid1, *modelo);
    // Only the date column gets an editor delegate, and DT_INSERIR is the one editable field in
    // the dataset.
    wwDbGrid1->setItemDelegateForColumn(0, new DelegadoDataGrade(wwDbGrid1));
    const QString titulos[] = {QStringLiteral("Data"),  QStringLiteral("Conta"), QStringLiteral("Banco"),
                               QStringLiteral("Agencia"), QStringLiteral(u"Título"), QStringLiteral("Plano"),
                               QStringLiteral("EP"),    QStringLiteral("Entidade")};
    for (int i = 0; i < 8; ++i)
        modelo->setTitulo(i, titulos[i]);
}

void TfrmContaCorrentePI::primeiraExibicao()
{
    CBOENT->clear();
    // The item at index 0 is "00 - CONSOLIDADO", and _CarregarCombo has already listed every
    // account to match it.
    CBOENT->addItems(m_dm._CarregarCombo());
    CBOENT->setCurrentIndex(0);
    QHeaderView *titulos = wwDbGrid1->horizontalHeader();
    // These widths cover the first seven columns only. The last one, Entidade, stretches to fill
    // the rest.
    const int larguras[] = {90, 110, 60, 80, 170, 70, 40};
    for (int i = 0; i < 7; ++i)
        titulos->resizeSection(i, larguras[i]);
    titulos->setStretchLastSection(true);
}

void TfrmContaCorrentePI::reject()
{
    // Cancel runs inside Protegido, so a rollback error is reported and the dialog still closes.
    Protegido([this] { m_dm._Cancelar(); });
    QDialog::reject();
}

namespace {

const FabricaTelas::Registro registro(QStringLiteral("TfrmContaCorrentePI"),
                                      [](QWidget *principal) { return new TfrmContaCorrentePI(principal); });

} // namespace

/*
 * Builds the entity register dialog: a title, a grid over the entity dataset with columns EMPRESA,
 * NOME and CODAUDESP, and Help, OK and Back buttons. The model and delegate are created once, and
 * the data module opens the dataset on first show, after which the column widths can be set. OK
 * runs the data module's lock-aware save inside Protegido, Back rejects the dialog, and discarding
 * pending changes asks first. The dialog is registered with the screen factory under
 * "TFSagreEntidade".
 */
#include "registers/entities/TFSagreEntidade.h"

#include "core/app/FabricaTelas.h"
#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "registers/frame/AjudaCadastros.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/EscComPendencias.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/PrimeiraExibicao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFSagreEntidade::TFSagreEntidade(QWidget *parent) : QDialog(parent), m_dm(std::make_unique<TDM_SagreEntidade>())
{
    setObjectName(QStringLiteral("FSagreEntidade"));
    setWindowTitle(QStringLiteral(u"Relacionamento das Entidades Contábeis (KOVA - SAGRES)"));
    resize(760, 460);
    montaTela();
    // The question is asked only when the entity dataset reports pending changes.
    PerguntaAntesDeDescartar(*this, [] { return HaPendencias(dm->cdsempresa); });
    AoMostrarPrimeiraVez(*this, [this] {
        m_dm->_Show();
        // The columns exist once the entities are open.
        DBGRID1->horizontalHeader()->resizeSection(0, 80);
        // The name column gets most of the width; the court-code column keeps its default.
        DBGRID1->horizontalHeader()->resizeSection(1, 480);
        DBGRID1->setFocus();
    });
}

TFSagreEntidade::~TFSagreEntidade() = default;

void TFSagreEntidade::montaTela()
{
    QLabel *titulo =
        CriaTituloCadastro(QStringLiteral(u"  Relacionamento do Código da Entidade com os Códigos SAGRES"), this);
    DBGRID1 = new QTableView(this);
    DBGRID1->setObjectName(QStringLiteral("DBGRID1"));
    auto *modelo = new ModeloGradePesquisa(dm->cdsempresa, this);
    modelo->setColumns({QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP")});
    PreparaGradeCadastro(*DBGRID1, *modelo);
    const QString titulos[] = {QStringLiteral("Empresa"), QStringLiteral(u"Descrição da Unidade"),
                               QStringLiteral(u"Código SAGRES")};
    // Titles are set by model column, in the order given to setColumns.
    for (int i = 0; i < 3; ++i)
        modelo->setTitulo(i, titulos[i]);
    // No court-code column is set on this delegate, so no cell is coloured as a missing code.
    DBGRID1->setItemDelegate(new DelegadoGradeCadastro(PaletaCadastro::Entidade(), DBGRID1));

    btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
    BrnOk = new QPushButton(QStringLiteral("&OK"), this);
    BtnCancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(BrnOk);
    botoes->addWidget(BtnCancelar);
    // No button is auto-default, so Enter in the grid does not click OK or another button.
    for (QPushButton *botao : {btnAjuda, BrnOk, BtnCancelar})
        botao->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(DBGRID1, 1);
    layout->addLayout(botoes);

    // OK saves but does not close the dialog. The save's result is discarded, and any exception is
    // handed to Protegido.
    connect(BrnOk, &QPushButton::clicked, this, [this] { Protegido([this] { m_dm->_Trava_diario(); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAjuda, &QPushButton::clicked, this,
            [] { Protegido([] { AbreAjudaCadastro(TopicoCadastro::Entidade); }); });
}

namespace {

// Created during static initialisation, so the factory can build the dialog by name with the main
// window as its parent.
const FabricaTelas::Registro registro(QStringLiteral("TFSagreEntidade"),
                                      [](QWidget *principal) { return new TFSagreEntidade(principal); });

} // namespace

/*
 * A generic search dialog backed by a TDM_Consulta that reads on the given connection. The caller
 * sets _FILTRO, _CODIGO and _DESCRICAO; every show copies them into the module and runs its _Show,
 * and "Pesquisar" (or Return in either edit) runs _Procurar. The grid's model is built from
 * Dm->cds on the first show and resizes its columns on each reset. OK or a double click on the
 * grid gives result 1; cancel gives 2.
 */
#include "core/lookup/TfrmCosulta.h"

#include "core/errors/Aplicacao.h"
#include "core/db/Tdm.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "core/lookup/TDM_Consulta.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

// Delegates with the database module's connection, so dm must already exist when this window is
// built.
TfrmCosulta::TfrmCosulta(QWidget *parent) : TfrmCosulta(dm->Conexao, parent) {}

TfrmCosulta::TfrmCosulta(TConexao &conexao, QWidget *parent)
    : QDialog(parent), Dm(std::make_unique<TDM_Consulta>(conexao))
{
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    resize(860, 460);
    montaTela();
    // Handed to the module only after montaTela, because TTela holds the widget pointers, which
    // are null until then.
    Dm->Tela = TDM_Consulta::TTela{EdCodigo, EdDescricao, DbGrid1, BitProcurar, btnok, btnCancelar};
}

TfrmCosulta::~TfrmCosulta() = default;


void TfrmCosulta::montaTela()
{
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdDescricao = new QLineEdit(this);
    EdDescricao->setObjectName(QStringLiteral("EdDescricao"));
    BitProcurar = new QPushButton(QStringLiteral("Pesquisar"), this);
    BitProcurar->setObjectName(QStringLiteral("BitProcurar"));
    DbGrid1 = new QTableView(this);
    DbGrid1->setObjectName(QStringLiteral("DbGrid1"));
    btnok = new QPushButton(QStringLiteral("&OK"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancela"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // No button reacts to Return by default. eventFilter handles Return in the edits, so it starts
    // a search instead of pressing OK.
    for (QPushButton *b : {BitProcurar, btnok, btnCancelar})
        b->setAutoDefault(false);
    for (QLineEdit *e : {EdCodigo, EdDescricao})
        e->installEventFilter(this);

    connect(BitProcurar, &QPushButton::clicked, this, [this] { Protegido([this] { Dm->_Procurar(); }); });
    connect(DbGrid1, &QTableView::doubleClicked, btnok, &QPushButton::click);
    connect(btnok, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCosulta::reject);

    auto *entradas = new QGridLayout;
    entradas->addWidget(new QLabel(QStringLiteral("CÓDIGO"), this), 0, 0);
    entradas->addWidget(new QLabel(QStringLiteral("DESCRIÇÃO"), this), 0, 1);
    entradas->addWidget(EdCodigo, 1, 0);
    entradas->addWidget(EdDescricao, 1, 1);
    entradas->addWidget(BitProcurar, 1, 2);
    entradas->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entradas);
    layout->addWidget(DbGrid1, 1);
    layout->addLayout(botoes);
}

void TfrmCosulta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The model is created on the first show only. Later shows reuse it and only pass the settings
    // again and rerun _Show.
    if (!m_modelo) {
        m_modelo = std::make_unique<ModeloGradePesquisa>(Dm->cds);
        PreparaGradePesquisa(*DbGrid1, *m_modelo);
        DbGrid1->setWordWrap(false);
        connect(m_modelo.get(), &QAbstractItemModel::modelReset, this, [this] { ajustaColunas(); });
    }
    // The settings are copied on every show, so a caller may change the SELECT or the condition
    // texts between two showings of the same window.
    Dm->_FILTRO = _FILTRO;
    Dm->_CODIGO = _CODIGO;
    Dm->_DESCRICAO = _DESCRICAO;
    Protegido([this] { Dm->_Show(); });
}

void TfrmCosulta::ajustaColunas()
{
    // Each column as wide as what it shows, so that codes and names read in
    // full; a long text column (a programme's objectives) stops at a width
    // that leaves room for the others.
    const int larguraMaxima = 360;
    // Each column is first fitted to its content and then capped. For example, a column needing
    // 500 pixels is cut to 360, and one needing 80 keeps 80.
    DbGrid1->resizeColumnsToContents();
    for (int coluna = 0; coluna < m_modelo->columnCount(); ++coluna)
        DbGrid1->setColumnWidth(coluna, std::min(DbGrid1->columnWidth(coluna), larguraMaxima));
}

bool TfrmCosulta::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == EdCodigo || watched == EdDescricao)) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Focus leaves the edit before the search runs. Returning true consumes the key, so
            // the dialog never sees Return.
            focusNextChild();
            BitProcurar->click();
            return true;
        case Qt::Key_Down:
            focusNextChild();
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

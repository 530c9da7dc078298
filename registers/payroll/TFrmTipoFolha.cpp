/*
 * Builds the payroll grouping register: a form bound to the code, description and date fields of
 * cds, a read-only sorted grid of the same rows, and the insert, edit, delete, ok, cancel and back
 * buttons. The buttons switch the screen between consult and edit modes and call into the owned
 * TDM_TipoFolha. fimDaGravacao reads the save result to decide the focus and the mode. The code is
 * zero-filled by acertaCodigo both when the input loses the edit and before "&Ok" saves.
 */
#include "registers/payroll/TFrmTipoFolha.h"

#include "core/app/FabricaTelas.h"
#include "core/dates/TEvDBDateEdit.h"
#include "core/errors/Aplicacao.h"
#include "core/forms/Modos.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/EditDados.h"
#include "registers/frame/EscComPendencias.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/NavegacaoPainel.h"
#include "registers/frame/OrdenacaoTitulo.h"
#include "registers/frame/PrimeiraExibicao.h"
#include "registers/frame/TeclasGradeCadastro.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The data module is held in a unique_ptr and is created before any widget binds to its dataset.
TFrmTipoFolha::TFrmTipoFolha(QWidget *parent) : QDialog(parent), m_dm(std::make_unique<TDM_TipoFolha>())
{
    setObjectName(QStringLiteral("FrmTipoFolha"));
    setWindowTitle(QStringLiteral(u"Cadastro do Código do Agrupamento da Folha"));
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CriaTituloCadastro(QStringLiteral("  Agrupamento da Folha de Pagamento"), this));
    layout->addWidget(montaPainel());
    auto *lista = new QGroupBox(QStringLiteral("Lista de Agrupamentos"), this);
    DbGrid1 = new QTableView(lista);
    DbGrid1->setObjectName(QStringLiteral("DbGrid1"));
    (new QVBoxLayout(lista))->addWidget(DbGrid1);
    layout->addWidget(lista, 1);
    montaBotoes(*layout);
    ligaGrade();
    // The list is opened here, before the first show, so the bound inputs and the grid have an
    // active dataset. primeiraExibicao reads it again.
    m_dm->Abre();
    ModoConsulta(this);
    // BitCancelar is given to the close-time check in addition to the pending-changes callback.
    PerguntaAntesDeDescartar(*this, [this] { return HaPendencias(m_dm->cds); }, BitCancelar);
    AoMostrarPrimeiraVez(*this, [this] { primeiraExibicao(); });
}

TFrmTipoFolha::~TFrmTipoFolha()
{
    // The grids and inputs watch the data module's datasets: they go first.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget *TFrmTipoFolha::montaPainel()
{
    auto *painel = new QWidget(this);
    DbEdit1 = new EditDados(painel);
    DbEdit1->setObjectName(QStringLiteral("DbEdit1"));
    DbEdit1->setMaximumWidth(120);
    DBEdit3 = new EditDados(painel);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setMaxLength(50);
    EvDBDateEdit1 = new TEvDBDateEdit(painel);
    EvDBDateEdit1->setObjectName(QStringLiteral("EvDBDateEdit1"));
    EvDBDateEdit1->setMaximumWidth(120);
    DbEdit1->ligaCampo(m_dm->cds, QStringLiteral("CODIGO"));
    DBEdit3->ligaCampo(m_dm->cds, QStringLiteral("DESCRICAO"));
    EvDBDateEdit1->setDataSource(&m_dm->cds);
    EvDBDateEdit1->setDataField(QStringLiteral("DATACAD"));
    // Runs each time the code input finishes editing, so the stored code is already padded before
    // "&Ok".
    connect(DbEdit1, &QLineEdit::editingFinished, this, [this] { Protegido([this] { acertaCodigo(); }); });

    auto *formulario = new QFormLayout(painel);
    formulario->addRow(QStringLiteral(u"Código do Agrupamento:"), DbEdit1);
    formulario->addRow(QStringLiteral(u"Descrição do Agrupamento da Folha:"), DBEdit3);
    formulario->addRow(QStringLiteral("Data de Cadastro:"), EvDBDateEdit1);
    auto *navegacao = new NavegacaoPainel(*painel);
    // Each bound control is registered with the panel's navigation helper.
    for (QWidget *controle : std::initializer_list<QWidget *>{DbEdit1, DBEdit3, EvDBDateEdit1})
        navegacao->Acompanha(*controle);
    return painel;
}

void TFrmTipoFolha::montaBotoes(QLayout &layout)
{
    struct Botao {
        QPushButton **botao;
        const char *nome;
        const char *legenda;
    };
    // Each entry holds the address of the member that receives the button, so one loop creates,
    // names and lays out all six.
    const Botao botoes[] = {{&BitInserir, "BitInserir", "&Inserir"}, {&BitAlterar, "BitAlterar", "&Alterar"},
                            {&BitExcluir, "BitExcluir", "&Excluir"}, {&BitOk, "BitOk", "&Ok"},
                            {&BitCancelar, "BitCancelar", "&Cancelar"}, {&BitSair, "BitSair", "&Voltar"}};
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    for (const Botao &b : botoes) {
        *b.botao = new QPushButton(QString::fromUtf8(b.legenda), this);
        (*b.botao)->setObjectName(QLatin1String(b.nome));
        (*b.botao)->setAutoDefault(false);
        linha->addWidget(*b.botao);
    }
    // The cast assumes the caller passes a box layout. The constructor passes its QVBoxLayout.
    static_cast<QBoxLayout &>(layout).addLayout(linha);
    // Each action runs inside Protegido through a pointer to a member function, so a database
    // error in any of them is reported instead of escaping the slot.
    const auto liga = [this](QPushButton *botao, void (TFrmTipoFolha::*acao)()) {
        connect(botao, &QPushButton::clicked, this, [this, acao] { Protegido([this, acao] { (this->*acao)(); }); });
    };
    liga(BitInserir, &TFrmTipoFolha::Inserir);
    liga(BitAlterar, &TFrmTipoFolha::Alterar);
    liga(BitExcluir, &TFrmTipoFolha::Excluir);
    liga(BitOk, &TFrmTipoFolha::Ok);
    liga(BitCancelar, &TFrmTipoFolha::Cancelar);
    // Back goes to the reject override, which cancels the pending changes and closes the dataset.
    connect(BitSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmTipoFolha::ligaGrade()
{
    auto *modelo = new ModeloGradePesquisa(m_dm->cds, DbGrid1);
    modelo->setColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("DATACAD")});
    PreparaGradeCadastro(*DbGrid1, *modelo);
    modelo->setReadOnly(true);
    // The grid only shows and sorts rows. All editing goes through the bound inputs above it.
    DbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString titulos[] = {QStringLiteral(u" CÓDIGO"), QStringLiteral(u" DESCRIÇÃO"), QStringLiteral(" DATA")};
    for (int i = 0; i < 3; ++i)
        modelo->setTitulo(i, titulos[i]);
    DbGrid1->horizontalHeader()->setDefaultSectionSize(110);
    DbGrid1->setItemDelegate(new DelegadoGradeCadastro(PaletaCadastro::Padrao(), DbGrid1));
    LigaOrdenacaoTitulo(*DbGrid1, *modelo);
    auto *teclas = new TeclasGradeCadastro(*DbGrid1);
    // A double-click on a row behaves like "&Alterar".
    teclas->aoDuploClique = [this] { Protegido([this] { Alterar(); }); };
}

void TFrmTipoFolha::primeiraExibicao()
{
    m_dm->Abre();
    DbGrid1->horizontalHeader()->resizeSection(1, 420);
    ModoConsulta(this);
}

void TFrmTipoFolha::reject()
{
    Protegido([this] { m_dm->_Cancelar(); });
    // The dataset is closed even when the cancel inside Protegido fails.
    m_dm->cds.close();
    QDialog::reject();
}

void TFrmTipoFolha::acertaCodigo()
{
    data::DataSet &cds = m_dm->cds;
    // Outside Edit or Insert the field must not be written, so browsing a row never changes it.
    if (cds.state() != data::DataSetState::Edit && cds.state() != data::DataSetState::Insert)
        return;
    const QString codigo = TDM_TipoFolha::CodigoGravado(DbEdit1->text());
    // The field is written only when padding changed the text, and mostraCampo then shows the
    // stored value.
    if (codigo != DbEdit1->text()) {
        cds.fieldByName(QStringLiteral("CODIGO")).setAsString(codigo);
        DbEdit1->mostraCampo();
    }
}

void TFrmTipoFolha::Inserir()
{
    // Edit mode is entered before the append, so the inputs are enabled when the new row appears.
    ModoEdicao(this);
    m_dm->_Inserir();
    DbEdit1->setFocus();
}

void TFrmTipoFolha::Alterar()
{
    ModoEdicao(this);
    // The focus moves only when a row was put into edit state. On an empty list _Alterar returns
    // false.
    if (m_dm->_Alterar())
        DbEdit1->setFocus();
}

void TFrmTipoFolha::Excluir()
{
    fimDaGravacao(m_dm->_Excluir());
}

void TFrmTipoFolha::Ok()
{
    // Padding first means the code being checked and saved is the zero-filled one. Both texts are
    // trimmed, so blanks count as empty.
    acertaCodigo();
    fimDaGravacao(m_dm->_Gravar(DbEdit1->text().trimmed(), DBEdit3->text().trimmed()));
}

void TFrmTipoFolha::fimDaGravacao(TDM_TipoFolha::Gravacao gravacao)
{
    // CodigoVazio and DescricaoVazia leave the screen in edit mode, with the focus on the field
    // that was left empty.
    switch (gravacao) {
    case TDM_TipoFolha::Gravacao::CodigoVazio:
        DbEdit1->setFocus();
        return;
    case TDM_TipoFolha::Gravacao::DescricaoVazia:
        DBEdit3->setFocus();
        return;
    case TDM_TipoFolha::Gravacao::Recusada:
        // What the user typed stays on screen, pending, to be corrected.
        if (m_dm->cds.changeCount() > 0) {
            ModoEdicao(this);
            DbEdit1->setFocus();
            return;
        }
        break;
    case TDM_TipoFolha::Gravacao::Gravada:
        break;
    }
    ModoConsulta(this);
}

void TFrmTipoFolha::Cancelar()
{
    // Discards the pending changes, then returns the screen to consult mode.
    m_dm->_Cancelar();
    ModoConsulta(this);
}

namespace {

const FabricaTelas::Registro registro(QStringLiteral("TFrmTipoFolha"),
                                      [](QWidget *principal) { return new TFrmTipoFolha(principal); });

} // namespace

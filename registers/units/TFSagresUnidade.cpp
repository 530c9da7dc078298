/*
 * A dialog that shows the units of TDM_SagresUnidade in a read-only grid and edits the current
 * unit in a panel of bound inputs above it. A double click on a row switches to edit mode and
 * fills the type list. &Salvar and &Cancelar end the edit and return to consultation mode through
 * consulta, while &Voltar closes the dialog. The panel's labels follow the current row through the
 * dataset's afterScroll and the model's reset, and the grid highlights empty secretary fields. The
 * data is loaded on the first show, not at construction.
 */
#include "registers/units/TFSagresUnidade.h"

#include "core/app/FabricaTelas.h"
#include "core/errors/Aplicacao.h"
#include "core/forms/Modos.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "registers/frame/ComboDados.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/EditDados.h"
#include "registers/frame/EscComPendencias.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/NavegacaoPainel.h"
#include "registers/frame/PaletaCadastro.h"
#include "registers/frame/PrimeiraExibicao.h"
#include "registers/frame/TeclasGradeCadastro.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Parallel to titulos: the title at index i belongs to column i. The highlighting callback maps a
// view column back to its field through this list.
const QStringList colunas = {QStringLiteral("CODLO"),      QStringLiteral("NOME"),       QStringLiteral("CODAUDESP"),
                             QStringLiteral("SAGRES_NOME"), QStringLiteral("SAGRES_CPF"), QStringLiteral("SAGRES_ATO"),
                             QStringLiteral("CODTCE")};
const QStringList titulos = {QStringLiteral("Unidade"),
                             QStringLiteral(u"Descrição da Unidade Orçamentária"),
                             QStringLiteral("SAGRES"),
                             QStringLiteral("Nome do Secretario"),
                             QStringLiteral("CPF"),
                             QStringLiteral("Inst. Norm."),
                             QStringLiteral("Tipo")};
/// The secretary's data the court's file needs: painted when empty.
const QStringList obrigatorias = {QStringLiteral("SAGRES_NOME"), QStringLiteral("SAGRES_CPF"),
                                  QStringLiteral("SAGRES_ATO")};

} // namespace

TFSagresUnidade::TFSagresUnidade(QWidget *parent) : QDialog(parent), m_dm(std::make_unique<TDM_SagresUnidade>())
{
    setObjectName(QStringLiteral("FSagresUnidade"));
    setWindowTitle(QStringLiteral(u"Relacionamento das Unidades Orçamentárias (KOVA - SAGRES)"));
    resize(1060, 620);
    QLabel *titulo = CriaTituloCadastro(
        QStringLiteral(u"  Relacionamento das Unidades Orçamentárias [Númeração Livre]"), this);
    QWidget *painel = montaPainel();
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto *dica = new QLabel(QStringLiteral(u"   Dê um duplo clique para Editar"), this);

    BitOk = new QPushButton(QStringLiteral("&Salvar"), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    BitSair = new QPushButton(QStringLiteral("&Voltar"), this);
    BitSair->setObjectName(QStringLiteral("BitSair"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(dica);
    botoes->addStretch();
    for (QPushButton *botao : {BitOk, BitCancelar, BitSair}) {
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(painel);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);

    // Save and cancel run through Protegido. Voltar only rejects, so PerguntaAntesDeDescartar
    // handles any pending changes.
    connect(BitOk, &QPushButton::clicked, this, [this] { Protegido([this] { Salvar(); }); });
    connect(BitCancelar, &QPushButton::clicked, this, [this] { Protegido([this] { Cancelar(); }); });
    connect(BitSair, &QPushButton::clicked, this, &QDialog::reject);
    ligaGrade();
    // The screen starts in consultation mode; only Editar switches it to edit mode.
    ModoConsulta(this);
    // The pending-change check is called at discard time, so it reflects the dataset at that
    // moment.
    PerguntaAntesDeDescartar(*this, [this] { return HaPendencias(m_dm->cdsUnidade); }, BitCancelar);
    AoMostrarPrimeiraVez(*this, [this] { primeiraExibicao(); });
}

// m_dm is destroyed right after this body and before QDialog's own destructor deletes the
// children. Deleting the direct child widgets here keeps them from outliving the datasets they
// watch.
TFSagresUnidade::~TFSagresUnidade()
{
    // The grids and inputs watch the data module's datasets: they go first.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget *TFSagresUnidade::montaPainel()
{
    auto *painel = new QWidget(this);
    lblCodlo = new QLabel(painel);
    lblNome = new QLabel(painel);
    for (QLabel *rotulo : {lblCodlo, lblNome})
        rotulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    edCodaudesp = new EditDados(painel);
    edCodaudesp->setMaxLength(5);
    // The validator limits typed values to 0 to 99999, the field's range in the data module, and
    // the maximum length of 5 matches its digits.
    edCodaudesp->setValidator(new QIntValidator(0, 99999, edCodaudesp));
    edCodaudesp->setMaximumWidth(90);
    lblCodlo->setMinimumWidth(80);
    cbTipo = new ComboDados(painel);
    cbTipo->setMaximumWidth(340);
    cbAto = new ComboDados(painel);
    cbAto->setMaximumWidth(200);
    // The act list is fixed, while the type list is filled only during an edit.
    cbAto->addItems(TDM_SagresUnidade::InstrumentosNormativos);
    edSecretario = new EditDados(painel);
    edSecretario->setMaxLength(60);
    edSecretario->setMaximumWidth(480);
    edCpf = new EditDados(painel);
    edCpf->setMaxLength(11);
    edCpf->setMaximumWidth(140);

    // Each control is bound to one field of cdsUnidade; the type box edits CODTCE.
    const std::pair<ControleDados *, const char *> ligacoes[] = {{edCodaudesp, "CODAUDESP"}, {cbTipo, "CODTCE"},
                                                                 {cbAto, "SAGRES_ATO"},      {edSecretario, "SAGRES_NOME"},
                                                                 {edCpf, "SAGRES_CPF"}};
    for (const auto &[controle, campo] : ligacoes)
        controle->ligaCampo(m_dm->cdsUnidade, QLatin1String(campo));

    auto *unidade = new QHBoxLayout;
    unidade->addWidget(lblCodlo);
    unidade->addSpacing(12);
    unidade->addWidget(lblNome, 1);
    auto *formulario = new QFormLayout(painel);
    formulario->setContentsMargins(0, 4, 0, 4);
    formulario->addRow(unidade);
    formulario->addRow(QStringLiteral(u"Unid. Orçamentária:"), edCodaudesp);
    formulario->addRow(QStringLiteral("Tipo:"), cbTipo);
    formulario->addRow(QStringLiteral("Instrumento Normativo:"), cbAto);
    formulario->addRow(QStringLiteral(u"Nome do Secretário:"), edSecretario);
    formulario->addRow(QStringLiteral("CPF:"), edCpf);

    auto *navegacao = new NavegacaoPainel(*painel);
    for (QWidget *controle : std::initializer_list<QWidget *>{edCodaudesp, cbTipo, cbAto, edSecretario, edCpf})
        navegacao->Acompanha(*controle);
    return painel;
}

void TFSagresUnidade::ligaGrade()
{
    auto *modelo = new ModeloGradePesquisa(m_dm->cdsUnidade, DBGrid1);
    modelo->setColumns(colunas);
    PreparaGradeCadastro(*DBGrid1, *modelo);
    // The grid is never edited directly; all changes go through the panel.
    modelo->setReadOnly(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < titulos.size(); ++i)
        modelo->setTitulo(i, titulos.at(i));

    auto *delegado = new DelegadoGradeCadastro(PaletaCadastro::Padrao(), DBGrid1);
    // Only the required secretary fields ever get the colour, and a column outside the list gets
    // none.
    delegado->destaqueCelula = [this](int row, int column) -> std::optional<QColor> {
        if (column >= 0 && column < colunas.size() && celulaAusente(row, colunas.at(column)))
            return CorCodigoAusente;
        return std::nullopt;
    };
    DBGrid1->setItemDelegate(delegado);

    auto *teclas = new TeclasGradeCadastro(*DBGrid1);
    teclas->aoDuploClique = [this] { Protegido([this] { Editar(); }); };
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] { mostraLinha(); });
    // Keeps the unit labels on the current row whenever the dataset moves.
    m_dm->cdsUnidade.afterScroll = [this](data::DataSet &) { mostraLinha(); };
}

bool TFSagresUnidade::celulaAusente(int row, const QString &campo) const
{
    const data::DataSet &dados = m_dm->cdsUnidade;
    const int indice = dados.fieldIndex(campo);
    // Other fields, unknown fields and rows outside the view answer false.
    if (!obrigatorias.contains(campo) || indice < 0 || row < 0 || row >= dados.recordCount())
        return false;
    // Trimming makes a value of only spaces count as empty.
    return dados.rowValue(row, indice).toString().trimmed().isEmpty();
}

void TFSagresUnidade::mostraLinha()
{
    const data::DataSet &dados = m_dm->cdsUnidade;
    // With the dataset closed or empty, both labels are cleared.
    const bool temLinha = dados.isActive() && !dados.isEmpty();
    lblCodlo->setText(temLinha ? dados.fieldByName(QStringLiteral("CODLO")).asString() : QString());
    lblNome->setText(temLinha ? dados.fieldByName(QStringLiteral("NOME")).asString() : QString());
}

void TFSagresUnidade::primeiraExibicao()
{
    // When _Show finds no year or no unit, the dataset stays closed. The rest still runs and shows
    // empty labels.
    m_dm->_Show();
    // Only columns 0, 1 and 3 get fixed widths.
    DBGrid1->horizontalHeader()->resizeSection(0, 80);
    DBGrid1->horizontalHeader()->resizeSection(1, 300);
    DBGrid1->horizontalHeader()->resizeSection(3, 230);
    mostraLinha();
    consulta();
    DBGrid1->setFocus();
}

void TFSagresUnidade::Editar()
{
    // Nothing to edit without a current row.
    if (!m_dm->cdsUnidade.isActive() || m_dm->cdsUnidade.isEmpty())
        return;
    ModoEdicao(this);
    // The type box is cleared and refilled before mostraCampo, so it holds the type list only
    // during an edit.
    cbTipo->clear();
    cbTipo->addItems(TDM_SagresUnidade::TiposUnidade);
    cbTipo->mostraCampo();
    mostraLinha();
    edCodaudesp->setFocus();
}

void TFSagresUnidade::Salvar()
{
    // A refused save keeps the edit panel open with what was typed.
    if (m_dm->_Salvar())
        consulta();
}

void TFSagresUnidade::Cancelar()
{
    // Pending changes are discarded whatever the panel held, and the screen returns to
    // consultation.
    m_dm->_Cancelar();
    consulta();
}

void TFSagresUnidade::consulta()
{
    // Clearing the type box here keeps it empty outside an edit.
    cbTipo->clear();
    cbTipo->mostraCampo();
    ModoConsulta(this);
    DBGrid1->viewport()->update();
}

namespace {

// Registers the dialog under "TFSagresUnidade", so the factory can create it with the main window
// as parent.
const FabricaTelas::Registro registro(QStringLiteral("TFSagresUnidade"),
                                      [](QWidget *principal) { return new TFSagresUnidade(principal); });

} // namespace

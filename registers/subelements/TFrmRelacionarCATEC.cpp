/*
 * A dialog around TDM_RelacionarCATEC: a grid over cdsCATEC whose model checks typed codes, and a
 * delegate that colours each cell from the data module's blank and missing checks. Key, menu and
 * button hooks each call one data-module step and then repaint. The data module is created with
 * the dialog but loaded only on its first show. Closing the dialog goes through reject, which
 * drops unsaved codes, and PerguntaAntesDeDescartar is given HaPendencias for the pending-change
 * question.
 */
#include "registers/subelements/TFrmRelacionarCATEC.h"

#include "core/app/FabricaTelas.h"
#include "core/errors/Aplicacao.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/EscComPendencias.h"
#include "registers/frame/GradeCadastro.h"
#include "registers/frame/PrimeiraExibicao.h"
#include "registers/frame/TeclasGradeCadastro.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

/// The grid of the register: a code typed in its column is checked against
/// the court table once it is in the row.
class ModeloCATEC : public ModeloGradePesquisa {
public:
    ModeloCATEC(TDM_RelacionarCATEC &dm, QObject *parent) : ModeloGradePesquisa(dm.cdsCATEC, parent), m_dm(dm) {}

    // The check runs only after the base model accepted the value, only for the edit role and only
    // on the COD_TCE column, so it tests the value already in the row. It is run through
    // Protegido.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!ModeloGradePesquisa::setData(index, value, role))
            return false;
        if (role == Qt::EditRole && fieldAt(index.column()) == dataSet().fieldIndex(QStringLiteral("COD_TCE")))
            Protegido([this] { m_dm.CodigoDigitado(); });
        return true;
    }

private:
    TDM_RelacionarCATEC &m_dm;
};

// Must equal the position of COD_TCE in the column list set in ligaGrade (index 4). The mask, the
// painting and the pale green columns before it all use this number.
const int colunaCodigo = 4;
/// The own category's columns, read-only on a pale green.
const QColor verdeClaro{0xC0, 0xDC, 0xC0};

/// The register's own colours: a selected cell is the frame's selection in
/// bold, red only on a blank code; unselected, the code is light red when
/// blank or unknown to the court, the own columns pale green, the rest the
/// row colours.
DelegadoGradeCadastro::Pintura pinturaDaCelula(const TDM_RelacionarCATEC &dm, int row, int column, bool selecionada)
{
    const PaletaCadastro paleta = PaletaCadastro::Padrao();
    const bool codigo = column == colunaCodigo;
    // A selected cell is bold, and its colour changes only for a blank code, not for a code the
    // court does not know.
    if (selecionada)
        return {codigo && dm.CodigoEmBrancoNaLinha(row) ? CorSelecionadaCodigoAusente : paleta.selecionada, true};
    if (codigo && dm.CodigoAusente(row))
        return {CorCodigoAusente, false};
    // Columns 0 to 3 are the category's own read-only columns.
    if (column < colunaCodigo)
        return {verdeClaro, false};
    // Record numbers count from 1: the first row is record 1, an odd one.
    return {row % 2 == 0 ? paleta.impar : paleta.par, false};
}

} // namespace

TFrmRelacionarCATEC::TFrmRelacionarCATEC(QWidget *parent)
    : QDialog(parent), m_dm(std::make_unique<TDM_RelacionarCATEC>())
{
    setObjectName(QStringLiteral("TFrmRelacionarCATEC"));
    setWindowTitle(QStringLiteral(u"Relacionamento das Categorias Econômicas - SAGRES"));
    resize(1040, 600);
    montaTela();
    ligaGrade();
    // The callback is called at discard time, so it sees the dataset's state at that moment.
    PerguntaAntesDeDescartar(*this, [this] { return HaPendencias(m_dm->cdsCATEC); });
    // Loading waits until the dialog is first shown instead of running in the constructor.
    AoMostrarPrimeiraVez(*this, [this] {
        m_dm->_Show();
        DBGrid1->setFocus();
    });
}

TFrmRelacionarCATEC::~TFrmRelacionarCATEC() = default;

void TFrmRelacionarCATEC::montaTela()
{
    QLabel *titulo = CriaTituloCadastro(QStringLiteral(u"   Relação de Categorias Econômicas Utilizadas"), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));

    auto *dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("F2 (Duplo Clique)- para Localizar TCE"), this));
    dicas->addStretch();
    dicas->addWidget(new QLabel(QStringLiteral(u"Setas de Direção = Navegação"), this));

    btnAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
    btnClassificar = new QPushButton(QStringLiteral(u"Classificação Automática"), this);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addWidget(btnClassificar);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    // With auto-default off, Enter typed in the grid does not press one of these buttons.
    for (QPushButton *botao : {btnAjuda, btnClassificar, btnSalvar, btnCancelar})
        botao->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(dicas);
    layout->addLayout(botoes);

    connect(btnClassificar, &QPushButton::clicked, this, [this] { executa(&TDM_RelacionarCATEC::_Classificar); });
    // Saving does not go through executa because _Salvar returns a value. The repaint afterwards
    // shows the reloaded codes in their colours.
    connect(btnSalvar, &QPushButton::clicked, this, [this] {
        Protegido([this] { m_dm->_Salvar(); });
        DBGrid1->viewport()->update();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmRelacionarCATEC::reject);
}

void TFrmRelacionarCATEC::ligaGrade()
{
    auto *modelo = new ModeloCATEC(*m_dm, this);
    modelo->setColumns({QStringLiteral("CATEC"), QStringLiteral("ELEMENTO"), QStringLiteral("DESDOBRO"),
                        QStringLiteral("NOME"), QStringLiteral("COD_TCE"), QStringLiteral("NDESDO_TCE")});
    PreparaGradeCadastro(*DBGrid1, *modelo);
    // A double click chooses from the court's list; the code is typed with any key.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    const QString titulos[] = {QStringLiteral("Categoria KOVA"), QStringLiteral("Elem."), QStringLiteral("Desd."),
                               QStringLiteral(u"Descrição da Categoria KOVA"), QStringLiteral("Categoria TCE"),
                               QStringLiteral(u"Descrição da Categoria TCE")};
    for (int i = 0; i < 6; ++i)
        modelo->setTitulo(i, titulos[i], std::nullopt, Qt::AlignCenter);
    const int larguras[] = {112, 45, 45, 300, 110, 380};
    for (int i = 0; i < 6; ++i)
        DBGrid1->horizontalHeader()->resizeSection(i, larguras[i]);

    auto *delegado = new DelegadoGradeCadastro(PaletaCadastro::Padrao(), DBGrid1);
    // Column 4 is edited through the court code mask, so typed codes keep their dots.
    delegado->mascaraColuna.insert(colunaCodigo, TDM_RelacionarCATEC::Mascara);
    delegado->pinturaPropria = [this](int row, int column, bool selecionada) {
        return pinturaDaCelula(*m_dm, row, column, selecionada);
    };
    DBGrid1->setItemDelegate(delegado);

    auto *teclas = new TeclasGradeCadastro(*DBGrid1);
    // The repaint refreshes the colours after a code is picked. A double click does the same as
    // F2.
    teclas->aoF2 = [this] { m_dm->_Abrir_Pesqusia(this); DBGrid1->viewport()->update(); };
    teclas->aoDuploClique = teclas->aoF2;

    LimparCategoria = new QAction(QStringLiteral("Limpara Categoria TCE"), DBGrid1);
    // The clear action appears in the grid's context menu.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(LimparCategoria);
    connect(LimparCategoria, &QAction::triggered, this, [this] { executa(&TDM_RelacionarCATEC::_Limpar); });
}

// Takes a member-function pointer, so each button or menu action runs one step on m_dm through
// Protegido and then repaints the grid.
void TFrmRelacionarCATEC::executa(void (TDM_RelacionarCATEC::*passo)())
{
    Protegido([this, passo] { (m_dm.get()->*passo)(); });
    DBGrid1->viewport()->update();
}

void TFrmRelacionarCATEC::reject()
{
    // The data module's unsaved changes are dropped before the dialog closes.
    Protegido([this] { m_dm->_Cancelar(); });
    QDialog::reject();
}

namespace {

// Registers the dialog under its class name, so the factory can create it with the main window as
// parent.
const FabricaTelas::Registro registro(QStringLiteral("TFrmRelacionarCATEC"),
                                      [](QWidget *principal) { return new TFrmRelacionarCATEC(principal); });

} // namespace

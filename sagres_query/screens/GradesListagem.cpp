/*
 * Builds a widget of read-only table views for a listing, one per grid the kind shows, laid out
 * side by side or stacked. The first grid is the main one over the listing's table; the others
 * show the nested rows of its current row and are rebuilt each time that row changes. liga must be
 * called once the table is open: it drops the old models, shows the main grid, links its selection
 * and the table's cursor in both directions, and fills the nested grids. Clicking a caption sorts
 * that grid's dataset by the column's field.
 */
#include "sagres_query/screens/GradesListagem.h"

#include "core/errors/Aplicacao.h"
#include "core/lookup/ModeloGradePesquisa.h"
#include "platform/data/DataSet.h"
#include "sagres_query/screens/ModeloGradeListagem.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

/// The columns a grid shows: its own list, or every field of its table in
/// table order with nested fields left out.
std::vector<ColunaGrade> colunasDa(const TipoListagem &tipo, const GradeListagem &grade)
{
    // A list given on the grid is used as it is.
    if (!grade.colunas.empty())
        return grade.colunas;
    // A grid that names a table takes that nested field's children; when tipo.campo finds no such
    // field, the kind's top-level fields are used.
    const data::FieldDef *aninhado = grade.tabela.isEmpty() ? nullptr : tipo.campo(grade.tabela);
    const std::vector<data::FieldDef> &campos = aninhado ? aninhado->children : tipo.campos;
    std::vector<ColunaGrade> colunas;
    for (const data::FieldDef &campo : campos)
        if (campo.type != data::FieldType::Nested)
            colunas.emplace_back(campo.name);
    return colunas;
}

} // namespace

GradesListagem::GradesListagem(const TipoListagem &tipo, data::DataSet &tabela, QWidget *parent)
    : QWidget(parent), m_tipo(tipo), m_tabela(tabela)
{
    // The main grid gets stretch 3 and nested ones 2, so with two grids the main one takes three
    // fifths.
    QBoxLayout *caixa = tipo.arranjo == ArranjoGrades::LadoALado ? static_cast<QBoxLayout *>(new QHBoxLayout(this))
                                                                 : new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    for (const GradeListagem &definicao : tipo.gradesDaTela()) {
        auto *vista = new QTableView;
        vista->setObjectName(definicao.nome);
        vista->setSelectionMode(QAbstractItemView::SingleSelection);
        vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vista->setAlternatingRowColors(false);
        // $9CDEF7 with black text on the selected cell, as the cell painting asks.
        vista->setStyleSheet(u"QTableView { selection-background-color: #F7DE9C; selection-color: black; }"_s);
        vista->verticalHeader()->setDefaultSectionSize(20);
        vista->verticalHeader()->setVisible(false);
        vista->horizontalHeader()->setSectionsClickable(true);
        QWidget *lugar = vista;
        // A captioned grid is wrapped in a group box, and the layout holds the box.
        if (!definicao.legenda.isEmpty()) {
            auto *painel = new QGroupBox(definicao.legenda);
            auto *dentro = new QVBoxLayout(painel);
            dentro->setContentsMargins(2, 2, 2, 2);
            dentro->addWidget(vista);
            lugar = painel;
        }
        caixa->addWidget(lugar, definicao.tabela.isEmpty() ? 3 : 2);
        // modelo stays empty until liga or ligaAninhadas builds it.
        m_grades.push_back({definicao, vista, nullptr});
    }
    // Connected once every grid exists; capturing the index sends each click to the grid that owns
    // the header, and Protegido wraps any error.
    for (std::size_t i = 0; i < m_grades.size(); ++i)
        connect(m_grades[i].vista->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, i](int coluna) { Protegido([&] { ordena(m_grades[i], coluna); }); });
}

GradesListagem::~GradesListagem()
{
    // Models are detached and freed while the views still exist; the views are destroyed later,
    // with the widget.
    desliga();
}

QTableView *GradesListagem::grade(const QString &nome) const
{
    for (const Grade &g : m_grades)
        if (g.definicao.nome == nome)
            return g.vista;
    return nullptr;
}

void GradesListagem::desliga()
{
    for (Grade &g : m_grades) {
        g.vista->setModel(nullptr);
        g.modelo.reset();
    }
}

void GradesListagem::liga()
{
    // Old models are dropped first, so calling liga again rebuilds everything.
    desliga();
    if (!m_tabela.isActive())
        return;
    // The first grid is the main one; gradesDaTela must give at least one.
    Grade &principal = m_grades.front();
    mostra(principal, &m_tabela);
    // When the table's current row moves, the nested grids are rebuilt for the new row.
    connect(principal.modelo.get(), &data::DataSetTableModel::currentRowChanged, this,
            [this] { Protegido([this] { ligaAninhadas(); }); });
    // A row picked in the view moves the table's cursor; setRecNo counts from 1, so view row 0 is
    // record 1, and a row the cursor is already on is skipped.
    connect(principal.vista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                Protegido([&] {
                    if (atual.isValid() && m_tabela.isActive() && atual.row() != m_tabela.currentRow())
                        m_tabela.setRecNo(atual.row() + 1);
                });
            });
    ligaAninhadas();
}

void GradesListagem::mostra(Grade &grade, data::DataSet *tabela)
{
    // The model is removed from the view before it is freed.
    grade.vista->setModel(nullptr);
    grade.modelo.reset();
    if (!tabela)
        return;
    QStringList nomes;
    QStringList titulos;
    const std::vector<ColunaGrade> colunas = colunasDa(m_tipo, grade.definicao);
    for (const ColunaGrade &c : colunas) {
        nomes << c.campo;
        titulos << c.titulo;
    }
    grade.modelo = std::make_unique<ModeloGradeListagem>(*tabela, titulos);
    grade.modelo->setReadOnly(true);
    // $DCDCDC on odd rows, white on even ones.
    grade.modelo->setRowColors(CorTColor(0xDCDCDC), CorTColor(0xFFFFFF));
    grade.modelo->setColumns(nomes);
    grade.vista->setModel(grade.modelo.get());
    // Model column i is colunas[i], so columns are hidden by the same index.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        grade.vista->setColumnHidden(int(i), !colunas[i].visivel);
    grade.vista->resizeColumnsToContents();
}

void GradesListagem::ligaAninhadas()
{
    for (std::size_t i = 1; i < m_grades.size(); ++i) {
        Grade &g = m_grades[i];
        // With the table closed or empty, nested grids are cleared instead of bound to rows.
        const bool temLinha = m_tabela.isActive() && !m_tabela.isEmpty();
        mostra(g, temLinha ? &m_tabela.nestedDataSet(g.definicao.tabela) : nullptr);
    }
}

void GradesListagem::ordena(Grade &grade, int coluna)
{
    ProcessaMensagens();
    if (!grade.modelo)
        return;
    data::DataSet &tabela = grade.modelo->dataSet();
    // fieldAt maps the view column to a dataset field; a negative result means no field, and
    // nothing is sorted.
    const int campo = grade.modelo->fieldAt(coluna);
    if (campo < 0 || !tabela.isActive())
        return;
    // Reorders the grid's own dataset (for a nested grid, the nested rows), then returns the
    // cursor to the first row.
    tabela.setIndexFieldNames(tabela.field(campo).fieldName());
    tabela.first();
}

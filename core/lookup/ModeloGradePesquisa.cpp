/*
 * Turns a dataset into a read-only table model with alternating row colours for pick-list grids.
 * Per-column titles are kept in a map and override the horizontal header data.
 * PreparaGradePesquisa attaches a QTableView to that model and keeps the view's current row and
 * the dataset cursor following each other. CorTColor converts the packed $BBGGRR numbers used by
 * the pick lists into QColor.
 */
#include "core/lookup/ModeloGradePesquisa.h"

#include "platform/data/DataSet.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

ModeloGradePesquisa::ModeloGradePesquisa(data::DataSet &dataSet, QObject *parent)
    : data::DataSetTableModel(dataSet, parent)
{
    setRowColors(CorTColor(15134703), CorTColor(15726583));
    setReadOnly(true);
}

void ModeloGradePesquisa::setTitulo(int column, const QString &text, std::optional<QFont> font,
                                    Qt::Alignment alignment)
{
    // Setting a title again for the same column replaces the earlier one, and the signal makes
    // attached headers repaint just that section.
    m_titulos[column] = Titulo{text, std::move(font), alignment};
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant ModeloGradePesquisa::headerData(int section, Qt::Orientation orientation, int role) const
{
    const auto titulo = m_titulos.find(section);
    // Vertical headers and columns with no stored title fall back to the base model, so titles are
    // optional per column.
    if (orientation != Qt::Horizontal || titulo == m_titulos.end())
        return data::DataSetTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return titulo->second.text;
    case Qt::FontRole:
        // With no font of its own, the title keeps the base model's font rather than returning an
        // empty QVariant.
        return titulo->second.font ? QVariant(*titulo->second.font)
                                   : data::DataSetTableModel::headerData(section, orientation, role);
    case Qt::TextAlignmentRole: return QVariant::fromValue(titulo->second.alignment);
    default: return data::DataSetTableModel::headerData(section, orientation, role);
    }
}

QColor CorTColor(int bgr)
{
    // The low byte is red, the next byte green and the third byte blue. For example, 0x123456
    // gives red 0x56, green 0x34 and blue 0x12, and any bits above the third byte are dropped.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void PreparaGradePesquisa(QTableView &grade, ModeloGradePesquisa &modelo)
{
    // The model is set first because QTableView creates its selection model on setModel, and that
    // selection model is connected below.
    grade.setModel(&modelo);
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.verticalHeader()->hide();
    grade.horizontalHeader()->setStretchLastSection(true);
    QPalette pal = grade.palette();
    // Setting both the Active and Inactive groups keeps the highlighted row the same colour when
    // the dialog loses focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, CorTColor(10280695));
        pal.setColor(group, QPalette::HighlightedText, Qt::black);
        pal.setColor(group, QPalette::Text, Qt::black);
    }
    grade.setPalette(pal);
    grade.horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: white; padding: 2px; border: 0px;"
                       " border-right: 1px solid #0A246A;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5B7DB1, stop:1 #0A246A); }"));

    // The grid follows the dataset's cursor and moves it.
    QObject::connect(&modelo, &data::DataSetTableModel::currentRowChanged, &grade, [&grade, &modelo](int row) {
        // The row comparison stops the echo: setting the current index fires the selection model's
        // signal below, which would otherwise call setRecNo again. A negative row leaves the grid
        // as it is, and the column is kept, or set to 0 when the grid had none.
        if (row >= 0 && grade.currentIndex().row() != row)
            grade.setCurrentIndex(modelo.index(row, qMax(0, grade.currentIndex().column())));
    });
    QObject::connect(grade.selectionModel(), &QItemSelectionModel::currentRowChanged, &grade,
                     [&modelo](const QModelIndex &current) {
                         // Grid rows count from 0 and record numbers from 1, hence row + 1. The
                         // move is skipped when the dataset is closed, is already on that row, or
                         // the row is the pending insertion.
                         data::DataSet &dataSet = modelo.dataSet();
                         // The row being appended is shown past the last record: it is the dataset's own.
                         if (current.isValid() && dataSet.isActive() && dataSet.currentRow() != current.row()
                             && dataSet.insertionRow() != current.row())
                             dataSet.setRecNo(current.row() + 1);
                     });
}

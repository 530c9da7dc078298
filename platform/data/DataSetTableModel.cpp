/*
 * Presents a DataSet to Qt views as a flat table and keeps the view in step by observing the
 * dataset's events. Columns are a list of field indices rebuilt from setColumns names or the
 * visible non-nested fields; rows are the dataset's records plus, while a record is being
 * inserted, one extra row at the dataset's insertion position. m_rows keeps the row count last
 * reported to Qt, so an event can tell a repaint from a change in the number of rows, which needs
 * a model reset. Edits go through writeValue, which moves the cursor and puts the dataset into
 * edit mode before setting the field's text.
 */
#include "platform/data/DataSetTableModel.h"

#include "platform/data/DataSet.h"

namespace data {

DataSetTableModel::DataSetTableModel(DataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataSet(&dataSet)
{
    // Registered for the model's whole life; the destructor unregisters, so the dataset must still
    // exist then.
    m_dataSet->addObserver(this);
    rebuildColumns();
    m_rows = rowCount();
}

DataSetTableModel::~DataSetTableModel() { m_dataSet->removeObserver(this); }

void DataSetTableModel::setColumns(const QStringList &fieldNames)
{
    beginResetModel();
    m_columnNames = fieldNames;
    rebuildColumns();
    endResetModel();
}

// Named fields keep the given order and names the dataset does not know are dropped without an
// error; nested fields are never shown by default.
void DataSetTableModel::rebuildColumns()
{
    m_columns.clear();
    if (!m_columnNames.isEmpty()) {
        for (const QString &name : m_columnNames) {
            const int f = m_dataSet->fieldIndex(name);
            if (f >= 0)
                m_columns.push_back(f);
        }
        return;
    }
    for (int f = 0; f < m_dataSet->fieldCount(); ++f) {
        const FieldDef &def = m_dataSet->fieldDefs()[std::size_t(f)];
        if (def.visible && def.type != FieldType::Nested)
            m_columns.push_back(f);
    }
}

int DataSetTableModel::fieldAt(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[std::size_t(column)] : -1;
}

// Returns -1 for an unknown name as well as for a field not shown.
int DataSetTableModel::columnOfField(const QString &fieldName) const
{
    const int f = m_dataSet->fieldIndex(fieldName);
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c] == f)
            return int(c);
    }
    return -1;
}

void DataSetTableModel::setRowColors(const QColor &oddRecord, const QColor &evenRecord)
{
    m_oddColor = oddRecord;
    m_evenColor = evenRecord;
    // Only the background role is refreshed, so texts are not reread.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// Example: row 0 shows record 1 and gets the odd colour, row 1 the even one.
QColor DataSetTableModel::rowColor(int row) const
{
    // Record numbers count from 1: the first row has an odd record number.
    return (row + 1) % 2 == 1 ? m_oddColor : m_evenColor;
}

// Only an index over exactly one field maps to a sortable column.
int DataSetTableModel::sortColumn() const
{
    const IndexDef *index = m_dataSet->currentIndex();
    if (!index || index->fields.size() != 1)
        return -1;
    return columnOfField(index->fields.first());
}

// For an index over several fields, the direction of its first field is reported.
Qt::SortOrder DataSetTableModel::sortOrder() const
{
    const IndexDef *index = m_dataSet->currentIndex();
    return index && !index->fields.isEmpty() && index->isDescending(index->fields.first()) ? Qt::DescendingOrder
                                                                                         : Qt::AscendingOrder;
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataSet->isActive())
        return 0;
    // While an insertion is pending it occupies a row of its own, so the count is one above the
    // record count.
    return m_dataSet->recordCount() + (m_dataSet->insertionRow() >= 0 ? 1 : 0);
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    const int f = fieldAt(index.column());
    // Checks rows against the current count, so a stale index from the view returns nothing
    // instead of reading past the records.
    if (!index.isValid() || f < 0 || index.row() >= rowCount())
        return {};
    if (role == Qt::BackgroundRole) {
        if (cellColor) {
            if (auto color = cellColor(index.row(), index.column()))
                return *color;
        }
        return rowColor(index.row());
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int inserted = m_dataSet->insertionRow();
    const fb::Value *value = nullptr;
    // Rows below the insertion row are shifted by one: with the insertion at row 2, row 3 shows
    // record index 2.
    if (index.row() == inserted)
        value = &m_dataSet->insertionValue(f);
    else
        value = &m_dataSet->rowValue(inserted >= 0 && index.row() > inserted ? index.row() - 1 : index.row(), f);
    const Field &field = m_dataSet->field(f);
    // Editing a text field starts from the stored string rather than its display text; other types
    // edit their display text.
    if (role == Qt::EditRole && !value->isNull() && isTextType(field.dataType()))
        return *std::get_if<QString>(&value->variant());
    return field.displayTextOf(*value);
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int f = fieldAt(section);
    return f < 0 ? QVariant() : QVariant(m_dataSet->field(f).displayName());
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    const int f = fieldAt(index.column());
    if (f < 0 || m_readOnly)
        return result;
    const FieldDef &def = m_dataSet->fieldDefs()[std::size_t(f)];
    // Blob, calculated and read-only fields are never editable, and a read-only model makes no
    // cell editable.
    if (!def.readOnly && def.kind == FieldKind::Data && def.type != FieldType::Blob)
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int f = fieldAt(index.column());
    if (role != Qt::EditRole || f < 0 || m_readOnly || !m_dataSet->isActive())
        return false;
    // Every exception is caught, since Qt calls setData from its event loop; the dataset's error
    // goes to onError.
    try {
        writeValue(index.row(), f, value.toString());
        return true;
    } catch (...) {
        if (onError)
            onError(std::current_exception());
        else
            qWarning("Grid edit refused by the dataset");
        return false;
    }
}

void DataSetTableModel::writeValue(int row, int field, const QString &text)
{
    const int inserted = m_dataSet->insertionRow();
    // Edits of the insertion row go straight into the insertion buffer without moving the cursor
    // or calling edit.
    if (row != inserted) {
        const int record = inserted >= 0 && row > inserted ? row - 1 : row;
        // A pending insertion forces the move even when currentRow matches, so the edit is made on
        // the stored record; setRecNo counts from 1.
        if (record != m_dataSet->currentRow() || inserted >= 0)
            m_dataSet->setRecNo(record + 1);
        m_dataSet->edit();
    }
    m_dataSet->field(field).setAsString(text);
}

int DataSetTableModel::shownRow() const
{
    if (!m_dataSet->isActive())
        return -1;
    return m_dataSet->insertionRow() >= 0 ? m_dataSet->insertionRow() : m_dataSet->currentRow();
}

void DataSetTableModel::dataSetEvent(DataSet &, DataEvent event)
{
    if (event == DataEvent::UpdateRecord)
        return; // the grid writes its cells as they are edited
    // Read before the switch so every branch compares against the same count.
    const int rows = rowCount();
    switch (event) {
    // Only the cursor's row is repainted, since a record change touches one record's values.
    case DataEvent::RecordChanged:
        if (shownRow() >= 0 && !m_columns.empty())
            emit dataChanged(index(shownRow(), 0), index(shownRow(), columnCount() - 1));
        break;
    case DataEvent::Scrolled:
        break;
    case DataEvent::Opened:
    case DataEvent::Closed:
        // Opening or closing may bring new fields, so the columns are rebuilt inside the reset.
        beginResetModel();
        rebuildColumns();
        m_rows = rows;
        endResetModel();
        break;
    default:
        // Same number of rows: the grid keeps its place and repaints; rows
        // that came or went make it start again.
        if (rows == m_rows) {
            if (rows > 0 && !m_columns.empty())
                emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
        } else {
            beginResetModel();
            m_rows = rows;
            endResetModel();
        }
        break;
    }
    emit currentRowChanged(shownRow());
}

} // namespace data

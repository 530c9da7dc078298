/*
 * Loads a data source into a row-major cell vector once, and serves cells by row and column with a
 * NULL value for any position out of range.
 */
#include "platform/report/RowTable.h"

#include "platform/report/DataSource.h"

namespace report {

RowTable RowTable::read(DataSource &source)
{
    RowTable table;
    table.m_names = source.fieldNames();
    const int columns = int(table.m_names.size());
    // The size hint only pre-sizes storage; the loop still reads until eof.
    if (source.sizeHint() > 0)
        table.m_cells.reserve(std::size_t(source.sizeHint()) * std::size_t(columns));
    for (source.first(); !source.eof(); source.next()) {
        for (int c = 0; c < columns; ++c)
            table.m_cells.push_back(source.value(c));
        ++table.m_rows;
    }
    return table;
}

int RowTable::column(const QString &name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const fb::Value &RowTable::at(int row, int column) const
{
    static const fb::Value null;
    if (column < 0 || row < 0 || row >= m_rows || column >= m_names.size())
        return null;
    // Row-major indexing: with 3 columns, row 2, column 1 is cell 7.
    return m_cells[std::size_t(row) * std::size_t(m_names.size()) + std::size_t(column)];
}

} // namespace report

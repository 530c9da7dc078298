#pragma once

#include "platform/fb/Value.h"

#include <QStringList>
#include <vector>

namespace report {

class DataSource;

/// The rows of a data source, read once and kept in memory, so that group
/// totals can be printed in group headers and every page knows the page count
/// before it is drawn.
class RowTable {
public:
    RowTable() = default;
    /// Reads every row of `source`, from first() to eof().
    static RowTable read(DataSource &source);

    const QStringList &fieldNames() const { return m_names; }
    int rowCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    /// The column of that name, compared case-insensitively; -1 when absent.
    int column(const QString &name) const;
    /// The value at (row, column); NULL for a column of -1 or a row out of range.
    const fb::Value &at(int row, int column) const;

private:
    QStringList m_names;
    std::vector<fb::Value> m_cells;
    int m_rows = 0;
};

} // namespace report

/*
 * Serves rows held in memory by field position.
 */
#include "platform/report/RowsDataSource.h"

namespace report {

RowsDataSource::RowsDataSource(QStringList fields, std::vector<Row> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

fb::Value RowsDataSource::value(int index) const
{
    // NULL is returned at eof, for a negative index, or for a row shorter than the index asked.
    if (eof() || index < 0)
        return fb::Value();
    const Row &row = m_rows[m_current];
    return std::size_t(index) < row.size() ? row[std::size_t(index)] : fb::Value();
}

} // namespace report

#pragma once

#include "platform/report/DataSource.h"

#include <vector>

namespace report {

/// A data source over rows held in memory: for tests, for rows a screen
/// builds itself, and for detail rows filtered out of a larger set.
class RowsDataSource final : public DataSource {
public:
    using Row = std::vector<fb::Value>;

    RowsDataSource(QStringList fields, std::vector<Row> rows);

    QStringList fieldNames() const override { return m_fields; }
    void first() override { m_current = 0; }
    void next() override { ++m_current; }
    bool eof() const override { return m_current >= m_rows.size(); }
    fb::Value value(int index) const override;
    int sizeHint() const override { return int(m_rows.size()); }

    std::size_t rowCount() const { return m_rows.size(); }

private:
    QStringList m_fields;
    std::vector<Row> m_rows;
    std::size_t m_current = 0;
};

} // namespace report

/*
 * Reads a data set's rows as a report DataSource. first saves the current record and disables
 * controls once, then next steps until eof; reaching the end calls finish, which restores the
 * saved record and re-enables controls, while the destructor re-enables them if reading stopped
 * early. value gives null once done or for an out-of-range index. nested builds a provider that,
 * for each master row, moves the master to that record, copies the nested data set's rows into a
 * RowsDataSource and moves the master back.
 */
#include "platform/report/DataSetSource.h"

#include "platform/data/DataSet.h"
#include "platform/report/RowsDataSource.h"

namespace report {

DataSetSource::DataSetSource(data::DataSet &dataSet) : m_dataSet(dataSet) {}

DataSetSource::~DataSetSource()
{
    if (m_reading)
        m_dataSet.enableControls();
}

QStringList DataSetSource::fieldNames() const
{
    return m_dataSet.fieldNames();
}

int DataSetSource::sizeHint() const
{
    return m_dataSet.isActive() ? m_dataSet.recordCount() : 0;
}

void DataSetSource::first()
{
    if (!m_dataSet.isActive()) {
        m_done = true;
        return;
    }
    if (!m_reading) {
        m_savedRecord = m_dataSet.recNo();
        m_dataSet.disableControls();
        m_reading = true;
    }
    m_dataSet.first();
    m_done = m_dataSet.eof();
    if (m_done)
        finish();
}

void DataSetSource::next()
{
    if (m_done)
        return;
    m_dataSet.next();
    m_done = m_dataSet.eof();
    if (m_done)
        finish();
}

void DataSetSource::finish()
{
    // A saved record number of zero or less is not restored.
    if (m_savedRecord > 0)
        m_dataSet.setRecNo(m_savedRecord);
    m_dataSet.enableControls();
    m_reading = false;
}

fb::Value DataSetSource::value(int index) const
{
    if (m_done || index < 0 || index >= m_dataSet.fieldCount())
        return fb::Value();
    return m_dataSet.field(index).value();
}

Report::DetailProvider DataSetSource::nested(data::DataSet &master, const QString &field)
{
    return [&master, field](const RowView &row) -> std::unique_ptr<DataSource> {
        const int saved = master.recNo();
        // The master's record number is the row index plus one.
        master.setRecNo(row.row() + 1);
        DataSetSource detail(master.nestedDataSet(field));
        std::vector<RowsDataSource::Row> rows;
        const int columns = int(detail.fieldNames().size());
        for (detail.first(); !detail.eof(); detail.next()) {
            RowsDataSource::Row values;
            for (int c = 0; c < columns; ++c)
                values.push_back(detail.value(c));
            rows.push_back(std::move(values));
        }
        auto source = std::make_unique<RowsDataSource>(detail.fieldNames(), std::move(rows));
        if (saved > 0)
            master.setRecNo(saved);
        return source;
    };
}

} // namespace report

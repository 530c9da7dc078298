#pragma once

#include "platform/report/DataSource.h"
#include "platform/report/Report.h"

namespace data {
class DataSet;
}

namespace report {

/// A report source over an open dataset, in the order of its current index
/// and filter. Reading it moves the dataset's cursor with its views' updates
/// held back; once the last row has been read the cursor goes back to the
/// record it was on. The dataset must outlive the source.
class DataSetSource final : public DataSource {
public:
    explicit DataSetSource(data::DataSet &dataSet);
    ~DataSetSource() override;
    DataSetSource(const DataSetSource &) = delete;
    DataSetSource &operator=(const DataSetSource &) = delete;

    QStringList fieldNames() const override;
    void first() override;
    void next() override;
    bool eof() const override { return m_done; }
    fb::Value value(int index) const override;
    int sizeHint() const override;

    /// A detail provider for a sub-report over a nested dataset field of
    /// `master`: for each master row it reads that row's nested rows, and puts
    /// the master's cursor back where it was.
    static Report::DetailProvider nested(data::DataSet &master, const QString &field);

private:
    void finish();

    data::DataSet &m_dataSet;
    int m_savedRecord = 0;
    bool m_reading = false;
    bool m_done = true;
};

} // namespace report

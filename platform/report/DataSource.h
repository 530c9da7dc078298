#pragma once

#include "platform/fb/Value.h"

#include <QString>
#include <QStringList>

namespace report {

/// The one interface through which a report reads rows: a forward cursor over
/// named columns. A report reads each source once, from first() to eof(), and
/// keeps the rows it needs, so a source may be a live dataset.
class DataSource {
public:
    virtual ~DataSource() = default;

    virtual QStringList fieldNames() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    /// The current row's value of column `index` (an index of fieldNames()).
    virtual fb::Value value(int index) const = 0;
    /// How many rows the source holds, when it knows; -1 otherwise.
    virtual int sizeHint() const { return -1; }

    /// The column of that name, compared case-insensitively; -1 when absent.
    int fieldIndex(const QString &name) const;
    /// The current row's value of a named column; NULL when there is no such column.
    fb::Value value(const QString &name) const;
};

} // namespace report

/*
 * Name-based lookups every DataSource gets from its virtual fieldNames() and value(int); a missing
 * column yields index -1 or a NULL value.
 */
#include "platform/report/DataSource.h"

namespace report {

int DataSource::fieldIndex(const QString &name) const
{
    const QStringList names = fieldNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

fb::Value DataSource::value(const QString &name) const
{
    const int index = fieldIndex(name);
    return index < 0 ? fb::Value() : value(index);
}

} // namespace report

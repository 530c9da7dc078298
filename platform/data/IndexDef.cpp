/*
 * Answers per-field index options and splits ";"-joined field lists; a field takes an option when
 * the index-wide flag is set or when its name is listed.
 */
#include "platform/data/IndexDef.h"

namespace data {

namespace {
// Names match without regard to case.
bool containsName(const QStringList &names, const QString &field)
{
    return names.contains(field, Qt::CaseInsensitive);
}
} // namespace

bool IndexDef::isDescending(const QString &field) const { return descending || containsName(descFields, field); }

bool IndexDef::isCaseInsensitive(const QString &field) const
{
    return caseInsensitive || containsName(caseInsFields, field);
}

QStringList splitFieldNames(const QString &names)
{
    QStringList result;
    for (const QString &part : names.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

} // namespace data

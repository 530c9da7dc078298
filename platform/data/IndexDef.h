#pragma once

#include <QString>
#include <QStringList>

namespace data {

/// A client index: the dataset's rows ordered by a list of fields. Fields named
/// in descFields sort descending (all of them when `descending` is set); those
/// in caseInsFields compare text without regard to case (all with
/// `caseInsensitive`). A unique index refuses a second record with the same key
/// ("Key violation.").
struct IndexDef {
    QString name;
    QStringList fields;
    bool descending = false;
    bool caseInsensitive = false;
    bool unique = false;
    QStringList descFields;
    QStringList caseInsFields;

    IndexDef() = default;
    IndexDef(QString name, QStringList fields, bool descending = false)
        : name(std::move(name)), fields(std::move(fields)), descending(descending) {}

    /// Whether the index has none of the options (a plain ascending index).
    bool hasNoOptions() const { return !descending && !caseInsensitive && !unique && descFields.isEmpty() && caseInsFields.isEmpty(); }
    bool isDescending(const QString &field) const;
    bool isCaseInsensitive(const QString &field) const;
    /// The fields joined by ";", the form of DataSet::indexFieldNames().
    QString fieldNames() const { return fields.join(QLatin1Char(';')); }
};

/// "A;B; C" as a list of trimmed names, empty parts left out.
QStringList splitFieldNames(const QString &names);

} // namespace data

#include "platform/data/DatabaseError.h"

namespace data {

namespace {
QString quoted(const QString &text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }
} // namespace

DatabaseError::DatabaseError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

DatabaseError::DatabaseError(const QString &message, const QString &dataSetName)
    : std::runtime_error((dataSetName.isEmpty() ? message : dataSetName + QStringLiteral(": ") + message).toStdString())
{
}

namespace errors {

QString fieldRequired(const QString &field) { return QStringLiteral("Field %1 must have a value").arg(quoted(field)); }

QString fieldNotFound(const QString &field) { return QStringLiteral("Field %1 not found").arg(quoted(field)); }

QString fieldReadOnly(const QString &field) { return QStringLiteral("Field %1 cannot be modified").arg(quoted(field)); }

QString rangeError(const QString &value, const QString &field, const QString &low, const QString &high)
{
    return QStringLiteral("%1 is not a valid value for field %2. The allowed range is %3 to %4")
        .arg(value, quoted(field), low, high);
}

QString invalidInteger(const QString &value, const QString &field)
{
    return QStringLiteral("%1 is not a valid integer value for field %2").arg(quoted(value), quoted(field));
}

QString invalidFloat(const QString &value, const QString &field)
{
    return QStringLiteral("%1 is not a valid floating point value for field %2").arg(quoted(value), quoted(field));
}

QString invalidBoolean(const QString &value, const QString &field)
{
    return QStringLiteral("%1 is not a valid boolean value for field %2").arg(quoted(value), quoted(field));
}

QString typeMismatch(const QString &field, const QString &expected, const QString &actual)
{
    return QStringLiteral("Type mismatch for field %1, expecting: %2 actual: %3").arg(quoted(field), expected, actual);
}

QString indexNotFound(const QString &index) { return QStringLiteral("Index %1 not found").arg(quoted(index)); }

QString parameterNotFound(const QString &param)
{
    return QStringLiteral("No value for parameter %1").arg(quoted(param));
}

} // namespace errors

} // namespace data

/*
 * Builds the dataset layer's exception texts. DatabaseError turns a QString message into its
 * std::runtime_error text, with the dataset's name in front when one is given. The errors
 * functions compose the fixed messages that callers throw and tests compare against, putting
 * field, index and parameter names in single quotes.
 */
#include "platform/data/DatabaseError.h"

namespace data {

namespace {
// Wraps a name in single quotes, so fieldNotFound("X") reads Field 'X' not found.
QString quoted(const QString &text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }
} // namespace

DatabaseError::DatabaseError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

// An empty dataSetName leaves the message as it is; otherwise dataset "Q1" and "Key violation."
// give "Q1: Key violation.".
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
    // The value and both bounds go in unquoted while the field name is quoted. The multi-argument
    // arg() fills %1 to %4 in one pass, so a value that itself contains "%2" is not substituted
    // again.
    return QStringLiteral(u"%1 não é um valor válido para o campo %2. A faixa permitida é de %3 a %4")
        .arg(value, quoted(field), low, high);
}

QString invalidInteger(const QString &value, const QString &field)
{
    // Unlike rangeError, the offending value is quoted here as well.
    return QStringLiteral(u"%1 não é um valor inteiro válido para o campo %2").arg(quoted(value), quoted(field));
}

QString invalidFloat(const QString &value, const QString &field)
{
    return QStringLiteral(u"%1 não é um número válido para o campo %2").arg(quoted(value), quoted(field));
}

QString invalidBoolean(const QString &value, const QString &field)
{
    return QStringLiteral(u"%1 não é um valor lógico válido para o campo %2").arg(quoted(value), quoted(field));
}

QString typeMismatch(const QString &field, const QString &expected, const QString &actual)
{
    // The expected and actual texts are inserted unquoted; Field passes the type's name and the
    // value's plain text.
    return QStringLiteral(u"Tipo incompatível no campo %1: esperado %2, recebido %3").arg(quoted(field), expected, actual);
}

QString indexNotFound(const QString &index) { return QStringLiteral("Index %1 not found").arg(quoted(index)); }

QString parameterNotFound(const QString &param)
{
    return QStringLiteral("No value for parameter %1").arg(quoted(param));
}

} // namespace errors

} // namespace data

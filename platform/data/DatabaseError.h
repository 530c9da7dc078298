#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace data {

/// The dataset layer's error, carrying the English text the error translator
/// matches ("Field 'X' must have a value", "Key violation.", "Record not found
/// or changed by another user", ...). Errors raised by a named dataset are
/// prefixed with its name and ": ", as the product's platform writes them
/// ("cdsAux: Field 'X' not found").
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message);
    /// The text with the dataset's name in front when it has one.
    DatabaseError(const QString &message, const QString &dataSetName);
    QString message() const { return QString::fromUtf8(what()); }
};

/// A change the database refused while updates were applied: the database's
/// own error text and codes (0 when the refusal came from the layer itself,
/// e.g. an update that hit no row).
class UpdateError : public DatabaseError {
public:
    UpdateError(const QString &message, long gdsCode = 0, int sqlCode = 0)
        : DatabaseError(message), m_gdsCode(gdsCode), m_sqlCode(sqlCode) {}
    long gdsCode() const { return m_gdsCode; }
    int sqlCode() const { return m_sqlCode; }

private:
    long m_gdsCode;
    int m_sqlCode;
};

/// The silent abort: an event handler throws it to refuse an operation
/// (beforeInsert refusing a new row); the operation is undone and the
/// exception goes on to the caller, whose handler shows nothing for it.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

/// The texts of the dataset layer, in one place so that callers and tests
/// compare against the same strings.
namespace errors {
QString fieldRequired(const QString &field);                  ///< Field 'X' must have a value
QString fieldNotFound(const QString &field);                  ///< Field 'X' not found
QString fieldReadOnly(const QString &field);                  ///< Field 'X' cannot be modified
QString rangeError(const QString &value, const QString &field, const QString &low, const QString &high);
QString invalidInteger(const QString &value, const QString &field);
QString invalidFloat(const QString &value, const QString &field);
QString invalidBoolean(const QString &value, const QString &field);
QString typeMismatch(const QString &field, const QString &expected, const QString &actual);
inline QString keyViolation() { return QStringLiteral("Key violation."); }
inline QString recordChanged() { return QStringLiteral("Record not found or changed by another user"); }
inline QString dataSetClosed() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }
inline QString dataSetOpen() { return QStringLiteral("Cannot perform this operation on an open dataset"); }
inline QString notEditing() { return QStringLiteral("Dataset not in edit or insert mode"); }
inline QString emptyDataSet() { return QStringLiteral("Cannot perform this operation on an empty dataset"); }
inline QString noProvider() { return QStringLiteral("Missing data provider or data packet"); }
inline QString noKeyFields() { return QStringLiteral("Unable to find record. No key specified"); }
inline QString noTableName() { return QStringLiteral("Unable to resolve records. Table name not found"); }
QString indexNotFound(const QString &index);                  ///< Index 'X' not found
QString parameterNotFound(const QString &param);              ///< No value for parameter 'X'
} // namespace errors

} // namespace data

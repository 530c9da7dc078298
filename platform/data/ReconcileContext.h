#pragma once

#include "platform/data/UpdateRecord.h"
#include "platform/fb/Value.h"

#include <QString>

namespace data {

class DataSet;

/// What the reconcile-error handler decides for a refused change.
enum class ReconcileAction {
    Skip,    ///< leave the change pending, go on with the next (the default)
    Abort,   ///< leave it pending and stop applying
    Merge,   ///< take the change as written: it leaves the change log
    Correct, ///< keep the change pending with the new values the handler set
    Cancel   ///< undo the change in the dataset (a refused delete brings the row back)
};

/// A refused change as the reconcile-error handler sees it: the error, the
/// kind of change, the field values before and after it. With Correct, the
/// handler's setNewValue() calls replace the pending values.
class ReconcileContext {
public:
    ReconcileContext(DataSet &dataSet, UpdateRecord &update, QString message, long gdsCode, int sqlCode);

    DataSet &dataSet() const { return *m_dataSet; }
    UpdateKind updateKind() const { return m_update->kind; }
    /// The database's error text, or "Record not found or changed by another user".
    const QString &message() const { return m_message; }
    long gdsCode() const { return m_gdsCode; }
    int sqlCode() const { return m_sqlCode; }

    /// Values by field name; unknown names raise DatabaseError "Field 'X' not found".
    const fb::Value &oldValue(const QString &field) const;
    const fb::Value &newValue(const QString &field) const;
    void setNewValue(const QString &field, const fb::Value &value);

private:
    int fieldIndex(const QString &field) const;

    DataSet *m_dataSet;
    UpdateRecord *m_update;
    QString m_message;
    long m_gdsCode;
    int m_sqlCode;
};

} // namespace data

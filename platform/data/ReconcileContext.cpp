/*
 * Gives a reconcile handler access to a refused update. It reads and writes the update's value
 * vectors by field name, using the dataset's field lookup, and indexes those vectors in the same
 * order as the dataset's fields.
 */
#include "platform/data/ReconcileContext.h"

#include "platform/data/DataSet.h"

namespace data {

ReconcileContext::ReconcileContext(DataSet &dataSet, UpdateRecord &update, QString message, long gdsCode, int sqlCode)
    : m_dataSet(&dataSet)
    , m_update(&update)
    , m_message(std::move(message))
    , m_gdsCode(gdsCode)
    , m_sqlCode(sqlCode)
{
}

int ReconcileContext::fieldIndex(const QString &field) const { return m_dataSet->fieldByName(field).index(); }

const fb::Value &ReconcileContext::oldValue(const QString &field) const
{
    return m_update->oldValues[std::size_t(fieldIndex(field))];
}

const fb::Value &ReconcileContext::newValue(const QString &field) const
{
    return m_update->newValues[std::size_t(fieldIndex(field))];
}

void ReconcileContext::setNewValue(const QString &field, const fb::Value &value)
{
    const Field &f = m_dataSet->fieldByName(field);
    // The value passes through the field's convert() before it replaces the pending one.
    m_update->newValues[std::size_t(f.index())] = f.convert(value);
}

} // namespace data

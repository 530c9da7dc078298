/*
 * Keeps and resolves the dataset's change log: reverting it in whole or per record, merging it
 * into the data as unchanged, and applying it through the provider. An apply snapshots the pending
 * records, builds an UpdateRecord for each from the store's current and original values, and hands
 * failures to onReconcileError, whose answer decides what happens to that record. Records written
 * during an apply that had failures stay pending and are remembered in m_lastApplied, which
 * confirmAppliedUpdates merges once the caller knows the writes were kept; every other operation
 * clears that list.
 */
#include "platform/data/DataSet.h"

#include "platform/data/Provider.h"
#include "platform/fb/Exception.h"

#include <algorithm>

namespace data {

// --- the change log ------------------------------------------------------------------

void DataSet::cancelUpdates()
{
    checkActive();
    // Any edit or insertion in progress is cancelled before the log is reverted.
    cancel();
    for (std::uint32_t r : m_store.pendingChanges())
        revertRecordData(r);
    m_lastApplied.clear();
    rebuildKeepingRecord();
}

void DataSet::revertRecord()
{
    checkActive();
    cancel();
    if (m_view.empty())
        return;
    // m_pos indexes the view; the record reverted is the one under the cursor.
    revertRecordData(m_view[std::size_t(m_pos)]);
    rebuildKeepingRecord();
}

void DataSet::revertRecordData(std::uint32_t record)
{
    // Reverting an inserted record leaves it Discarded, so its nested datasets go with it; any
    // other record gets its calculated fields recomputed from the restored values.
    m_store.revert(record);
    if (m_store.status(record) == RecordStatus::Discarded)
        dropNested(record);
    else if (hasCalculatedFields())
        calculate(record);
}

void DataSet::mergeChangeLog()
{
    checkActive();
    checkBrowseMode();
    for (std::uint32_t r : m_store.pendingChanges())
        mergeRecord(r);
    m_lastApplied.clear();
}

void DataSet::mergeRecord(std::uint32_t record)
{
    // Read before merging, since merging changes the status.
    const bool deleted = m_store.status(record) == RecordStatus::Deleted;
    m_store.merge(record);
    if (deleted)
        dropNested(record);
}

// --- applying ------------------------------------------------------------------------------

UpdateRecord DataSet::makeUpdate(std::uint32_t record) const
{
    // oldValues and newValues always hold one value per field; an insert has only null old values
    // and a delete repeats the originals as new values.
    UpdateRecord u;
    u.fields = &m_defs;
    const std::size_t n = std::size_t(fieldCount());
    const fb::Value *current = m_store.values(record);
    const fb::Value *original = m_store.originalValues(record);
    switch (m_store.status(record)) {
    case RecordStatus::Inserted:
        u.kind = UpdateKind::Insert;
        u.oldValues.assign(n, fb::Value());
        u.newValues.assign(current, current + n);
        break;
    case RecordStatus::Deleted:
        u.kind = UpdateKind::Delete;
        u.oldValues.assign(original, original + n);
        u.newValues = u.oldValues;
        break;
    default:
        u.kind = UpdateKind::Modify;
        u.oldValues.assign(original, original + n);
        u.newValues.assign(current, current + n);
        break;
    }
    // changed flags only data fields: for an insert each non-null value, for a modify each value
    // differing from its original, for a delete none.
    u.changed.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (m_defs[i].kind != FieldKind::Data || u.kind == UpdateKind::Delete)
            continue;
        u.changed[i] = u.kind == UpdateKind::Insert ? !u.newValues[i].isNull() : !(u.oldValues[i] == u.newValues[i]);
    }
    return u;
}

ReconcileAction DataSet::reconcile(std::uint32_t record, UpdateRecord &update, const QString &message, long gdsCode,
                                   int sqlCode)
{
    ReconcileContext context(*this, update, message, gdsCode, sqlCode);
    // Without a handler every failed record is skipped and stays pending.
    const ReconcileAction action = onReconcileError ? onReconcileError(context) : ReconcileAction::Skip;
    switch (action) {
    case ReconcileAction::Merge:
        m_store.merge(record);
        break;
    case ReconcileAction::Cancel:
        revertRecordData(record);
        break;
    // The handler's corrected values replace the record's current values; a delete has none to
    // take.
    case ReconcileAction::Correct:
        if (update.kind != UpdateKind::Delete) {
            std::copy(update.newValues.begin(), update.newValues.end(), m_store.values(record));
            if (hasCalculatedFields())
                calculate(record);
        }
        break;
    case ReconcileAction::Skip:
    case ReconcileAction::Abort:
        break;
    }
    return action;
}

int DataSet::applyUpdates(int maxErrors) { return applyPending(maxErrors, nullptr); }

int DataSet::applyUpdates(int maxErrors, fb::Transaction &transaction) { return applyPending(maxErrors, &transaction); }

int DataSet::applyPending(int maxErrors, fb::Transaction *transaction)
{
    checkActive();
    checkBrowseMode();
    if (!m_provider)
        raise(errors::noProvider());
    // A snapshot, since reconcile actions change the pending list while the loop runs.
    const std::vector<std::uint32_t> changes = m_store.pendingChanges();
    std::vector<std::uint32_t> written;
    int failures = 0;
    m_lastApplied.clear();
    m_provider->beginUpdates(transaction);
    try {
        for (std::uint32_t record : changes) {
            if (m_store.changeNumber(record) == 0)
                continue; // undone by an earlier reconcile
            UpdateRecord update = makeUpdate(record);
            ReconcileAction action = ReconcileAction::Skip;
            try {
                m_provider->applyUpdate(update);
                written.push_back(record);
                continue;
            } catch (const UpdateError &e) {
                ++failures;
                action = reconcile(record, update, e.message(), e.gdsCode(), e.sqlCode());
            } catch (const fb::Exception &e) {
                ++failures;
                action = reconcile(record, update, e.message(), long(e.gdsCode()), e.sqlCode());
            }
            // A negative maxErrors never stops the loop; with 0 the first failure stops it.
            if (action == ReconcileAction::Abort || (maxErrors >= 0 && failures > maxErrors))
                break;
        }
    } catch (...) {
        // The error that stopped the apply is the one to report, not a
        // failing rollback after it.
        try {
            m_provider->endUpdates(false);
        } catch (...) {
        }
        rebuildKeepingRecord();
        throw;
    }
    // Provider updates are committed only when every record succeeded.
    m_provider->endUpdates(failures == 0);
    // A failed apply is rolled back (here, or by the caller on its transaction):
    // what was written must stay pending so that the next apply writes it again.
    if (failures == 0) {
        for (std::uint32_t record : written)
            mergeRecord(record);
    } else {
        m_lastApplied = std::move(written);
    }
    rebuildKeepingRecord();
    return failures;
}

// Merges the records of the last apply that had failures, skipping any whose change was undone
// since; the list is emptied either way.
void DataSet::confirmAppliedUpdates()
{
    for (std::uint32_t record : m_lastApplied) {
        if (m_store.changeNumber(record) != 0)
            mergeRecord(record);
    }
    m_lastApplied.clear();
}

} // namespace data

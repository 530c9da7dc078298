/*
 * Implements the record buffer and edit cycle of a DataSet. activeValue and setActiveValue read
 * and write the edit buffer, a temporary record or the current view row, chosen by m_state.
 * insert, append and edit fill m_buffer with empty or copied values and switch to Insert or Edit.
 * post checks required and unique fields, writes the buffer into m_store and returns to Browse,
 * while cancel drops it. Calculated-field and filter handlers run with the state switched to
 * CalcFields or Filter, pointed at m_tempRecord or at the buffer through m_tempUsesBuffer.
 * Deleting marks or discards the store record and removes its row from m_view.
 */
#include "platform/data/DataSet.h"

#include "platform/data/ValueCompare.h"

#include <algorithm>

namespace data {

namespace {

// Puts a dataset into a reading state (filter, calc) for one record and back,
// even when the handler throws.
class TempState {
public:
    // Saves the old state before overwriting it, so the destructor can put it back.
    TempState(DataSetState &state, DataSetState temp)
        : m_state(state)
        , m_saved(state)
    {
        m_state = temp;
    }
    ~TempState() { m_state = m_saved; }
    // Copying is deleted so each saved state is restored exactly once.
    TempState(const TempState &) = delete;
    TempState &operator=(const TempState &) = delete;

private:
    DataSetState &m_state;
    DataSetState m_saved;
};

// CalcFields and Filter are not editing states, so ordinary field writes are refused while a
// handler runs.
bool isEditing(DataSetState state) { return state == DataSetState::Edit || state == DataSetState::Insert; }

} // namespace

// --- the active buffer -----------------------------------------------------------

const fb::Value &DataSet::activeValue(int field) const
{
    // Shared null returned by reference when browsing an empty view.
    static const fb::Value null;
    switch (m_state) {
    case DataSetState::Inactive:
        raise(errors::dataSetClosed());
    case DataSetState::Edit:
    case DataSetState::Insert:
        return m_buffer[std::size_t(field)];
    case DataSetState::CalcFields:
    case DataSetState::Filter:
        // The buffer is read while calculating the record being edited (calculateBuffer);
        // otherwise the stored record m_tempRecord is read (calculate, passesFilter).
        return m_tempUsesBuffer ? m_buffer[std::size_t(field)] : m_store.value(m_tempRecord, field);
    case DataSetState::Browse:
        break;
    }
    // In Browse, m_view maps the row m_pos to a store record number.
    return m_view.empty() ? null : m_store.value(m_view[std::size_t(m_pos)], field);
}

void DataSet::setActiveValue(int field, fb::Value value)
{
    const FieldDef &def = m_defs[std::size_t(field)];
    // Inside the calc handler only calculated fields may be written; the value goes straight to
    // the buffer or the stored record, without setting m_modified or notifying.
    if (m_state == DataSetState::CalcFields) {
        if (def.kind != FieldKind::Calculated)
            throw DatabaseError(errors::fieldReadOnly(def.displayName()));
        fb::Value *target = m_tempUsesBuffer ? &m_buffer[std::size_t(field)] : &m_store.values(m_tempRecord)[field];
        *target = std::move(value);
        return;
    }
    if (!isEditing(m_state))
        raise(m_state == DataSetState::Inactive ? errors::dataSetClosed() : errors::notEditing());
    if (def.readOnly || def.kind == FieldKind::Calculated)
        throw DatabaseError(errors::fieldReadOnly(def.displayName()));
    m_buffer[std::size_t(field)] = std::move(value);
    // A successful write marks the record modified, recalculates the buffer so calculated fields
    // follow the new value, then notifies.
    m_modified = true;
    calculateBuffer();
    notify(DataEvent::RecordChanged);
}

fb::Value DataSet::activeOldValue(int field) const
{
    // A row being inserted, or a stored record still marked Inserted, has no old value and yields
    // null.
    if (m_state == DataSetState::Insert || m_view.empty())
        return {};
    const std::uint32_t record = m_view[std::size_t(m_pos)];
    if (m_store.status(record) == RecordStatus::Inserted)
        return {};
    return m_store.originalValues(record)[field];
}

// --- calculated fields and filters -----------------------------------------------

void DataSet::runCalc()
{
    // Calculated fields are cleared first, so one the handler leaves unset ends up null instead of
    // keeping an earlier result.
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_defs[std::size_t(i)].kind == FieldKind::Calculated)
            (m_tempUsesBuffer ? m_buffer[std::size_t(i)] : m_store.values(m_tempRecord)[i]) = fb::Value();
    }
    // The guard restores the previous state even if the handler throws.
    TempState guard(m_state, DataSetState::CalcFields);
    onCalcFields(*this);
}

void DataSet::calculate(std::uint32_t record)
{
    if (!onCalcFields)
        return;
    m_tempRecord = record;
    m_tempUsesBuffer = false;
    runCalc();
}

void DataSet::calculateBuffer()
{
    // Unlike calculate, this also skips the handler when there are no calculated fields.
    if (!onCalcFields || !hasCalculatedFields())
        return;
    m_tempUsesBuffer = true;
    runCalc();
}

bool DataSet::passesFilter(std::uint32_t record)
{
    m_tempRecord = record;
    m_tempUsesBuffer = false;
    TempState guard(m_state, DataSetState::Filter);
    return m_filter(*this);
}

// --- editing --------------------------------------------------------------------------

void DataSet::startInsert(bool append)
{
    checkActive();
    // Any pending edit is posted or cancelled first, so only one buffer is open at a time.
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    // Appending moves the cursor to the last row; e.g. with 5 rows m_pos becomes 4.
    if (append && !m_view.empty())
        m_pos = recordCount() - 1;
    // An empty view also counts as appending, so postRecord appends to the store's end.
    m_insertAppend = append || m_view.empty();
    m_buffer.assign(std::size_t(fieldCount()), fb::Value());
    m_state = DataSetState::Insert;
    try {
        if (onNewRecord)
            onNewRecord(*this);
        calculateBuffer();
    } catch (...) {
        m_buffer.clear();
        m_state = DataSetState::Browse;
        throw;
    }
    // Reset after onNewRecord, so defaults the handler set do not count as changes and
    // checkBrowseMode cancels rather than posts a record that holds only defaults.
    m_modified = false;
    notify(DataEvent::StateChanged);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::append() { startInsert(true); }

void DataSet::insert() { startInsert(false); }

void DataSet::edit()
{
    checkActive();
    if (isEditing(m_state))
        return;
    // Editing an empty dataset starts an insert instead.
    if (m_view.empty()) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    m_editRecord = m_view[std::size_t(m_pos)];
    const fb::Value *values = m_store.values(m_editRecord);
    m_buffer.assign(values, values + fieldCount());
    m_state = DataSetState::Edit;
    m_modified = false;
    notify(DataEvent::StateChanged);
}

void DataSet::checkRequired() const
{
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldDef &def = m_defs[std::size_t(i)];
        // Only required, writable data fields are checked.
        if (!def.required || def.readOnly || def.kind != FieldKind::Data)
            continue;
        const fb::Value &v = m_buffer[std::size_t(i)];
        // An emptied text counts as no value, as the product's platform keeps it.
        const bool empty = v.isNull() || (v.kind() == fb::Value::Kind::String && std::get_if<QString>(&v.variant())->isEmpty());
        if (empty)
            throw DatabaseError(errors::fieldRequired(def.displayName()));
    }
}

void DataSet::checkUnique(std::uint32_t self, bool hasSelf) const
{
    for (const IndexDef &index : m_indexDefs) {
        if (!index.unique)
            continue;
        // Every unique index is tested against all live store records, not only the filtered view,
        // so a hidden record can still cause a key violation.
        const std::vector<int> fields = resolveFields(index.fields);
        for (std::uint32_t r : m_store.order()) {
            // When editing, the record itself is skipped so its unchanged key does not collide
            // with itself.
            if (!m_store.isLive(r) || (hasSelf && r == self))
                continue;
            const fb::Value *values = m_store.values(r);
            const bool same = std::all_of(fields.begin(), fields.end(), [&](int f) {
                return compareValues(values[f], m_buffer[std::size_t(f)], index.isCaseInsensitive(m_defs[std::size_t(f)].name)) == 0;
            });
            if (same)
                throw DatabaseError(errors::keyViolation());
        }
    }
}

void DataSet::updateRecord()
{
    checkActive();
    if (!isEditing(m_state))
        raise(errors::notEditing());
    // Not a change to show: with controls disabled it is dropped rather than
    // kept for when they are enabled again.
    if (m_disableCount == 0)
        tellObservers(DataEvent::UpdateRecord);
}

void DataSet::post()
{
    checkActive();
    // Not editing is a no-op.
    if (!isEditing(m_state))
        return;
    updateRecord();
    if (beforePost)
        beforePost(*this);
    // onPostError decides per failure: Retry reruns the checks and the write, Abort throws Abort,
    // and anything else, or no handler, rethrows with the state and buffer left as they were.
    for (;;) {
        try {
            checkRequired();
            postRecord();
            break;
        } catch (const DatabaseError &e) {
            const DataAction action = onPostError ? onPostError(*this, e) : DataAction::Fail;
            if (action == DataAction::Retry)
                continue;
            if (action == DataAction::Abort)
                throw Abort();
            throw;
        }
    }
    // The buffer is cleared only after a successful write.
    m_buffer.clear();
    m_state = DataSetState::Browse;
    m_modified = false;
    notify(DataEvent::RowsChanged);
    if (afterPost)
        afterPost(*this);
}

void DataSet::postRecord()
{
    const int n = fieldCount();
    if (m_state == DataSetState::Edit) {
        checkUnique(m_editRecord, true);
        fb::Value *values = m_store.values(m_editRecord);
        const bool changed = !std::equal(values, values + n, m_buffer.begin());
        // An unchanged buffer leaves the store and the change log untouched.
        if (!changed)
            return;
        // The old values are logged before the buffer overwrites them.
        if (m_logChanges)
            m_store.markModified(m_editRecord, values);
        std::move(m_buffer.begin(), m_buffer.end(), values);
        placeInView(m_editRecord);
        return;
    }
    // A new record has no self, so every live record is compared.
    checkUnique(0, false);
    const bool atEnd = m_insertAppend || m_view.empty();
    // A plain insert goes before the current row.
    const std::uint32_t record = atEnd ? m_store.append() : m_store.insertBefore(m_view[std::size_t(m_pos)]);
    std::move(m_buffer.begin(), m_buffer.end(), m_store.values(record));
    if (m_logChanges)
        m_store.markInserted(record);
    placeInView(record);
}

void DataSet::cancel()
{
    if (!isEditing(m_state))
        return;
    const bool inserting = m_state == DataSetState::Insert;
    m_buffer.clear();
    m_state = DataSetState::Browse;
    m_modified = false;
    // A cancelled append puts the cursor back on the last row; with no rows, max gives 0.
    if (inserting && m_insertAppend)
        m_pos = std::max(0, recordCount() - 1);
    // Cancelling an insert removes a row, so rows changed; cancelling an edit only restores
    // values.
    notify(inserting ? DataEvent::RowsChanged : DataEvent::RecordChanged);
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (!isEditing(m_state))
        return;
    updateRecord();
    // Unmodified edits are cancelled, so they leave nothing in the change log.
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::remove()
{
    checkActive();
    // Deleting during an insert only drops the new buffer.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_view.empty())
        raise(errors::emptyDataSet());
    // A pending edit is discarded, not posted, before deleting.
    if (m_state == DataSetState::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    const std::uint32_t record = m_view[std::size_t(m_pos)];
    if (m_logChanges)
        m_store.markDeleted(record);
    else
        m_store.discard(record);
    // Nested data is dropped only when the record is discarded, not when it is merely marked
    // deleted.
    if (m_store.status(record) == RecordStatus::Discarded)
        dropNested(record);
    m_view.erase(m_view.begin() + m_pos);
    // The cursor stays on the row that followed, or the new last row; e.g. deleting row 4 of 5
    // leaves 4 rows and m_pos becomes 3.
    m_pos = std::clamp(m_pos, 0, std::max(0, recordCount() - 1));
    m_bof = m_view.empty();
    m_eof = m_view.empty();
    notify(DataEvent::RowsChanged);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::dropNested(std::uint32_t record)
{
    for (auto it = m_nested.begin(); it != m_nested.end();) {
        if (it->first.first == record)
            it = m_nested.erase(it);
        else
            ++it;
    }
}

void DataSet::appendRecord(const std::vector<fb::Value> &values)
{
    append();
    try {
        // Extra values are ignored and missing ones keep what onNewRecord set; positions of
        // non-data fields are skipped.
        for (int i = 0; i < fieldCount() && i < int(values.size()); ++i) {
            if (m_defs[std::size_t(i)].kind == FieldKind::Data)
                field(i).setValue(values[std::size_t(i)]);
        }
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

} // namespace data

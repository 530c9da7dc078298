/*
 * Implements the dataset's field registry, opening and closing, cursor movement, view upkeep,
 * observer notification and nested detail datasets. Field definitions live in m_defs, each paired
 * with a Field object that knows only its index, and are found through an upper-cased name lookup.
 * Rows live in m_store, and m_view lists the record numbers the cursor walks once filtering and
 * index sorting are applied. open() and refresh() fill the store from the provider through a
 * DataSetLoader, then recalculate calculated fields, rebuild the view and place the cursor. Cursor
 * and view changes are reported through notify(), which holds them back while controls are
 * disabled.
 */
#include "platform/data/DataSet.h"

#include "platform/data/DataSetLoader.h"
#include "platform/data/Provider.h"
#include "platform/data/ValueCompare.h"

#include <algorithm>

namespace data {

DataSet::DataSet(const QString &name)
    : m_name(name)
{
}

DataSet::~DataSet() = default;

// Every error of this class goes through here so that its text carries the dataset's name.
void DataSet::raise(const QString &message) const { throw DatabaseError(message, m_name); }

void DataSet::checkActive() const
{
    if (m_state == DataSetState::Inactive)
        raise(errors::dataSetClosed());
}

void DataSet::checkInactive() const
{
    if (m_state != DataSetState::Inactive)
        raise(errors::dataSetOpen());
}

// --- fields -------------------------------------------------------------------

Field &DataSet::addField(const FieldDef &def)
{
    checkInactive();
    // The lookup is keyed by upper-cased name, so "Qty" and "QTY" count as duplicates.
    if (fieldIndex(def.name) >= 0)
        raise(QStringLiteral("Duplicate field name '%1'").arg(def.name));
    // Any added field makes the field set persistent, so close() keeps it instead of dropping it.
    m_dynamicFields = false;
    m_defs.push_back(def);
    m_fields.push_back(std::make_unique<Field>(*this, int(m_fields.size())));
    m_fieldLookup.insert(def.name.toUpper(), int(m_fields.size()) - 1);
    return *m_fields.back();
}

void DataSet::clearFields()
{
    checkInactive();
    m_defs.clear();
    rebuildFields();
}

// No state check here: the loader and nestedDataSet call this to install definitions directly.
void DataSet::setFieldDefs(std::vector<FieldDef> defs, bool dynamic)
{
    m_defs = std::move(defs);
    m_dynamicFields = dynamic;
    rebuildFields();
}

void DataSet::rebuildFields()
{
    // Field objects only know their index: those that remain are kept, so a
    // reference taken before a refresh with the same columns stays good.
    m_fields.resize(m_defs.size());
    // The lookup is rebuilt from scratch; if two definitions share an upper-cased name, the later
    // index wins.
    m_fieldLookup.clear();
    for (int i = 0; i < int(m_defs.size()); ++i) {
        if (!m_fields[std::size_t(i)])
            m_fields[std::size_t(i)] = std::make_unique<Field>(*this, i);
        m_fieldLookup.insert(m_defs[std::size_t(i)].name.toUpper(), i);
    }
}

Field &DataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        raise(QStringLiteral("Field index out of range"));
    return *m_fields[std::size_t(index)];
}

int DataSet::fieldIndex(const QString &name) const { return m_fieldLookup.value(name.toUpper(), -1); }

Field *DataSet::findField(const QString &name) const
{
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : m_fields[std::size_t(index)].get();
}

Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    // raise() never returns, so no value is needed after it.
    raise(errors::fieldNotFound(name));
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const FieldDef &def : m_defs)
        names << def.name;
    return names;
}

std::vector<int> DataSet::resolveFields(const QStringList &names) const
{
    std::vector<int> result;
    for (const QString &name : names)
        result.push_back(fieldByName(name).index());
    return result;
}

bool DataSet::hasCalculatedFields() const
{
    return std::any_of(m_defs.begin(), m_defs.end(), [](const FieldDef &d) { return d.kind == FieldKind::Calculated; });
}

// --- open and close -------------------------------------------------------------

void DataSet::open()
{
    if (isActive())
        return;
    // A file is used only when there is no provider; with both, the provider wins.
    if (!m_provider && !m_fileName.isEmpty()) {
        loadFromFile(m_fileName);
        return;
    }
    if (!m_provider)
        raise(errors::noProvider());
    DataSetLoader loader(*this);
    const QString sql = m_commandText.isEmpty() ? m_provider->commandText() : m_commandText;
    // The provider fills the loader; install() then replaces fields and rows while the state is
    // still Inactive, before activate() makes the dataset usable.
    m_provider->fetch(sql, m_params, loader);
    loader.install();
    activate();
}

void DataSet::createDataSet()
{
    checkInactive();
    if (m_defs.empty())
        raise(QStringLiteral("Field definitions required to create a dataset"));
    resetData();
    activate();
}

// Calculated fields are filled for every stored record before the view is built, so that filters
// and indexes on them see real values. The cursor then starts on the first row with bof set, and
// eof is set only when the view is empty.
void DataSet::activate()
{
    m_state = DataSetState::Browse;
    if (hasCalculatedFields()) {
        for (std::uint32_t r = 0; r < m_store.size(); ++r)
            calculate(r);
    }
    rebuildView();
    m_pos = 0;
    m_bof = true;
    m_eof = m_view.empty();
    notify(DataEvent::Opened);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::resetData()
{
    // The store is reset to the current field count, which drops every row and the change log with
    // them.
    m_store.reset(fieldCount());
    m_nested.clear();
    m_view.clear();
    m_lastApplied.clear();
    m_pos = 0;
    m_bof = m_eof = true;
}

void DataSet::close()
{
    if (!isActive())
        return;
    // beforeClose runs first. A pending edit or insert is then dropped without posting.
    if (beforeClose)
        beforeClose(*this);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        m_buffer.clear();
        m_state = DataSetState::Browse;
    }
    // The file is saved while the dataset is still active, so a failing save throws before
    // anything is cleared.
    if (!m_fileName.isEmpty())
        saveToFile(m_fileName);
    m_state = DataSetState::Inactive;
    resetData();
    if (m_dynamicFields) {
        m_defs.clear();
        rebuildFields();
    }
    notify(DataEvent::Closed);
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (changeCount() > 0)
        raise(QStringLiteral("Must apply updates before refreshing data"));
    if (!m_provider)
        raise(errors::noProvider());
    // The current record's key values are captured before the fetch so that the same record can be
    // found again among the new rows.
    std::vector<int> keys;
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_defs[std::size_t(i)].providerFlags.inKey)
            keys.push_back(i);
    }
    std::vector<fb::Value> keyValues;
    for (int k : keys)
        keyValues.push_back(activeValue(k));
    const int oldRow = m_pos;
    DataSetLoader loader(*this);
    m_provider->fetch(m_commandText.isEmpty() ? m_provider->commandText() : m_commandText, m_params, loader);
    // install() runs with the state Inactive, as in open(). The dynamic flag is restored
    // afterwards so that a refresh does not change whether fields are dropped at close.
    const bool dynamic = m_dynamicFields;
    m_state = DataSetState::Inactive;
    loader.install();
    m_dynamicFields = dynamic;
    m_state = DataSetState::Browse;
    if (hasCalculatedFields()) {
        for (std::uint32_t r = 0; r < m_store.size(); ++r)
            calculate(r);
    }
    rebuildView();
    int row = -1;
    if (!keys.empty()) {
        QStringList names;
        for (int k : keys)
            names << m_defs[std::size_t(k)].name;
        row = findInView(names, keyValues, {});
    }
    // Without keys, or when the record is gone, the old position is clamped: old row 7 with 5 rows
    // left becomes 4, and an empty view gives 0.
    m_pos = row >= 0 ? row : std::clamp(oldRow, 0, std::max(0, recordCount() - 1));
    m_bof = m_eof = m_view.empty();
    notify(DataEvent::RowsChanged);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::emptyDataSet()
{
    checkActive();
    // A pending edit is cancelled, not posted. resetData() leaves the state alone, so the dataset
    // stays open with no rows.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        cancel();
    resetData();
    notify(DataEvent::RowsChanged);
    if (afterScroll)
        afterScroll(*this);
}

// --- cursor ---------------------------------------------------------------------

void DataSet::doScroll(int newPos, bool atEnd)
{
    const int count = recordCount();
    const int oldPos = m_pos;
    // The position is clamped, and bof or eof is set only for a request at or past the matching
    // end. With 5 rows, doScroll(7, true) lands on 4 with eof set.
    m_pos = count == 0 ? 0 : std::clamp(newPos, 0, count - 1);
    m_bof = count == 0 || (!atEnd && newPos <= 0);
    m_eof = count == 0 || (atEnd && newPos >= count - 1);
    // Observers hear only about real moves, but afterScroll runs on every call.
    if (m_pos != oldPos)
        notify(DataEvent::Scrolled);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    doScroll(0, false);
    m_bof = true;
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    // On an empty view this asks for -1, which doScroll turns into position 0 with both flags set.
    doScroll(recordCount() - 1, true);
    m_eof = true;
}

void DataSet::next() { moveBy(1); }

void DataSet::prior() { moveBy(-1); }

int DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    const int count = recordCount();
    if (count == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    // The target is clamped, and the flag for the end that was hit is set when the move fell
    // short. At position 3 of 5, moveBy(4) moves 1 and sets eof, and the returned 1 tells the
    // caller how far it went.
    const int target = std::clamp(m_pos + distance, 0, count - 1);
    const int moved = target - m_pos;
    const int oldPos = m_pos;
    m_pos = target;
    // A distance of 0 leaves both flags as they were, though afterScroll still runs.
    if (distance > 0) {
        m_eof = moved < distance;
        m_bof = false;
    } else if (distance < 0) {
        m_bof = moved > distance;
        m_eof = false;
    }
    if (m_pos != oldPos)
        notify(DataEvent::Scrolled);
    if (afterScroll)
        afterScroll(*this);
    return moved;
}

int DataSet::recNo() const
{
    if (m_state == DataSetState::Insert)
        return -1;
    return m_view.empty() ? 0 : m_pos + 1;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    doScroll(recNo - 1, false);
    // bof is set only when the cursor is on the first row and 1 or less was asked for. eof is set
    // only for an empty view.
    m_bof = m_pos == 0 && recNo <= 1;
    m_eof = m_view.empty();
}

const fb::Value &DataSet::rowValue(int row, int field) const
{
    static const fb::Value null;
    // Inactive or out-of-range requests get a shared NULL value instead of an error, which suits
    // grids that ask for any cell.
    if (m_state == DataSetState::Inactive || row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return null;
    // In Edit state the current row shows the unposted buffer; an inserted record is read through
    // insertionValue() instead.
    if (row == m_pos && m_state == DataSetState::Edit)
        return m_buffer[std::size_t(field)];
    return m_store.value(m_view[std::size_t(row)], field);
}

int DataSet::insertionRow() const
{
    if (m_state != DataSetState::Insert)
        return -1;
    // Appending shows the new record after the last row; inserting shows it at the current row.
    return m_insertAppend ? recordCount() : m_pos;
}

const fb::Value &DataSet::insertionValue(int field) const
{
    static const fb::Value null;
    if (m_state != DataSetState::Insert || field < 0 || field >= fieldCount())
        return null;
    return m_buffer[std::size_t(field)];
}

UpdateStatus DataSet::rowUpdateStatus(int row) const
{
    if (row < 0 || row >= recordCount())
        return UpdateStatus::Unmodified;
    // Any store status other than Inserted or Modified is reported as Unmodified.
    switch (m_store.status(m_view[std::size_t(row)])) {
    case RecordStatus::Inserted:
        return UpdateStatus::Inserted;
    case RecordStatus::Modified:
        return UpdateStatus::Modified;
    default:
        return UpdateStatus::Unmodified;
    }
}

UpdateStatus DataSet::updateStatus() const
{
    if (m_state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    return rowUpdateStatus(currentRow());
}

// --- the view ---------------------------------------------------------------------

std::vector<DataSet::SortKey> DataSet::sortKeys() const
{
    std::vector<SortKey> keys;
    if (const IndexDef *index = currentIndex()) {
        for (const QString &name : index->fields) {
            const int f = fieldIndex(name);
            // Index fields the dataset does not have are skipped silently.
            if (f >= 0)
                keys.push_back({f, index->isDescending(name), index->isCaseInsensitive(name)});
        }
    }
    return keys;
}

int DataSet::compareRecords(const std::vector<SortKey> &keys, std::uint32_t a, std::uint32_t b) const
{
    const fb::Value *va = m_store.values(a);
    const fb::Value *vb = m_store.values(b);
    for (const SortKey &k : keys) {
        const int c = compareValues(va[k.field], vb[k.field], k.caseInsensitive);
        if (c != 0)
            return k.descending ? -c : c;
    }
    return 0;
}

void DataSet::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_store.size());
    const bool filtering = m_filtered && m_filter;
    for (std::uint32_t r : m_store.order()) {
        if (m_store.isLive(r) && (!filtering || passesFilter(r)))
            m_view.push_back(r);
    }
    const std::vector<SortKey> keys = sortKeys();
    if (keys.empty())
        return;
    // The keys are copied side by side first, so that the sort reads compact
    // memory; the view starts in natural order and a stable sort keeps that
    // order for equal keys.
    const std::size_t width = keys.size();
    std::vector<fb::Value> keyValues;
    keyValues.reserve(m_view.size() * width);
    for (std::uint32_t r : m_view) {
        const fb::Value *values = m_store.values(r);
        for (const SortKey &k : keys)
            keyValues.push_back(values[k.field]);
    }
    std::vector<std::pair<const fb::Value *, std::uint32_t>> rows;
    rows.reserve(m_view.size());
    for (std::size_t i = 0; i < m_view.size(); ++i)
        rows.emplace_back(keyValues.data() + i * width, m_view[i]);
    // The comparator must stay a strict weak ordering: a descending key is "less" when the
    // comparison is positive, and equal rows return false.
    std::stable_sort(rows.begin(), rows.end(), [&keys, width](const auto &a, const auto &b) {
        for (std::size_t j = 0; j < width; ++j) {
            const int c = compareValues(a.first[j], b.first[j], keys[j].caseInsensitive);
            if (c != 0)
                return keys[j].descending ? c > 0 : c < 0;
        }
        return false;
    });
    // The sorted record numbers are written back over the view.
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_view[i] = rows[i].second;
}

void DataSet::rebuildKeepingRecord()
{
    const bool had = !m_view.empty();
    // The record number is remembered, not the position. If the rebuilt view no longer holds it,
    // for example because it is filtered out, the cursor goes to row 0.
    const std::uint32_t record = had ? m_view[std::size_t(m_pos)] : 0;
    rebuildView();
    m_pos = 0;
    if (had) {
        auto it = std::find(m_view.begin(), m_view.end(), record);
        if (it != m_view.end())
            m_pos = int(it - m_view.begin());
    }
    m_bof = m_eof = m_view.empty();
    notify(DataEvent::RowsChanged);
}

void DataSet::placeInView(std::uint32_t record)
{
    auto it = std::find(m_view.begin(), m_view.end(), record);
    const std::vector<SortKey> keys = sortKeys();
    const bool filtering = m_filtered && m_filter;
    // With no index and no filter, a record already in view only needs its position looked up.
    if (it != m_view.end() && keys.empty() && !filtering) {
        m_pos = int(it - m_view.begin());
        return;
    }
    const int oldPos = m_pos;
    if (it != m_view.end())
        m_view.erase(it);
    // A record that fails the filter stays out of the view, and the cursor stays near its old row.
    if (filtering && !passesFilter(record)) {
        m_pos = std::clamp(oldPos, 0, std::max(0, recordCount() - 1));
        return;
    }
    // Reinserts by (index keys, then store rank), which assumes m_view is already in that order.
    // Ties therefore keep natural order, matching the stable sort in rebuildView. With no keys the
    // record returns to its natural place.
    auto at = std::upper_bound(m_view.begin(), m_view.end(), record, [&](std::uint32_t a, std::uint32_t b) {
        const int c = compareRecords(keys, a, b);
        return c != 0 ? c < 0 : m_store.rank(a) < m_store.rank(b);
    });
    m_pos = int(at - m_view.begin());
    m_view.insert(at, record);
}

// --- views ----------------------------------------------------------------------------

void DataSet::notify(DataEvent event)
{
    // While controls are disabled, events are only remembered; enableControls() later sends a
    // single RowsChanged, whatever events were held back.
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    tellObservers(event);
}

void DataSet::tellObservers(DataEvent event)
{
    // The list is copied so that an observer may add or remove observers during its callback.
    const auto observers = m_observers;
    for (DataSetObserver *observer : observers)
        observer->dataSetEvent(*this, event);
}

void DataSet::disableControls() { ++m_disableCount; }

void DataSet::enableControls()
{
    // An enable without a matching disable is ignored rather than going below zero.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        notify(DataEvent::RowsChanged);
    }
}

void DataSet::addObserver(DataSetObserver *observer)
{
    // Observers are not owned, and each is registered at most once.
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void DataSet::removeObserver(DataSetObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

// --- nested -----------------------------------------------------------------------------

DataSet &DataSet::nestedDataSet(const QString &fieldName)
{
    checkActive();
    const Field &f = fieldByName(fieldName);
    if (f.dataType() != FieldType::Nested)
        raise(errors::typeMismatch(f.displayName(), fieldTypeName(FieldType::Nested), fieldTypeName(f.dataType())));
    if (m_view.empty())
        raise(errors::emptyDataSet());
    // A child belongs to one record number and one field index, so it follows the record through
    // re-sorting. It is created on first use as an empty in-memory dataset with the field's child
    // definitions and lives until resetData() clears m_nested.
    const auto key = std::make_pair(m_view[std::size_t(m_pos)], f.index());
    std::unique_ptr<DataSet> &child = m_nested[key];
    if (!child) {
        child = std::make_unique<DataSet>(fieldName);
        child->setFieldDefs(f.def().children, false);
        child->createDataSet();
    }
    return *child;
}

} // namespace data

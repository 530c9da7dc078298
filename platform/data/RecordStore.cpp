/*
 * Holds a dataset's records and their change log. Values live in fixed blocks of records, so a
 * record's number stays valid as more records are added; natural order is a separate list sorted
 * by rank. Records with pending changes carry a change number that gives the order they entered
 * the log. A modified record keeps a copy of its values from before its first change, so that
 * revert can restore them.
 */
#include "platform/data/RecordStore.h"

#include <algorithm>

namespace data {

namespace {
// Natural-order ranks leave room so that a record inserted between two others
// rarely forces a renumbering.
constexpr std::uint64_t rankStep = std::uint64_t(1) << 20;
} // namespace

void RecordStore::reset(int fieldCount)
{
    m_fieldCount = fieldCount;
    m_blocks.clear();
    m_status.clear();
    m_change.clear();
    m_rank.clear();
    m_order.clear();
    m_original.clear();
    // Change numbers start at 1; 0 marks a record outside the log.
    m_nextChange = 1;
    m_changeCount = 0;
}

std::uint32_t RecordStore::newRecord()
{
    const auto record = std::uint32_t(m_status.size());
    // A new block is allocated every blockRecords records; even with no fields, each record still
    // gets one slot.
    if (record % blockRecords == 0)
        m_blocks.push_back(std::make_unique<fb::Value[]>(std::size_t(blockRecords) * std::size_t(std::max(m_fieldCount, 1))));
    m_status.push_back(RecordStatus::Unmodified);
    m_change.push_back(0);
    m_rank.push_back(0);
    return record;
}

std::uint32_t RecordStore::append()
{
    const std::uint32_t record = newRecord();
    // An appended record is ranked one step past the last record in natural order, so the first
    // one gets rankStep.
    m_rank[record] = m_order.empty() ? rankStep : m_rank[m_order.back()] + rankStep;
    m_order.push_back(record);
    return record;
}

std::uint32_t RecordStore::insertBefore(std::uint32_t before)
{
    // A binary search by rank finds where `before` sits in natural order; the record ahead of it,
    // or 0 at the front, bounds the gap. Inserting ahead of a first record ranked 1048576 gives
    // rank 524288.
    auto at = std::lower_bound(m_order.begin(), m_order.end(), m_rank[before],
                               [this](std::uint32_t r, std::uint64_t rank) { return m_rank[r] < rank; });
    const std::uint64_t high = m_rank[before];
    const std::uint64_t low = at == m_order.begin() ? 0 : m_rank[*(at - 1)];
    const std::size_t index = std::size_t(at - m_order.begin());
    const std::uint32_t record = newRecord();
    m_order.insert(m_order.begin() + std::ptrdiff_t(index), record);
    // The new record is already in the order list when a gap too narrow to split triggers
    // renumbering, so renumbering gives it a rank too.
    if (high - low < 2)
        renumberRanks();
    else
        m_rank[record] = low + (high - low) / 2;
    return record;
}

void RecordStore::renumberRanks()
{
    std::uint64_t rank = 0;
    for (std::uint32_t r : m_order)
        m_rank[r] = rank += rankStep;
}

void RecordStore::enterLog(std::uint32_t record)
{
    if (m_change[record] == 0) {
        m_change[record] = m_nextChange++;
        ++m_changeCount;
    }
}

void RecordStore::leaveLog(std::uint32_t record)
{
    if (m_change[record] != 0) {
        m_change[record] = 0;
        --m_changeCount;
    }
}

void RecordStore::markInserted(std::uint32_t record)
{
    m_status[record] = RecordStatus::Inserted;
    enterLog(record);
}

void RecordStore::markModified(std::uint32_t record, const fb::Value *before)
{
    if (m_status[record] != RecordStatus::Unmodified)
        return;
    // Only the first change of an unmodified record saves its values; later edits, and edits of
    // inserted records, keep the snapshot they already have.
    m_original.emplace(record, std::vector<fb::Value>(before, before + m_fieldCount));
    m_status[record] = RecordStatus::Modified;
    enterLog(record);
}

void RecordStore::markDeleted(std::uint32_t record)
{
    // An inserted record that is deleted never reached the database, so it leaves the log instead
    // of becoming a delete.
    if (m_status[record] == RecordStatus::Inserted) {
        m_status[record] = RecordStatus::Discarded;
        leaveLog(record);
        return;
    }
    m_status[record] = RecordStatus::Deleted;
    // A modified record keeps its change number and its saved values, so reverting the delete
    // restores the values from before the modification.
    enterLog(record);
}

void RecordStore::revert(std::uint32_t record)
{
    switch (m_status[record]) {
    case RecordStatus::Inserted:
        m_status[record] = RecordStatus::Discarded;
        break;
    case RecordStatus::Modified:
    case RecordStatus::Deleted:
        if (auto it = m_original.find(record); it != m_original.end()) {
            std::move(it->second.begin(), it->second.end(), values(record));
            m_original.erase(it);
        }
        m_status[record] = RecordStatus::Unmodified;
        break;
    default:
        return;
    }
    leaveLog(record);
}

void RecordStore::merge(std::uint32_t record)
{
    switch (m_status[record]) {
    case RecordStatus::Inserted:
    case RecordStatus::Modified:
        m_status[record] = RecordStatus::Unmodified;
        break;
    case RecordStatus::Deleted:
        m_status[record] = RecordStatus::Discarded;
        // A merged delete is gone for good, so its values are released; merged inserts and edits
        // keep their values as the new unmodified state.
        std::fill(values(record), values(record) + m_fieldCount, fb::Value());
        break;
    default:
        return;
    }
    m_original.erase(record);
    leaveLog(record);
}

void RecordStore::discard(std::uint32_t record)
{
    m_status[record] = RecordStatus::Discarded;
    m_original.erase(record);
    std::fill(values(record), values(record) + m_fieldCount, fb::Value());
    leaveLog(record);
}

const fb::Value *RecordStore::originalValues(std::uint32_t record) const
{
    auto it = m_original.find(record);
    // A record with no saved copy reports its current values as the original ones.
    return it == m_original.end() ? values(record) : it->second.data();
}

void RecordStore::restore(std::uint32_t record, RecordStatus status, std::vector<fb::Value> original,
                          std::uint64_t change)
{
    m_status[record] = status;
    if (!original.empty())
        m_original[record] = std::move(original);
    if (status == RecordStatus::Unmodified || status == RecordStatus::Discarded)
        return;
    m_change[record] = change;
    ++m_changeCount;
    // Later changes get numbers above any restored one, so they sort after it.
    m_nextChange = std::max(m_nextChange, change + 1);
}

std::vector<std::uint32_t> RecordStore::pendingChanges() const
{
    std::vector<std::uint32_t> result;
    result.reserve(std::size_t(m_changeCount));
    for (std::uint32_t r = 0; r < size(); ++r) {
        if (m_change[r] != 0)
            result.push_back(r);
    }
    // Sorting by change number returns records in the order they first entered the log, whatever
    // their position in storage.
    std::sort(result.begin(), result.end(), [this](std::uint32_t a, std::uint32_t b) { return m_change[a] < m_change[b]; });
    return result;
}

} // namespace data

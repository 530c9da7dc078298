#pragma once

#include "platform/fb/Value.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace data {

/// Where a stored record stands against the last merged state.
enum class RecordStatus : std::uint8_t {
    Unmodified,
    Inserted,  ///< new since the last merge
    Modified,  ///< changed; its original values are kept
    Deleted,   ///< deleted; kept (with its original values) until applied
    Discarded  ///< inserted, then deleted before being applied: gone
};

/// The rows of a DataSet: the values of each record side by side in blocks
/// of a fixed number of records (so that growing never moves values), a
/// status and change number per
/// record, the original values of changed records, and the natural order of
/// the records. Record numbers are stable until reset(); deleted records keep
/// their place so that their delete can be applied or undone.
class RecordStore {
public:
    void reset(int fieldCount);
    int fieldCount() const { return m_fieldCount; }
    std::uint32_t size() const { return std::uint32_t(m_status.size()); }

    /// A new record of NULL values, placed last in natural order.
    std::uint32_t append();
    /// A new record placed just before `before` in natural order.
    std::uint32_t insertBefore(std::uint32_t before);

    fb::Value *values(std::uint32_t record)
    {
        return m_blocks[record / blockRecords].get() + std::size_t(record % blockRecords) * std::size_t(m_fieldCount);
    }
    const fb::Value *values(std::uint32_t record) const
    {
        return m_blocks[record / blockRecords].get() + std::size_t(record % blockRecords) * std::size_t(m_fieldCount);
    }
    const fb::Value &value(std::uint32_t record, int field) const { return values(record)[field]; }

    RecordStatus status(std::uint32_t record) const { return m_status[record]; }
    bool isLive(std::uint32_t record) const { return m_status[record] <= RecordStatus::Modified; }
    /// Order in which the record entered the change log (0: not in it).
    std::uint64_t changeNumber(std::uint32_t record) const { return m_change[record]; }
    int changeCount() const { return m_changeCount; }

    /// Logs that the record was inserted (it was not in the merged state).
    void markInserted(std::uint32_t record);
    /// Logs a change of an existing record: its values before the change are
    /// `before` (kept as the original when it had none yet).
    void markModified(std::uint32_t record, const fb::Value *before);
    /// Logs a delete: an inserted record is discarded, any other kept as Deleted.
    void markDeleted(std::uint32_t record);
    /// Undoes the record's pending change (original values back, an inserted
    /// record discarded, a deleted one live again).
    void revert(std::uint32_t record);
    /// Accepts the record's pending change as its merged state.
    void merge(std::uint32_t record);
    /// Removes the record for good, whatever its state, without logging.
    void discard(std::uint32_t record);
    /// The values a provider must locate the record by: the original values
    /// when kept, else the current ones.
    const fb::Value *originalValues(std::uint32_t record) const;
    bool hasOriginal(std::uint32_t record) const { return m_original.count(record) != 0; }
    /// Restores a change-log state read from a packet.
    void restore(std::uint32_t record, RecordStatus status, std::vector<fb::Value> original, std::uint64_t change);

    /// Records in natural order, deleted and discarded ones included.
    const std::vector<std::uint32_t> &order() const { return m_order; }
    std::uint64_t rank(std::uint32_t record) const { return m_rank[record]; }
    /// Records with a pending change, in the order the changes were made.
    std::vector<std::uint32_t> pendingChanges() const;

private:
    std::uint32_t newRecord();
    void enterLog(std::uint32_t record);
    void leaveLog(std::uint32_t record);
    void renumberRanks();

    static constexpr std::uint32_t blockRecords = 128;

    int m_fieldCount = 0;
    std::vector<std::unique_ptr<fb::Value[]>> m_blocks;
    std::vector<RecordStatus> m_status;
    std::vector<std::uint64_t> m_change;
    std::vector<std::uint64_t> m_rank;
    std::vector<std::uint32_t> m_order;
    std::unordered_map<std::uint32_t, std::vector<fb::Value>> m_original;
    std::uint64_t m_nextChange = 1;
    int m_changeCount = 0;
};

} // namespace data

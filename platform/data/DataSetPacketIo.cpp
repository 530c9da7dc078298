/*
 * Converts a dataset to and from the packet form, one nesting level at a time. Reading maps the
 * packet's fields onto the target's by name, follows each record's versions through the change log
 * with resolve, and appends every surviving record to a RecordStore, recursing into nested levels,
 * whose child datasets are created on demand per parent record and field. Writing first builds the
 * field metadata tree, then lays out each level's rows and change log, and writes child rows under
 * each current row. Row numbers in a change log are 1-based and count across all parents of a
 * level, so the reader and writer both keep one running list per level. load reads everything into
 * a local store and nested map and touches the dataset only once reading has succeeded.
 */
#include "platform/data/DataSetPacketIo.h"

#include "platform/data/DataSet.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace data {

namespace {

// Marks a row or record that never appears in the change log; it also sorts after every real
// change number.
constexpr std::uint64_t noChange = std::numeric_limits<std::uint64_t>::max();

// A packet row of one level, with the physical row of its parent in the level above.
struct RowRef {
    // Points into the packet, which must outlive the RowRef.
    const PacketRow *row;
    // Index of the parent's row in the level above's RowRef list; 0 for top-level rows, where it
    // is ignored.
    std::size_t parent;
};

// One record after its versions were followed through the change log.
struct Resolved {
    RecordStatus status = RecordStatus::Unmodified;
    // Indices into the level's RowRef list, linked through the Modified triples of the change log.
    std::vector<std::size_t> chain; ///< its rows, first version first
    // Position (1-based) of the earliest triple touching any row of the chain; 0 when the record
    // is unmodified or absent from the log.
    std::uint64_t change = 0;
};

// Each triple of the log is (row, previous row, state) with 1-based rows; a Modified triple links
// a previous row to its newer version, and every row without a predecessor starts one record.
// Example: log (1,0,Inserted), (3,2,Modified) over three rows gives record [0] Inserted with
// change 1 and record [1,2] Modified with change 2.
std::vector<Resolved> resolve(const std::vector<RowRef> &rows, const std::vector<int> &log)
{
    const std::size_t n = rows.size();
    std::vector<std::ptrdiff_t> previous(n, -1), following(n, -1);
    std::vector<std::uint64_t> firstSeen(n, noChange);
    // A trailing incomplete triple is ignored.
    for (std::size_t t = 0; t + 2 < log.size(); t += 3) {
        const std::ptrdiff_t row = log[t] - 1;
        const std::ptrdiff_t prev = log[t + 1] - 1;
        // Triples naming a row outside this level are skipped, as is a previous row of 0, which
        // becomes -1.
        if (row < 0 || std::size_t(row) >= n)
            continue;
        firstSeen[std::size_t(row)] = std::min(firstSeen[std::size_t(row)], std::uint64_t(t / 3 + 1));
        const bool supersedes = (log[t + 2] & rowstate::Modified) && prev >= 0 && prev != row && std::size_t(prev) < n;
        // A row gets at most one predecessor and one successor: the first link recorded wins and
        // later ones for the same rows are ignored.
        if (supersedes && following[std::size_t(prev)] < 0 && previous[std::size_t(row)] < 0) {
            previous[std::size_t(row)] = prev;
            following[std::size_t(prev)] = row;
        }
    }
    std::vector<Resolved> result;
    for (std::size_t head = 0; head < n; ++head) {
        if (previous[head] >= 0)
            continue;
        Resolved r;
        r.change = noChange;
        // The size check bounds the walk at n + 1 rows.
        for (std::ptrdiff_t i = std::ptrdiff_t(head); i >= 0 && r.chain.size() <= n; i = following[std::size_t(i)]) {
            r.chain.push_back(std::size_t(i));
            r.change = std::min(r.change, firstSeen[std::size_t(i)]);
        }
        const int first = rows[head].row->rowState;
        const int current = rows[r.chain.back()].row->rowState;
        // Status comes from the first and last versions only: inserted then deleted is Discarded,
        // so it is never stored.
        if (first & rowstate::Inserted)
            r.status = (current & rowstate::Deleted) ? RecordStatus::Discarded : RecordStatus::Inserted;
        else if (current & rowstate::Deleted)
            r.status = RecordStatus::Deleted;
        else if (r.chain.size() > 1)
            r.status = RecordStatus::Modified;
        if (r.status == RecordStatus::Unmodified || r.change == noChange)
            r.change = 0;
        result.push_back(std::move(r));
    }
    return result;
}

// Which field of the target receives each packet field (-1: none); every data
// field of the target must be in the packet.
std::vector<int> mapFields(const std::vector<FieldDef> &target, const std::vector<FieldDef> &packetFields, const DataSet *named)
{
    std::vector<int> mapping(packetFields.size(), -1);
    std::vector<bool> found(target.size(), false);
    for (std::size_t p = 0; p < packetFields.size(); ++p) {
        for (std::size_t f = 0; f < target.size(); ++f) {
            if (!found[f] && target[f].kind == FieldKind::Data
                && target[f].name.compare(packetFields[p].name, Qt::CaseInsensitive) == 0) {
                mapping[p] = int(f);
                found[f] = true;
                break;
            }
        }
    }
    for (std::size_t f = 0; f < target.size(); ++f) {
        if (target[f].kind == FieldKind::Data && !found[f]) {
            // At the top level the error goes through the dataset's raise; nested levels pass no
            // dataset and get the exception directly.
            if (named)
                named->raise(errors::fieldNotFound(target[f].name));
            throw DatabaseError(errors::fieldNotFound(target[f].name));
        }
    }
    return mapping;
}

// `target` is indexed by target field and must hold at least defs.size() values; a row with fewer
// values than the mapping leaves the rest as they were.
void copyValues(const PacketRow &row, const std::vector<int> &mapping, const std::vector<FieldDef> &defs,
                const std::vector<FieldDef> &packetFields, fb::Value *target)
{
    for (std::size_t p = 0; p < mapping.size() && p < row.values.size(); ++p) {
        const int f = mapping[p];
        if (f < 0)
            continue;
        const FieldDef &def = defs[std::size_t(f)];
        // Values are copied as they are when the packet and field types agree and converted
        // otherwise, so a conversion failure throws here.
        target[f] = def.type == packetFields[p].type ? row.values[p] : Field::convertValue(def, row.values[p]);
    }
}

// Where the records of one parent row go: the store to append to and the map that will hold their
// own nested datasets.
struct Sink {
    RecordStore *store = nullptr;
    DataSetPacketIo::NestedMap *nested = nullptr;
};

// Where one packet row ended up; a default Target (null store) marks a row whose record was not
// stored.
struct Target {
    Sink sink;
    std::uint32_t record = 0;
};

} // namespace

// Reads one level of a packet (all its rows across parents, as the change log
// numbers them) into the stores `sinkOf` gives for each parent row.
class PacketLevelReader {
public:
    // The current values come from the last version of each chain and the original values from the
    // first; an inserted record keeps no original even when modified afterwards. Every row of a
    // chain is mapped to the same stored record, so child rows listed under any version of it land
    // in that record's nested dataset.
    static void read(const std::vector<FieldDef> &defs, const PacketMeta &meta, const std::vector<RowRef> &rows,
                     const std::function<Sink(std::size_t)> &sinkOf, const DataSet *named)
    {
        const std::vector<int> mapping = mapFields(defs, meta.fields, named);
        std::vector<Target> targets(rows.size());
        for (const Resolved &r : resolve(rows, meta.changeLog)) {
            if (r.status == RecordStatus::Discarded)
                continue;
            const Sink sink = sinkOf(rows[r.chain.front()].parent);
            // A null store means the parent record was not stored (for example it was Discarded),
            // so its children are dropped too.
            if (!sink.store)
                continue;
            const std::uint32_t record = sink.store->append();
            copyValues(*rows[r.chain.back()].row, mapping, defs, meta.fields, sink.store->values(record));
            std::vector<fb::Value> original;
            if (r.chain.size() > 1 && r.status != RecordStatus::Inserted) {
                original.resize(defs.size());
                copyValues(*rows[r.chain.front()].row, mapping, defs, meta.fields, original.data());
            }
            sink.store->restore(record, r.status, std::move(original), r.change);
            for (std::size_t i : r.chain)
                targets[i] = {sink, record};
        }
        readNested(defs, meta, mapping, rows, targets);
    }

private:
    // `k` counts the nested fields in packet order and advances even for fields that are skipped,
    // so it stays aligned with meta.nested and each row's nested lists.
    static void readNested(const std::vector<FieldDef> &defs, const PacketMeta &meta, const std::vector<int> &mapping,
                           const std::vector<RowRef> &rows, const std::vector<Target> &targets)
    {
        std::size_t level = 0;
        for (std::size_t p = 0; p < meta.fields.size(); ++p) {
            if (meta.fields[p].type != FieldType::Nested)
                continue;
            const std::size_t k = level++;
            const int f = mapping[p];
            if (f < 0 || defs[std::size_t(f)].type != FieldType::Nested || k >= meta.nested.size())
                continue;
            std::vector<RowRef> childRows;
            // Child rows of all parent rows are gathered into one list, since the child level's
            // change log numbers them across parents.
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (k < rows[i].row->nested.size()) {
                    for (const PacketRow &child : rows[i].row->nested[k])
                        childRows.push_back({&child, i});
                }
            }
            const FieldDef &def = defs[std::size_t(f)];
            // Child datasets are created lazily, one per (record, field) pair, with the nested
            // field's child definitions and an empty store of matching width.
            auto sinkOf = [&](std::size_t parentRow) -> Sink {
                const Target &t = targets[parentRow];
                if (!t.sink.store)
                    return {};
                std::unique_ptr<DataSet> &child = (*t.sink.nested)[{t.record, f}];
                if (!child) {
                    child = std::make_unique<DataSet>(def.name);
                    child->setFieldDefs(def.children, false);
                    child->m_store.reset(int(def.children.size()));
                }
                return {&child->m_store, &child->m_nested};
            };
            read(def.children, meta.nested[k], childRows, sinkOf, nullptr);
        }
    }
};

// Writes one dataset's rows into its level's global row list (nested levels
// are numbered across all their parents, as the change log counts them).
class PacketLevelWriter {
public:
    struct Level {
        PacketMeta *meta;
        std::size_t count = 0;
        std::vector<Level> nested;
    };

    // Only data fields go into the packet; a nested field adds a metadata level built from its
    // child definitions, in the same order.
    static void buildMeta(const std::vector<FieldDef> &defs, PacketMeta &meta)
    {
        for (const FieldDef &def : defs) {
            if (def.kind != FieldKind::Data)
                continue;
            meta.fields.push_back(def);
            if (def.type == FieldType::Nested) {
                meta.nested.emplace_back();
                buildMeta(def.children, meta.nested.back());
            }
        }
    }

    // Mirrors the metadata tree so each level keeps its own running row count while rows of many
    // parents are written.
    static Level levelFor(PacketMeta &meta)
    {
        Level level{&meta, 0, {}};
        for (PacketMeta &child : meta.nested)
            level.nested.push_back(levelFor(child));
        return level;
    }

    static void write(const DataSet &ds, Level &level, std::vector<PacketRow> &out)
    {
        const std::vector<Physical> plan = layout(ds);
        // The log must be written before this call's rows raise level.count, since it numbers rows
        // from the count as it stood.
        writeLog(ds.m_store, plan, level);
        std::vector<int> fields;
        for (int f = 0; f < ds.fieldCount(); ++f) {
            if (ds.m_defs[std::size_t(f)].kind == FieldKind::Data)
                fields.push_back(f);
        }
        for (const Physical &p : plan) {
            PacketRow row;
            row.rowState = p.state;
            const fb::Value *values = p.original ? ds.m_store.originalValues(p.record) : ds.m_store.values(p.record);
            for (int f : fields)
                row.values.push_back(ds.m_defs[std::size_t(f)].type == FieldType::Nested ? fb::Value() : values[f]);
            ++level.count;
            // Children are written only under current versions, never under the row holding an
            // original.
            if (!p.original)
                writeChildren(ds, p.record, level, row);
            out.push_back(std::move(row));
        }
    }

private:
    // One row to be written: which stored record, the RowState it gets, and which of its value
    // sets is used.
    struct Physical {
        std::uint32_t record;
        int state;
        bool original; ///< the row holds the original version
    };

    // First one row per record in natural order (a modified or deleted record with an original
    // contributes its original here), then the current versions of those records sorted by change
    // number. Discarded records are left out.
    static std::vector<Physical> layout(const DataSet &ds)
    {
        const RecordStore &store = ds.m_store;
        std::vector<Physical> plan;
        std::vector<std::uint32_t> superseded;
        for (std::uint32_t r : store.order()) {
            switch (store.status(r)) {
            case RecordStatus::Unmodified:
                plan.push_back({r, childChanges(ds, r) ? rowstate::DetailUpdates : 0, false});
                break;
            case RecordStatus::Inserted:
                plan.push_back({r, rowstate::Inserted, false});
                break;
            case RecordStatus::Modified:
            case RecordStatus::Deleted:
                if (store.hasOriginal(r)) {
                    plan.push_back({r, rowstate::Original, true});
                    superseded.push_back(r);
                } else {
                    // Without a stored original, a modified or deleted record is written as a
                    // single row from its current values.
                    plan.push_back({r, store.status(r) == RecordStatus::Deleted ? rowstate::Deleted : 0, false});
                }
                break;
            case RecordStatus::Discarded:
                break;
            }
        }
        std::sort(superseded.begin(), superseded.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return store.changeNumber(a) < store.changeNumber(b); });
        for (std::uint32_t r : superseded) {
            const bool deleted = store.status(r) == RecordStatus::Deleted;
            plan.push_back({r, rowstate::Modified | (deleted ? rowstate::Deleted : 0), false});
        }
        return plan;
    }

    // CHANGE_LOG: each changed record's triples, in the order the changes were
    // made; then the records whose detail rows alone changed.
    static void writeLog(const RecordStore &store, const std::vector<Physical> &plan, Level &level)
    {
        struct Entry {
            std::uint64_t change;
            std::vector<int> triples;
        };
        std::map<std::uint32_t, Entry> entries;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const Physical &p = plan[i];
            // 1-based row number across the whole level, matching where this row will sit once
            // appended.
            const int row = int(level.count + i + 1);
            Entry &e = entries[p.record];
            // Overwritten for each row of the record; both rows of a modified record yield the
            // same change number.
            e.change = p.state == rowstate::DetailUpdates ? noChange : store.changeNumber(p.record);
            if (p.state == rowstate::Inserted || p.state == rowstate::Deleted)
                e.triples.insert(e.triples.end(), {row, 0, p.state});
            else if (p.state == rowstate::DetailUpdates)
                e.triples.insert(e.triples.end(), {row, row, p.state});
            else if (p.state & rowstate::Modified) {
                // The first plan row of this record is its original-version row, since layout puts
                // those before every current version.
                const auto base = std::find_if(plan.begin(), plan.end(), [&](const Physical &q) { return q.record == p.record; });
                const int baseRow = int(level.count + std::size_t(base - plan.begin()) + 1);
                e.triples.insert(e.triples.end(), {row, baseRow, rowstate::Modified});
                if (p.state & rowstate::Deleted)
                    e.triples.insert(e.triples.end(), {row, 0, rowstate::Deleted});
            }
        }
        std::vector<const Entry *> ordered;
        // Records whose rows produced no triple (plain unchanged rows) are left out of the log.
        for (const auto &[record, entry] : entries) {
            if (!entry.triples.empty())
                ordered.push_back(&entry);
        }
        std::stable_sort(ordered.begin(), ordered.end(), [](const Entry *a, const Entry *b) { return a->change < b->change; });
        for (const Entry *e : ordered)
            level.meta->changeLog.insert(level.meta->changeLog.end(), e->triples.begin(), e->triples.end());
    }

    // True when any nested dataset of this record has pending changes, which marks the parent row
    // with DetailUpdates.
    static bool childChanges(const DataSet &ds, std::uint32_t record)
    {
        for (const auto &[key, child] : ds.m_nested) {
            if (key.first == record && child && child->changeCount() > 0)
                return true;
        }
        return false;
    }

    // One nested list is added per nested data field even when the record has no active child
    // dataset, so list k always belongs to the k-th nested field.
    static void writeChildren(const DataSet &ds, std::uint32_t record, Level &level, PacketRow &row)
    {
        std::size_t k = 0;
        for (int f = 0; f < ds.fieldCount(); ++f) {
            const FieldDef &def = ds.m_defs[std::size_t(f)];
            if (def.kind != FieldKind::Data || def.type != FieldType::Nested)
                continue;
            row.nested.emplace_back();
            auto it = ds.m_nested.find({record, f});
            if (it != ds.m_nested.end() && it->second && it->second->isActive() && k < level.nested.size())
                write(*it->second, level.nested[k], row.nested.back());
            ++k;
        }
    }
};

// The field metadata is written even for an inactive dataset; rows only when it is active.
Packet DataSetPacketIo::toPacket(const DataSet &dataSet)
{
    Packet packet;
    PacketLevelWriter::buildMeta(dataSet.m_defs, packet.meta);
    PacketLevelWriter::Level level = PacketLevelWriter::levelFor(packet.meta);
    if (dataSet.isActive())
        PacketLevelWriter::write(dataSet, level, packet.rows);
    return packet;
}

void DataSetPacketIo::load(DataSet &dataSet, const Packet &packet)
{
    // Fields come from the packet when the dataset has none or uses dynamic fields; otherwise its
    // persistent fields must all be found in the packet.
    const bool dynamic = dataSet.m_defs.empty() || dataSet.m_dynamicFields;
    const std::vector<FieldDef> defs = dynamic ? packet.meta.fields : dataSet.m_defs;
    std::vector<RowRef> rows;
    rows.reserve(packet.rows.size());
    for (std::size_t i = 0; i < packet.rows.size(); ++i)
        rows.push_back({&packet.rows[i], 0});
    RecordStore store;
    store.reset(int(defs.size()));
    NestedMap nested;
    // Top-level rows all have parent 0, so the sink ignores it and sends every record to the local
    // store.
    PacketLevelReader::read(defs, packet.meta, rows, [&](std::size_t) { return Sink{&store, &nested}; }, &dataSet);

    // Nothing above changed the dataset: a missing field or a failed conversion throws before this
    // point and leaves it as it was.
    dataSet.close();
    if (dynamic)
        dataSet.setFieldDefs(defs, true);
    dataSet.resetData();
    dataSet.m_store = std::move(store);
    dataSet.m_nested = std::move(nested);
    // Nested datasets are activated before the parent.
    dataSet.activateNested();
    dataSet.activate();
}

} // namespace data

// --- the dataset's packet operations ---------------------------------------------------

#include "platform/data/DataPacketReader.h"
#include "platform/data/DataPacketWriter.h"

#include <QFile>
#include <QSaveFile>

namespace data {

void DataSet::loadFromXml(const QByteArray &bytes)
{
    const Packet packet = DataPacketReader::read(bytes);
    DataSetPacketIo::load(*this, packet);
}

// Throws DatabaseError with the path and the system's reason when the file cannot be opened; parse
// and load errors pass through from loadFromXml.
void DataSet::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    loadFromXml(file.readAll());
}

QByteArray DataSet::toXml() const { return DataPacketWriter::write(DataSetPacketIo::toPacket(*this)); }

void DataSet::saveToFile(const QString &path) const
{
    const QByteArray bytes = toXml();
    // Written beside and renamed over: a failed save never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw DatabaseError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
}

// Depth first: each inactive child activates its own nested datasets before itself; datasets
// already active and their children are skipped.
void DataSet::activateNested()
{
    for (auto &[key, child] : m_nested) {
        if (child && !child->isActive()) {
            child->activateNested();
            child->activate();
        }
    }
}

} // namespace data

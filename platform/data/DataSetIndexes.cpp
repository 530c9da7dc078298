/*
 * Maintains index definitions, key and field searches and the filter switch of a DataSet. The
 * current order comes from a named index looked up in m_indexDefs, or from an ad hoc field list
 * held in m_fieldNamesIndex; setting one clears the other. Each change first posts or cancels a
 * pending edit, then rebuilds the view. findKey and findNearest binary-search the sorted view
 * through lowerBoundKey, while locate and lookup scan it row by row through findInView. Filter
 * changes rebuild the view and move to the first row.
 */
#include "platform/data/DataSet.h"

#include "platform/data/ValueCompare.h"

#include <algorithm>

namespace data {

namespace {

// Text equality as locate sees it; CHAR values compare without their
// padding blanks, as the database compares them.
bool sameText(QStringView a, QStringView b, bool fixedChar, bool caseInsensitive)
{
    // E.g. "AB  " and "AB" are equal for a fixed CHAR field but differ otherwise.
    if (fixedChar) {
        while (a.endsWith(QLatin1Char(' ')))
            a.chop(1);
        while (b.endsWith(QLatin1Char(' ')))
            b.chop(1);
    }
    return a.compare(b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

} // namespace

// --- index definitions --------------------------------------------------------------

void DataSet::addIndex(const IndexDef &def)
{
    resolveFields(def.fields);
    auto it = std::find_if(m_indexDefs.begin(), m_indexDefs.end(),
                           [&](const IndexDef &d) { return d.name.compare(def.name, Qt::CaseInsensitive) == 0; });
    // Names compare case-insensitively; a redefinition replaces the old entry in place.
    if (it != m_indexDefs.end())
        *it = def;
    else
        m_indexDefs.push_back(def);
    // The view is rebuilt only when the redefined index is the current one.
    if (isActive() && !m_indexName.isEmpty() && m_indexName.compare(def.name, Qt::CaseInsensitive) == 0)
        rebuildKeepingRecord();
}

void DataSet::addIndex(const QString &name, const QString &fields, bool descending)
{
    addIndex(IndexDef(name, splitFieldNames(fields), descending));
}

void DataSet::deleteIndex(const QString &name)
{
    const auto before = m_indexDefs.size();
    m_indexDefs.erase(std::remove_if(m_indexDefs.begin(), m_indexDefs.end(),
                                     [&](const IndexDef &d) { return d.name.compare(name, Qt::CaseInsensitive) == 0; }),
                      m_indexDefs.end());
    if (before == m_indexDefs.size())
        raise(errors::indexNotFound(name));
    // Deleting the current index leaves the dataset without an index.
    if (m_indexName.compare(name, Qt::CaseInsensitive) == 0)
        setIndexName(QString());
}

void DataSet::clearIndexDefs()
{
    m_indexDefs.clear();
    if (!m_indexName.isEmpty())
        setIndexName(QString());
}

void DataSet::setIndexName(const QString &name)
{
    if (isActive())
        checkBrowseMode();
    // An empty name means no index; an unknown one is raised before any state changes.
    if (!name.isEmpty()
        && std::none_of(m_indexDefs.begin(), m_indexDefs.end(),
                        [&](const IndexDef &d) { return d.name.compare(name, Qt::CaseInsensitive) == 0; }))
        raise(errors::indexNotFound(name));
    m_indexName = name;
    m_indexFieldNames.clear();
    m_fieldNamesIndex.reset();
    if (isActive())
        rebuildKeepingRecord();
}

void DataSet::setIndexFieldNames(const QString &fields)
{
    if (isActive())
        checkBrowseMode();
    const QStringList names = splitFieldNames(fields);
    // Names are checked only once fields exist; before that they are stored unchecked.
    if (isActive() || !m_defs.empty())
        resolveFields(names);
    m_indexName.clear();
    m_indexFieldNames = names.join(QLatin1Char(';'));
    m_fieldNamesIndex.reset();
    // An empty list leaves no index at all.
    if (!names.isEmpty())
        m_fieldNamesIndex = IndexDef(QString(), names);
    if (isActive())
        rebuildKeepingRecord();
}

const IndexDef *DataSet::currentIndex() const
{
    if (!m_indexName.isEmpty()) {
        for (const IndexDef &d : m_indexDefs) {
            if (d.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
                return &d;
        }
        // A current name that is no longer defined gives null; there is no fallback to the field
        // list.
        return nullptr;
    }
    return m_fieldNamesIndex ? &*m_fieldNamesIndex : nullptr;
}

// --- searching --------------------------------------------------------------------------

int DataSet::lowerBoundKey(const std::vector<fb::Value> &key) const
{
    const std::vector<SortKey> keys = sortKeys();
    if (keys.empty())
        raise(QStringLiteral("No index currently active"));
    // A key shorter than the index matches on its leading fields only; extra key values are
    // ignored.
    const std::size_t n = std::min(keys.size(), key.size());
    std::vector<fb::Value> converted;
    for (std::size_t i = 0; i < n; ++i)
        converted.push_back(Field::convertValue(m_defs[std::size_t(keys[i].field)], key[i]));
    auto compareKey = [&](std::uint32_t record) {
        for (std::size_t i = 0; i < n; ++i) {
            const int c = compareValues(m_store.value(record, keys[i].field), converted[i], keys[i].caseInsensitive);
            if (c != 0)
                return keys[i].descending ? -c : c;
        }
        return 0;
    };
    // Binary search; it relies on the view being sorted by the same sort keys.
    auto it = std::partition_point(m_view.begin(), m_view.end(), [&](std::uint32_t r) { return compareKey(r) < 0; });
    const int row = int(it - m_view.begin());
    // A miss returns -1 - insertion row, so e.g. an insertion point of 3 gives -4 and of 0 gives
    // -1.
    return (it != m_view.end() && compareKey(*it) == 0) ? row : -1 - row;
}

bool DataSet::findKey(const std::vector<fb::Value> &key)
{
    checkActive();
    checkBrowseMode();
    const int row = lowerBoundKey(key);
    if (row < 0)
        return false;
    doScroll(row, false);
    return true;
}

void DataSet::findNearest(const std::vector<fb::Value> &key)
{
    checkActive();
    checkBrowseMode();
    int row = lowerBoundKey(key);
    // Decodes a miss back to the insertion row, the first row after the key.
    if (row < 0)
        row = -1 - row;
    doScroll(std::min(row, recordCount() - 1), false);
}

int DataSet::findInView(const QStringList &names, const std::vector<fb::Value> &values, LocateOptions options) const
{
    const std::vector<int> fields = resolveFields(names);
    if (fields.size() != values.size())
        raise(QStringLiteral("Locate needs one value per field"));
    std::vector<fb::Value> converted;
    std::vector<bool> prefix;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef &def = m_defs[std::size_t(fields[i])];
        // Prefix matching applies only to text fields with a non-null search value.
        const bool partial = options.partialKey && isTextType(def.type) && !values[i].isNull();
        prefix.push_back(partial);
        converted.push_back(partial ? fb::Value(values[i].toString()) : Field::convertValue(def, values[i]));
    }
    // Linear scan in view order; the first matching row wins.
    for (int row = 0; row < recordCount(); ++row) {
        const fb::Value *record = m_store.values(m_view[std::size_t(row)]);
        bool match = true;
        for (std::size_t i = 0; i < fields.size() && match; ++i) {
            const fb::Value &v = record[fields[i]];
            if (prefix[i])
                match = startsWithText(v, converted[i].toString(), options.caseInsensitive);
            else if (converted[i].isNull() || v.isNull())
                match = converted[i].isNull() && v.isNull();
            else if (v.kind() == fb::Value::Kind::String)
                match = sameText(*std::get_if<QString>(&v.variant()), converted[i].toString(),
                                 m_defs[std::size_t(fields[i])].type == FieldType::FixedChar, options.caseInsensitive);
            else
                match = compareValues(v, converted[i], false) == 0;
        }
        if (match)
            return row;
    }
    return -1;
}

bool DataSet::locate(const QString &fields, const std::vector<fb::Value> &values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const int row = findInView(splitFieldNames(fields), values, options);
    if (row < 0)
        return false;
    doScroll(row, false);
    return true;
}

bool DataSet::locate(const QString &field, const fb::Value &value, LocateOptions options)
{
    return locate(field, std::vector<fb::Value>{value}, options);
}

fb::Value DataSet::lookup(const QString &fields, const std::vector<fb::Value> &values, const QString &resultField) const
{
    checkActive();
    const int result = fieldByName(resultField).index();
    // Default options give an exact, case-sensitive match; stored values are returned, not a
    // pending edit buffer.
    const int row = findInView(splitFieldNames(fields), values, {});
    return row < 0 ? fb::Value() : m_store.value(m_view[std::size_t(row)], result);
}

// --- filter ---------------------------------------------------------------------------------

void DataSet::setFilter(std::function<bool(DataSet &)> predicate)
{
    if (isActive())
        checkBrowseMode();
    m_filter = std::move(predicate);
    // A new predicate takes effect only while filtering is on.
    if (isActive() && m_filtered)
        rebuildAtFirst();
}

void DataSet::setFiltered(bool on)
{
    if (isActive())
        checkBrowseMode();
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (isActive())
        rebuildAtFirst();
}

void DataSet::rebuildAtFirst()
{
    rebuildView();
    m_pos = 0;
    // bof is set even for an empty view, where eof is set as well.
    m_bof = true;
    m_eof = m_view.empty();
    notify(DataEvent::RowsChanged);
    if (afterScroll)
        afterScroll(*this);
}

} // namespace data

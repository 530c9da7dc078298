/*
 * Builds a new record store from query columns and installs it in a DataSet. begin maps each
 * column to a field: without fixed definitions, or with dynamic fields, every column becomes a new
 * field; otherwise columns match existing data fields by name, and every non-nested data field
 * must receive a column. Callers then fill rows through appendRow at the mapped positions. install
 * converts the values that need it, replaces the dataset's definitions and store, and runs begin
 * with no columns if it never ran.
 */
#include "platform/data/DataSetLoader.h"

#include "platform/data/DataSet.h"

#include <QSet>

namespace data {

// Field and column types with the same kind need no conversion; unlisted types give Null.
fb::Value::Kind canonicalKind(FieldType type)
{
    using Kind = fb::Value::Kind;
    if (isTextType(type))
        return Kind::String;
    if (isIntegerType(type))
        return Kind::Int64;
    if (isFloatType(type))
        return Kind::Double;
    if (isDecimalType(type))
        return Kind::Decimal;
    switch (type) {
    case FieldType::Boolean: return Kind::Bool;
    case FieldType::Date: return Kind::Date;
    case FieldType::Time: return Kind::Time;
    case FieldType::DateTime:
    case FieldType::TimeStamp: return Kind::DateTime;
    case FieldType::Blob: return Kind::Bytes;
    default: return Kind::Null;
    }
}

DataSetLoader::DataSetLoader(DataSet &dataSet)
    : m_dataSet(dataSet)
{
}

std::vector<int> DataSetLoader::begin(const std::vector<FieldDef> &columns)
{
    m_begun = true;
    m_dynamic = m_dataSet.m_defs.empty() || m_dataSet.m_dynamicFields;
    std::vector<int> mapping(columns.size(), -1);
    if (m_dynamic) {
        QSet<QString> used;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            FieldDef def = columns[c];
            // Two columns of one name (A.X, B.X) get X and X_1, as the platform names them.
            QString name = def.name;
            // Case-insensitive suffixing: X, X, x become X, X_1 and x_2.
            for (int n = 1; used.contains(name.toUpper()); ++n)
                name = def.name + QLatin1Char('_') + QString::number(n);
            def.name = name;
            used.insert(name.toUpper());
            mapping[c] = int(m_defs.size());
            m_defs.push_back(def);
        }
    } else {
        m_defs = m_dataSet.m_defs;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int f = m_dataSet.fieldIndex(columns[c].name);
            // Unknown names, non-data fields and fields already mapped leave the column at -1,
            // ignored.
            if (f < 0 || m_defs[std::size_t(f)].kind != FieldKind::Data || mapping.end() != std::find(mapping.begin(), mapping.end(), f))
                continue;
            mapping[c] = f;
            FieldDef &def = m_defs[std::size_t(f)];
            // Origin and text size are filled only where the definition left them empty.
            if (def.origin.isEmpty())
                def.origin = columns[c].origin;
            if (def.size == 0 && isTextType(def.type))
                def.size = columns[c].size;
        }
        for (std::size_t f = 0; f < m_defs.size(); ++f) {
            if (m_defs[f].kind == FieldKind::Data && m_defs[f].type != FieldType::Nested
                && std::find(mapping.begin(), mapping.end(), int(f)) == mapping.end())
                m_dataSet.raise(errors::fieldNotFound(m_defs[f].name));
        }
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int f = mapping[c];
        if (f < 0)
            continue;
        const FieldType type = m_defs[std::size_t(f)].type;
        // Date-time fields are converted even when the kinds already agree.
        if (canonicalKind(type) != canonicalKind(columns[c].type) || canonicalKind(type) == fb::Value::Kind::DateTime)
            m_convert.push_back(f);
    }
    m_store.reset(int(m_defs.size()));
    return mapping;
}

fb::Value *DataSetLoader::appendRow() { return m_store.values(m_store.append()); }

void DataSetLoader::install()
{
    if (!m_begun)
        begin({});
    for (int f : m_convert) {
        const FieldDef &def = m_defs[std::size_t(f)];
        for (std::uint32_t r = 0; r < m_store.size(); ++r) {
            fb::Value &v = m_store.values(r)[f];
            v = Field::convertValue(def, v);
        }
    }
    if (m_dynamic)
        m_dataSet.setFieldDefs(std::move(m_defs), true);
    else
        m_dataSet.m_defs = std::move(m_defs);
    // Existing data is reset before the new store is moved in.
    m_dataSet.resetData();
    m_dataSet.m_store = std::move(m_store);
}

} // namespace data

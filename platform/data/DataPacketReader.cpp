/*
 * Parses an XML data packet into a Packet. The root must be DATAPACKET and contain METADATA with
 * FIELDS. readFields builds a Level from each FIELDS element, recursing into nested fields, and
 * then applies the level's PARAMS. readRow decodes each ROW of ROWDATA against that level,
 * recursing into nested rows. Level keeps the attribute names rows use beside the metadata,
 * because a field's definition may be named by fieldname instead. Every failure throws
 * DatabaseError citing the offending element's line.
 */
#include "platform/data/DataPacketReader.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/PacketCodec.h"
#include "platform/data/XmlScanner.h"

namespace data {

namespace {

// Never returns, so callers may use a checked pointer right after the check.
[[noreturn]] void fail(const QString &reason, int line)
{
    throw DatabaseError(QStringLiteral("Invalid data packet: %1 (line %2)").arg(reason).arg(line));
}

// The attribute names ROW elements use for a level's fields, next to its metadata.
struct Level {
    PacketMeta meta;
    // Matched against ROW attribute names; parallel to meta.fields.
    std::vector<QString> attrNames;
    std::vector<Level> nested;   ///< one per nested field, in field order
    std::vector<int> nestedField; ///< the field index of each nested level
};

// A missing or non-numeric attribute gives 0, so a ROW without RowState has state 0.
int intAttribute(const XmlElement &e, const char *name)
{
    const QString *v = e.attribute(QString::fromLatin1(name));
    return v ? v->trimmed().toInt() : 0;
}

// Splits at spaces, skipping repeated ones, so "1 2  3" gives {1, 2, 3}; a non-numeric item
// becomes 0.
std::vector<int> numbers(const QString &text)
{
    std::vector<int> result;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        result.push_back(part.toInt());
    return result;
}

void readParams(const XmlElement *params, Level &level)
{
    if (!params)
        return;
    // CHANGE_LOG is kept apart as numbers; every other attribute, PRIMARY_KEY included, stays in
    // params in order.
    for (const auto &[name, value] : params->attributes) {
        if (name == QLatin1String("CHANGE_LOG"))
            level.meta.changeLog = numbers(value);
        else
            level.meta.params.emplace_back(name, value);
        // PRIMARY_KEY lists 1-based field numbers, so "2" marks index 1, and numbers outside 1 to
        // the field count are ignored. This works because readFields calls readParams only after
        // all fields are read.
        if (name == QLatin1String("PRIMARY_KEY")) {
            for (int n : numbers(value)) {
                if (n >= 1 && n <= int(level.meta.fields.size()))
                    level.meta.fields[std::size_t(n - 1)].providerFlags.inKey = true;
            }
        }
    }
}

Level readFields(const XmlElement &fields, const XmlElement *params)
{
    Level level;
    // Children other than FIELD are skipped.
    for (const XmlElement &f : fields.children) {
        if (f.name != QLatin1String("FIELD"))
            continue;
        const QString *attrName = f.attribute(u"attrname");
        const QString *fieldType = f.attribute(u"fieldtype");
        if (!attrName || !fieldType)
            fail(QStringLiteral("FIELD without attrname or fieldtype"), f.line);
        const QString *realName = f.attribute(u"fieldname");
        const QString *subtype = f.attribute(u"SUBTYPE");
        // fieldname, when present, names the definition, while rows are still matched by attrname.
        auto def = PacketCodec::fieldFrom(realName ? *realName : *attrName, *fieldType, subtype ? *subtype : QString(),
                                          intAttribute(f, "WIDTH"), intAttribute(f, "DECIMALS"));
        if (!def)
            fail(QStringLiteral("unknown field type '%1' of field %2").arg(*fieldType, *attrName), f.line);
        auto flag = [&f](const char *name) {
            const QString *v = f.attribute(QString::fromLatin1(name));
            return v && v->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        };
        def->required = flag("required");
        def->readOnly = flag("readonly");
        // The nested field's own FIELDS and PARAMS are read recursively. Its index is recorded
        // before it is pushed, so it equals its position in fields.
        if (def->type == FieldType::Nested) {
            const XmlElement *childFields = f.child(u"FIELDS");
            if (!childFields)
                fail(QStringLiteral("nested field %1 without FIELDS").arg(*attrName), f.line);
            Level child = readFields(*childFields, f.child(u"PARAMS"));
            // The child's fields and metadata are copied into the definition and into meta.nested;
            // the Level itself is moved into nested.
            def->children = child.meta.fields;
            level.nestedField.push_back(int(level.meta.fields.size()));
            level.meta.nested.push_back(child.meta);
            level.nested.push_back(std::move(child));
        }
        level.meta.fields.push_back(*def);
        level.attrNames.push_back(*attrName);
    }
    readParams(params, level);
    return level;
}

PacketRow readRow(const XmlElement &row, const Level &level)
{
    PacketRow result;
    result.values.resize(level.meta.fields.size());
    result.nested.resize(level.nested.size());
    // RowState is also among the attributes and is skipped below unless a field uses that
    // attribute name.
    result.rowState = intAttribute(row, "RowState");
    for (const auto &[name, text] : row.attributes) {
        std::size_t f = 0;
        // Each attribute is found by a linear search over the level's attribute names.
        while (f < level.attrNames.size() && level.attrNames[f] != name)
            ++f;
        if (f == level.attrNames.size())
            continue; // an attribute of no field: other programs add their own
        const FieldDef &def = level.meta.fields[f];
        auto value = PacketCodec::parse(def, text);
        // An unparsable value aborts the whole read. Fields with no attribute keep their default
        // value.
        if (!value)
            fail(QStringLiteral("'%1' is not a valid %2 value for field %3").arg(text, fieldTypeName(def.type), name), row.line);
        result.values[f] = std::move(*value);
    }
    // A nested field's rows sit under a child element named by its attrname, and every child of
    // that element is read as a detail row. Children matching no nested field are ignored.
    for (const XmlElement &child : row.children) {
        for (std::size_t k = 0; k < level.nested.size(); ++k) {
            if (child.name != level.attrNames[std::size_t(level.nestedField[k])])
                continue;
            for (const XmlElement &nestedRow : child.children)
                result.nested[k].push_back(readRow(nestedRow, level.nested[k]));
        }
    }
    return result;
}

} // namespace

Packet DataPacketReader::read(const QByteArray &bytes)
{
    const XmlElement root = XmlScanner::parse(bytes);
    if (root.name != QLatin1String("DATAPACKET"))
        fail(QStringLiteral("the root element is <%1>, not <DATAPACKET>").arg(root.name), root.line);
    const XmlElement *metadata = root.child(u"METADATA");
    if (!metadata)
        fail(QStringLiteral("no METADATA"), root.line);
    const XmlElement *fields = metadata->child(u"FIELDS");
    if (!fields)
        fail(QStringLiteral("no FIELDS"), metadata->line);
    const Level level = readFields(*fields, metadata->child(u"PARAMS"));
    Packet packet;
    packet.meta = level.meta;
    // ROWDATA is optional: without it the packet has no rows. Every child of ROWDATA is read as a
    // row, whatever its name.
    if (const XmlElement *rowData = root.child(u"ROWDATA")) {
        packet.rows.reserve(rowData->children.size());
        for (const XmlElement &row : rowData->children)
            packet.rows.push_back(readRow(row, level));
    }
    return packet;
}

} // namespace data

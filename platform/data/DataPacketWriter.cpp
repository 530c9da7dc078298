/*
 * Turns a Packet into XML data-packet text. write() emits the fixed header, then writeFields and
 * writeParams for the metadata, then writeRows for the row data. All of them append into one Out
 * buffer, which escapes attribute values as they go. Nested fields recurse: a FIELD holds its
 * child metadata, and a row holds its child rows under an element named after the field. Out keeps
 * the text as a QString and turns it into Windows-1252 bytes only at the end, relying on escape()
 * to have replaced every character that encoding lacks with a numeric reference.
 */
#include "platform/data/DataPacketWriter.h"

#include "platform/data/PacketCodec.h"
#include "platform/text/Win1252.h"

namespace data {

namespace {

// Whether Windows-1252 has a byte for the character.
bool inWin1252(char32_t c)
{
    // ASCII and the 0xA0–0xFF block have the same code points in Windows-1252 as in Unicode.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    // The remaining characters that have a single byte of their own, checked by a linear scan.
    static const char16_t high[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                    0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    for (char16_t h : high) {
        if (c == h)
            return true;
    }
    return false;
}

// Builds the packet text. raw() appends markup unchanged, while attribute() and escape() append
// user values so that they stay valid XML and can be encoded.
class Out {
public:
    void raw(const char *text) { m_text += QLatin1String(text); }
    void raw(const QString &text) { m_text += text; }

    void attribute(const QString &name, const QString &value)
    {
        m_text += QLatin1Char(' ');
        m_text += name;
        m_text += QLatin1String("=\"");
        escape(value);
        m_text += QLatin1Char('"');
    }

    void escape(const QString &value)
    {
        const qsizetype n = value.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = value.at(i);
            switch (c.unicode()) {
            case '&': m_text += QLatin1String("&amp;"); continue;
            case '<': m_text += QLatin1String("&lt;"); continue;
            case '>': m_text += QLatin1String("&gt;"); continue;
            case '"': m_text += QLatin1String("&quot;"); continue;
            case '\'': m_text += QLatin1String("&apos;"); continue;
            default: break;
            }
            char32_t code = c.unicode();
            // A valid surrogate pair is combined into one code point and both halves are consumed.
            // Such a code point is never in Windows-1252, so it becomes one reference rather than
            // two.
            if (c.isHighSurrogate() && i + 1 < n && value.at(i + 1).isLowSurrogate())
                code = QChar::surrogateToUcs4(c, value.at(++i));
            // Control characters and backslash get three-digit references: tab (9) becomes
            // "&#009;" and backslash (92) becomes "&#092;". Other characters outside Windows-1252
            // get unpadded references, so U+4E2D becomes "&#20013;".
            if (code < 32 || code == '\\')
                m_text += QStringLiteral("&#%1;").arg(uint(code), 3, 10, QLatin1Char('0'));
            else if (!inWin1252(code))
                m_text += QStringLiteral("&#%1;").arg(uint(code));
            else
                m_text += c;
        }
    }

    // Every character left unescaped is in Windows-1252, so this conversion loses nothing.
    QByteArray bytes() const { return text::encodeWin1252(m_text); }

private:
    QString m_text;
};

// Declared ahead of its definition because writeField recurses into writeFields for nested
// metadata.
void writeFields(Out &out, const PacketMeta &meta);

} // namespace

// Letters of any script, digits, '_', '.' and '-' are kept, and anything else becomes '_'. An
// empty name, or one starting with a digit, '.' or '-', gets a '_' prefix: "Order No" →
// "Order_No", "1st" → "_1st", "" → "_".
QString DataPacketWriter::attributeName(const QString &fieldName)
{
    QString name = fieldName;
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    if (name.isEmpty() || name.at(0).isDigit() || name.at(0) == QLatin1Char('.') || name.at(0) == QLatin1Char('-'))
        name.prepend(QLatin1Char('_'));
    return name;
}

namespace {

void writeParams(Out &out, const PacketMeta &meta)
{
    out.raw("<PARAMS");
    // CHANGE_LOG is left out when empty; otherwise its numbers are joined by single blanks, so {1,
    // 0, 4} becomes "1 0 4".
    if (!meta.changeLog.empty()) {
        QStringList parts;
        for (int n : meta.changeLog)
            parts << QString::number(n);
        out.attribute(QStringLiteral("CHANGE_LOG"), parts.join(QLatin1Char(' ')));
    }
    for (const auto &[name, value] : meta.params)
        out.attribute(name, value);
    out.raw("/>");
}

void writeField(Out &out, const FieldDef &def, const PacketMeta *nested)
{
    const PacketCodec::TypeSpelling spelling = PacketCodec::spell(def);
    out.raw("<FIELD");
    const QString attrName = DataPacketWriter::attributeName(def.name);
    out.attribute(QStringLiteral("attrname"), attrName);
    // fieldname is written only when attributeName changed the name, so that a reader can recover
    // the real one.
    if (attrName != def.name)
        out.attribute(QStringLiteral("fieldname"), def.name);
    out.attribute(QStringLiteral("fieldtype"), spelling.fieldType);
    if (def.readOnly)
        out.attribute(QStringLiteral("readonly"), QStringLiteral("true"));
    if (def.required)
        out.attribute(QStringLiteral("required"), QStringLiteral("true"));
    if (!spelling.subtype.isEmpty())
        out.attribute(QStringLiteral("SUBTYPE"), spelling.subtype);
    if (def.type == FieldType::Bcd || def.type == FieldType::FmtBcd)
        out.attribute(QStringLiteral("DECIMALS"), QString::number(def.scale));
    if (const int width = PacketCodec::width(def); width > 0)
        out.attribute(QStringLiteral("WIDTH"), QString::number(width));
    // Without nested metadata the FIELD is self-closing; with it, the child FIELDS and PARAMS go
    // inside.
    if (!nested) {
        out.raw("/>");
        return;
    }
    out.raw(">");
    writeFields(out, *nested);
    writeParams(out, *nested);
    out.raw("</FIELD>");
}

void writeFields(Out &out, const PacketMeta &meta)
{
    out.raw("<FIELDS>");
    std::size_t nestedIndex = 0;
    for (const FieldDef &def : meta.fields) {
        // meta.nested is consumed in order, one entry per Nested field. A Nested field beyond its
        // size is written without children.
        const bool isNested = def.type == FieldType::Nested && nestedIndex < meta.nested.size();
        writeField(out, def, isNested ? &meta.nested[nestedIndex++] : nullptr);
    }
    out.raw("</FIELDS>");
}

void writeRows(Out &out, const PacketMeta &meta, const std::vector<PacketRow> &rows, const QString &element)
{
    for (const PacketRow &row : rows) {
        out.raw(QLatin1Char('<') + element);
        // RowState 0 is left out. NULL values and Nested fields are also left out of the
        // attributes, since a missing attribute reads back as NULL.
        if (row.rowState != 0)
            out.attribute(QStringLiteral("RowState"), QString::number(row.rowState));
        for (std::size_t f = 0; f < meta.fields.size() && f < row.values.size(); ++f) {
            if (!row.values[f].isNull() && meta.fields[f].type != FieldType::Nested)
                out.attribute(DataPacketWriter::attributeName(meta.fields[f].name),
                              PacketCodec::format(meta.fields[f], row.values[f]));
        }
        bool hasNested = false;
        for (const auto &children : row.nested)
            hasNested |= !children.empty();
        if (!hasNested) {
            out.raw("/>");
            continue;
        }
        out.raw(">");
        // k counts the Nested fields in field order and indexes both row.nested and meta.nested.
        // The child rows of a field named Items are written as <Items><ROWItems .../></Items>.
        std::size_t k = 0;
        for (const FieldDef &def : meta.fields) {
            if (def.type != FieldType::Nested || k >= row.nested.size() || k >= meta.nested.size())
                continue;
            if (!row.nested[k].empty()) {
                const QString name = DataPacketWriter::attributeName(def.name);
                out.raw(QLatin1Char('<') + name + QLatin1Char('>'));
                writeRows(out, meta.nested[k], row.nested[k], QStringLiteral("ROW") + name);
                out.raw(QStringLiteral("</") + name + QLatin1Char('>'));
            }
            ++k;
        }
        out.raw(QStringLiteral("</") + element + QLatin1Char('>'));
    }
}

} // namespace

QByteArray DataPacketWriter::write(const Packet &packet)
{
    Out out;
    out.raw("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>");
    writeFields(out, packet.meta);
    writeParams(out, packet.meta);
    out.raw("</METADATA><ROWDATA>");
    // Top-level rows use the element name ROW; each nested level uses ROW plus the field's
    // attribute name.
    writeRows(out, packet.meta, packet.rows, QStringLiteral("ROW"));
    out.raw("</ROWDATA></DATAPACKET>");
    return out.bytes();
}

} // namespace data

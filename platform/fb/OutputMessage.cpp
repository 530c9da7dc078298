/*
 * Decodes one result row at a time from the message buffer the engine fills. The constructor reads
 * the engine's metadata once. For each column it records a private Field (where the value and its
 * null flag sit, the byte length, the scale, how text is encoded) and a public Column description.
 * The buffer and one Value per column are sized at that point. decode() then walks the Fields in
 * column order and refills those same Values in place. It reads BLOBs through the attachment and
 * transaction it is given.
 */
#include "platform/fb/OutputMessage.h"

#include "platform/fb/Blob.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Status.h"
#include "platform/fb/Win1252.h"

#include <algorithm>
#include <cstring>

namespace fb {

namespace {

// Character set ids as the metadata reports them; any other id is decoded as Windows-1252 in
// describe().
constexpr unsigned charSetOctets = 1;
constexpr unsigned charSetUnicodeFss = 3;
constexpr unsigned charSetUtf8 = 4;
// ISC dates count days from 17 November 1858.
constexpr qint64 julianDayOfIscZero = 2400001;

// Copies the bytes out instead of casting the pointer, so no alignment or aliasing rule is assumed
// about the buffer.
template <typename T> T read(const unsigned char *at)
{
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Dates before the zero day give negative counts and still map, e.g. days -1 gives Julian day
// 2400000.
QDate toDate(ISC_DATE days)
{
    return QDate::fromJulianDay(julianDayOfIscZero + days);
}

// ISC times count tenths of milliseconds; QTime keeps milliseconds.
QTime toTime(ISC_TIME units)
{
    // The integer division drops the last digit: 123456 units become 12345 ms.
    return QTime::fromMSecsSinceStartOfDay(int(units / 10));
}

// Timestamps carry no zone: they are read as local time, except a wall-clock
// time the local zone skips (a daylight-saving gap), which local time would
// move; that one is kept as it is stored, in UTC.
QDateTime toDateTime(const QDate &date, const QTime &time)
{
    QDateTime local(date, time);
    if (local.isValid() && local.time() == time && local.date() == date)
        return local;
    return QDateTime(date, time, Qt::UTC);
}

QString decodeName(const char *name)
{
    return QString::fromUtf8(name);
}

} // namespace

// Each column is described in index order, so m_fields, m_columns and m_values line up by column
// index.
OutputMessage::OutputMessage(Firebird::IMessageMetadata *metadata) : m_metadata(metadata)
{
    if (!m_metadata)
        return;
    // Paired with the release() in the destructor.
    m_metadata->addRef();
    Status status;
    const unsigned count = m_metadata->getCount(status.get());
    const unsigned length = m_metadata->getMessageLength(status.get());
    // Both calls share one status, checked once after them.
    status.check(QStringLiteral("describe columns"));
    // Rounds up to whole 8-byte elements: a 13-byte message takes 2 elements, 16 bytes.
    m_buffer.assign((length + 7) / 8, 0);
    m_values.resize(count);
    for (unsigned i = 0; i < count; ++i)
        describe(i);
}

OutputMessage::~OutputMessage()
{
    if (m_metadata)
        m_metadata->release();
}

void OutputMessage::describe(unsigned index)
{
    using T = Column::Type;
    Status status;
    Firebird::IMessageMetadata *m = m_metadata;
    const unsigned sqlType = m->getType(status.get(), index);
    const unsigned charSet = m->getCharSet(status.get(), index);
    // The scale is negated, so a NUMERIC(9,2) column reporting -2 is kept as 2; subtype 1 marks a
    // text BLOB.
    Field f{Kind::Null, Text::Win1252, m->getOffset(status.get(), index), m->getNullOffset(status.get(), index),
            m->getLength(status.get(), index), -m->getScale(status.get(), index), m->getSubType(status.get(), index) == 1};
    Column c;
    c.name = decodeName(m->getField(status.get(), index));
    c.alias = decodeName(m->getAlias(status.get(), index));
    c.relation = decodeName(m->getRelation(status.get(), index));
    c.nullable = m->isNullable(status.get(), index);
    c.charSet = int(charSet);
    c.length = int(f.length);
    // One check covers every getter above.
    status.check(QStringLiteral("describe columns"));
    if (charSet == charSetOctets)
        f.text = Text::Bytes;
    else if (charSet == charSetUtf8 || charSet == charSetUnicodeFss)
        f.text = Text::Utf8;
    // Any integer width with a positive scale is described as Numeric; the column keeps the scale
    // before it is clamped below.
    const auto integer = [&](Kind kind, T plain) {
        f.kind = kind;
        c.type = f.scale > 0 ? T::Numeric : plain;
        c.scale = f.scale;
    };
    switch (sqlType) {
    case SQL_SHORT: integer(Kind::Int16, T::SmallInt); break;
    case SQL_LONG: integer(Kind::Int32, T::Integer); break;
    case SQL_INT64: integer(Kind::Int64, T::BigInt); break;
    case SQL_FLOAT: f.kind = Kind::Float; c.type = T::Float; break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: f.kind = Kind::Double; c.type = T::Double; break;
    case SQL_TYPE_DATE: f.kind = Kind::Date; c.type = T::Date; break;
    case SQL_TYPE_TIME: f.kind = Kind::Time; c.type = T::Time; break;
    case SQL_TIMESTAMP: f.kind = Kind::Timestamp; c.type = T::Timestamp; break;
    case SQL_TEXT: f.kind = Kind::Text; c.type = T::Char; break;
    case SQL_VARYING: f.kind = Kind::Varying; c.type = T::VarChar; break;
    case SQL_BLOB: f.kind = Kind::Blob; c.type = f.textBlob ? T::TextBlob : T::BinaryBlob; break;
    case SQL_BOOLEAN: f.kind = Kind::Boolean; c.type = T::Boolean; break;
    // The kind stays Null, so decode() gives this column no value but null.
    case SQL_NULL: break;
    default:
        throw Exception(QStringLiteral("Column %1 has a type this program cannot read (%2).")
                            .arg(c.alias).arg(sqlType),
                        QStringLiteral("describe columns"));
    }
    // The reported length is in bytes; dividing by the widest character gives characters, e.g.
    // VARCHAR(10) in UTF8 reports 40 and becomes 10, in UNICODE_FSS 30 becomes 10.
    if (c.type == T::Char || c.type == T::VarChar)
        c.length /= f.text == Text::Utf8 ? (charSet == charSetUtf8 ? 4 : 3) : 1;
    // Clamped so that decode() reads a negative scale as a plain integer.
    f.scale = std::max(f.scale, 0);
    m_fields.push_back(f);
    m_columns.push_back(c);
}

// Win1252 and Bytes write into the Value's existing buffers, so a Value reused from row to row
// keeps its capacity.
void OutputMessage::decodeText(Value &value, Text text, const char *data, unsigned length)
{
    switch (text) {
    case Text::Win1252:
        Win1252::decodeInto(data, length, value.stringSlot());
        break;
    case Text::Utf8:
        value.assign(QString::fromUtf8(data, length));
        break;
    case Text::Bytes: {
        QByteArray &bytes = value.bytesSlot();
        bytes.resize(length);
        std::memcpy(bytes.data(), data, length);
        break;
    }
    }
}

// The buffer must hold a row the engine has just fetched with this metadata.
void OutputMessage::decode(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction)
{
    const unsigned char *base = buffer();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields[i];
        Value &v = m_values[i];
        const unsigned char *at = base + f.offset;
        // The null flag is a short at its own offset; any nonzero value means null.
        if (read<short>(base + f.nullOffset) != 0 || f.kind == Kind::Null) {
            v.assign(std::monostate());
            continue;
        }
        // The raw integer and the scale go to text::Decimal unchanged; the scaling is left to it.
        const auto integer = [&](std::int64_t n) {
            if (f.scale > 0)
                v.assign(text::Decimal(n, f.scale));
            else
                v.assign(n);
        };
        switch (f.kind) {
        case Kind::Int16: integer(read<std::int16_t>(at)); break;
        case Kind::Int32: integer(read<std::int32_t>(at)); break;
        case Kind::Int64: integer(read<std::int64_t>(at)); break;
        case Kind::Float: v.assign(double(read<float>(at))); break;
        case Kind::Double: v.assign(read<double>(at)); break;
        case Kind::Date: v.assign(toDate(read<ISC_DATE>(at))); break;
        case Kind::Time: v.assign(toTime(read<ISC_TIME>(at))); break;
        case Kind::Timestamp: {
            const auto ts = read<ISC_TIMESTAMP>(at);
            v.assign(toDateTime(toDate(ts.timestamp_date), toTime(ts.timestamp_time)));
            break;
        }
        // CHAR is decoded over its whole declared byte length, padding included.
        case Kind::Text: decodeText(v, f.text, reinterpret_cast<const char *>(at), f.length); break;
        case Kind::Varying:
            // VARCHAR starts with a 2-byte length; the text follows it.
            decodeText(v, f.text, reinterpret_cast<const char *>(at) + 2, read<std::uint16_t>(at));
            break;
        case Kind::Blob: {
            // The row holds only the BLOB's id, so its contents are fetched here, once per row.
            const QByteArray data = Blob::read(attachment, transaction, read<ISC_QUAD>(at));
            if (f.textBlob)
                decodeText(v, f.text, data.constData(), unsigned(data.size()));
            else
                v.assign(data);
            break;
        }
        case Kind::Boolean: v.assign(read<FB_BOOLEAN>(at) != 0); break;
        case Kind::Null: break;
        }
    }
}

} // namespace fb

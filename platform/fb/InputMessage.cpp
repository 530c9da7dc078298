/*
 * Turns a statement's parameter values into the message buffer that execution reads. The
 * constructor reads each parameter's described type, and set stores values. bind then asks slotFor
 * for each value's slot (type, length, character set, scale), calls rebuild only if some slot
 * changed, and has write copy each value into its place. m_text carries encoded text from slotFor
 * to write, so both run in that order inside bind.
 */
#include "platform/fb/InputMessage.h"

#include "platform/fb/Blob.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Status.h"
#include "platform/fb/Win1252.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace fb {

namespace {

constexpr unsigned charSetNone = 0;
constexpr unsigned charSetOctets = 1;
constexpr unsigned charSetUnicodeFss = 3;
constexpr unsigned charSetUtf8 = 4;
constexpr unsigned maxVarChar = 32765;
// Subtracted from a QDate's Julian day to give an ISC_DATE, so a date on this Julian day becomes
// 0.
constexpr qint64 julianDayOfIscZero = 2400001;

bool isText(unsigned type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

template <typename T> void put(unsigned char *at, const T &v)
{
    std::memcpy(at, &v, sizeof v);
}

ISC_DATE toIscDate(const QDate &d)
{
    return ISC_DATE(d.toJulianDay() - julianDayOfIscZero);
}

ISC_TIME toIscTime(const QTime &t)
{
    // Milliseconds times 10 gives the ISC_TIME units: 12:00:00 is 43,200,000 ms and becomes
    // 432,000,000.
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

bool fitsInt64(const text::Decimal &d)
{
    // mantissa() throwing std::overflow_error is taken as the value needing more than 64 bits; any
    // other exception passes through.
    try {
        (void)d.mantissa();
        return true;
    } catch (const std::overflow_error &) {
        return false;
    }
}

const QString bindContext = QStringLiteral("bind parameters");

} // namespace

InputMessage::InputMessage(Firebird::IMessageMetadata *described) : m_described(described)
{
    if (!m_described)
        return;
    m_described->addRef();
    Status status;
    const unsigned count = m_described->getCount(status.get());
    status.check(QStringLiteral("describe parameters"));
    for (unsigned i = 0; i < count; ++i) {
        Slot s;
        s.type = m_described->getType(status.get(), i);
        s.subType = m_described->getSubType(status.get(), i);
        s.length = m_described->getLength(status.get(), i);
        s.charSet = m_described->getCharSet(status.get(), i);
        s.scale = m_described->getScale(status.get(), i);
        status.check(QStringLiteral("describe parameters"));
        m_describedSlots.push_back(s);
    }
    // m_slots starts as the described layout; the first bind replaces every slot its values need
    // sent differently.
    m_slots = m_describedSlots;
    m_values.resize(count);
    m_text.resize(count);
    // m_current holds its own reference, apart from m_described, because rebuild releases
    // m_current while m_described stays.
    m_current = m_described;
    m_current->addRef();
    // Builds the buffer at once, so buffer() is usable right after construction.
    rebuild();
}

InputMessage::~InputMessage()
{
    if (m_current)
        m_current->release();
    if (m_described)
        m_described->release();
}

void InputMessage::set(int index, const Value &value)
{
    if (index < 0 || index >= count())
        throw std::out_of_range("parameter " + std::to_string(index) + " out of range (the statement has "
                                + std::to_string(count()) + ")");
    m_values[std::size_t(index)] = value;
}

QByteArray InputMessage::encodeText(const Value &value, unsigned charSet) const
{
    // Bytes pass through whatever the character set. Other kinds go through toString, then UTF-8
    // for UTF8 or UNICODE_FSS and Windows-1252 otherwise.
    if (value.kind() == Value::Kind::Bytes)
        return std::get<QByteArray>(value.variant());
    const QString text = value.toString();
    return charSet == charSetUtf8 || charSet == charSetUnicodeFss ? text.toUtf8() : Win1252::encode(text);
}

// The type value `index` is sent as. Text is encoded here too, since its
// length decides the slot.
InputMessage::Slot InputMessage::slotFor(std::size_t index, const Value &value)
{
    const Slot &described = m_describedSlots[index];
    const Slot &current = m_slots[index];
    Slot s;
    // A null keeps the slot the parameter last had, so nulls never force a rebuild.
    if (value.isNull())
        return current;
    // BLOB parameters keep their described slot; the text encoded here is stored as a blob by
    // write.
    if (described.type == SQL_BLOB) {
        m_text[index] = encodeText(value, described.charSet);
        return described;
    }
    switch (value.kind()) {
    case Value::Kind::Int64: s.type = SQL_INT64; s.length = 8; return s;
    case Value::Kind::Decimal: {
        // Beyond 64 bits a Decimal goes as text, for the engine to convert.
        const auto &d = std::get<text::Decimal>(value.variant());
        // Leaves the switch to be sent as VARCHAR text.
        if (!fitsInt64(d))
            break;
        s.type = SQL_INT64;
        s.length = 8;
        // Negated: a Decimal with scale() 2 goes with SQL scale -2, its mantissa counting
        // hundredths.
        s.scale = -d.scale();
        return s;
    }
    case Value::Kind::Double: s.type = SQL_DOUBLE; s.length = 8; return s;
    case Value::Kind::Date: s.type = SQL_TYPE_DATE; s.length = 4; return s;
    case Value::Kind::Time: s.type = SQL_TYPE_TIME; s.length = 4; return s;
    case Value::Kind::DateTime: s.type = SQL_TIMESTAMP; s.length = 8; return s;
    case Value::Kind::Bool: s.type = SQL_BOOLEAN; s.length = 1; return s;
    default: break;
    }
    // Text (and bytes) keep the parameter's character set when it is text;
    // otherwise they go as NONE (bytes as OCTETS) for the engine to convert.
    s.type = SQL_VARYING;
    // For example, a string bound to an INTEGER parameter goes as VARCHAR in NONE, and bytes bound
    // to it go in OCTETS.
    s.charSet = isText(described.type) ? described.charSet
                : value.kind() == Value::Kind::Bytes ? charSetOctets : charSetNone;
    m_text[index] = encodeText(value, s.charSet);
    const auto need = unsigned(m_text[index].size());
    // The check comes before any slot or layout changes, so a too-long text leaves them as they
    // were.
    if (need > maxVarChar)
        throw Exception(QStringLiteral("A text of %1 bytes is too long for parameter %2.").arg(need).arg(index),
                        bindContext);
    // Reuse the current room when it fits; else grow by doubling, so rows of
    // varying lengths settle on one layout quickly.
    unsigned room = isText(described.type) ? described.length : 0;
    if (current.type == SQL_VARYING && current.charSet == s.charSet)
        room = std::max(room, current.length);
    // A VARCHAR(10) parameter given 25 bytes gets min(max(25, 20), 32765) = 25. A later 30-byte
    // row grows it to 50, and rows of up to 50 bytes then reuse it.
    if (need > room)
        room = std::min(std::max(need, room * 2), maxVarChar);
    // An empty text with no room still gets length 1.
    s.length = std::max(room, 1u);
    return s;
}

void InputMessage::rebuild()
{
    Status status;
    Firebird::IMetadataBuilder *builder = m_described->getBuilder(status.get());
    status.check(bindContext);
    for (unsigned i = 0; i < m_slots.size(); ++i) {
        const Slot &s = m_slots[i];
        builder->setType(status.get(), i, s.type);
        builder->setSubType(status.get(), i, s.subType);
        builder->setLength(status.get(), i, s.length);
        builder->setCharSet(status.get(), i, s.charSet);
        builder->setScale(status.get(), i, s.scale);
    }
    // After a failed setter, getMetadata is skipped, and the builder is still released before
    // check throws.
    Firebird::IMessageMetadata *built = status.failed() ? nullptr : builder->getMetadata(status.get());
    builder->release();
    status.check(bindContext);
    // The old layout is released only after the new one is built, so a failed rebuild leaves
    // m_current and the buffer unchanged.
    m_current->release();
    m_current = built;
    m_places.resize(m_slots.size());
    for (unsigned i = 0; i < m_slots.size(); ++i) {
        m_places[i].offset = m_current->getOffset(status.get(), i);
        m_places[i].nullOffset = m_current->getNullOffset(status.get(), i);
    }
    const unsigned length = m_current->getMessageLength(status.get());
    status.check(bindContext);
    // Rounded up to whole 64-bit words, zero-filled: a 13-byte message gets two words, 16 bytes.
    m_buffer.assign((length + 7) / 8, 0);
}

Firebird::IMessageMetadata *InputMessage::bind(Firebird::IAttachment *attachment,
                                               Firebird::ITransaction *transaction)
{
    if (!m_described)
        return nullptr;
    bool changed = false;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const Slot s = slotFor(i, m_values[i]);
        if (!(s == m_slots[i])) {
            m_slots[i] = s;
            changed = true;
        }
    }
    // All slots are compared first and the layout is rebuilt at most once per bind.
    if (changed)
        rebuild();
    // Written only after any rebuild, since m_places holds offsets of the current layout.
    for (std::size_t i = 0; i < m_values.size(); ++i)
        write(i, attachment, transaction);
    return m_current;
}

void InputMessage::write(std::size_t index, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction)
{
    const Value &v = m_values[index];
    unsigned char *base = buffer();
    unsigned char *at = base + m_places[index].offset;
    // Written for every value, -1 for null and 0 otherwise, so a reused buffer keeps no stale
    // flag.
    put<short>(base + m_places[index].nullOffset, v.isNull() ? -1 : 0);
    if (v.isNull())
        return;
    switch (m_slots[index].type) {
    case SQL_INT64:
        // A Decimal writes its mantissa, matching the scale slotFor chose; other kinds convert
        // through toInt64.
        put<std::int64_t>(at, v.kind() == Value::Kind::Decimal ? std::get<text::Decimal>(v.variant()).mantissa()
                                                               : v.toInt64());
        break;
    case SQL_DOUBLE: put<double>(at, v.toDouble()); break;
    case SQL_TYPE_DATE: put<ISC_DATE>(at, toIscDate(v.toDate())); break;
    case SQL_TYPE_TIME: put<ISC_TIME>(at, toIscTime(v.toTime())); break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = v.toDateTime();
        put<ISC_TIMESTAMP>(at, ISC_TIMESTAMP{toIscDate(dt.date()), toIscTime(dt.time())});
        break;
    }
    case SQL_BOOLEAN: put<FB_BOOLEAN>(at, v.toBool() ? FB_TRUE : FB_FALSE); break;
    case SQL_VARYING: {
        const QByteArray &text = m_text[index];
        // A two-byte length, then the bytes; slotFor already kept the text within the slot's room.
        put<std::uint16_t>(at, std::uint16_t(text.size()));
        std::memcpy(at + 2, text.constData(), std::size_t(text.size()));
        break;
    }
    // Creates the blob in `transaction` from the encoded text and stores its id in the slot.
    case SQL_BLOB: put<ISC_QUAD>(at, Blob::write(attachment, transaction, m_text[index])); break;
    default:
        throw std::logic_error("unexpected parameter slot type");
    }
}

} // namespace fb

/*
 * Reads and writes one column of a DataSet's active record. Getters fetch the value through the
 * dataset and convert it to the requested C++ type. setValue runs each incoming value through
 * convertValue into the alternative the field's FieldType stores, then through checkRange, and
 * only then hands it to the dataset. Field holds just a dataset pointer and an index, so every
 * call looks the definition and value up afresh, and definition setters take effect on the next
 * read or write. Failures surface as DatabaseError naming the field's display name, except
 * unparseable date and time texts, which keep their ConversionError.
 */
#include "platform/data/Field.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FieldText.h"
#include "platform/text/Conversion.h"
#include "platform/text/Win1252.h"

#include <limits>
#include <stdexcept>

namespace data {

using Kind = fb::Value::Kind;

namespace {

// Inclusive bounds of an integer type's storage, used only when the definition sets no range of
// its own.
struct IntRange {
    std::int64_t low;
    std::int64_t high;
};

// Types outside this list, floats and decimals among them, get nullopt, so only an explicit
// minValue or maxValue can limit them.
std::optional<IntRange> typeRange(FieldType type)
{
    switch (type) {
    case FieldType::ShortInt: return IntRange{-128, 127};
    case FieldType::Byte: return IntRange{0, 255};
    case FieldType::SmallInt: return IntRange{-32768, 32767};
    case FieldType::Word: return IntRange{0, 65535};
    case FieldType::Integer:
    case FieldType::AutoInc: return IntRange{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    // The uint32 maximum fits in int64, so LongWord's upper bound is held without overflow.
    case FieldType::LongWord: return IntRange{0, std::numeric_limits<std::uint32_t>::max()};
    default: return std::nullopt;
    }
}

// Only String, FixedChar and WideString with a positive size are cut; memos and a size of 0 keep
// any length. For example, size 5 and "ABCDEFG" give "ABCDE".
QString cut(const QString &text, const FieldDef &def)
{
    const bool sized = def.type == FieldType::String || def.type == FieldType::FixedChar
        || def.type == FieldType::WideString;
    return sized && def.size > 0 && text.size() > def.size ? text.left(def.size) : text;
}

} // namespace

Field::Field(DataSet &dataSet, int index)
    : m_dataSet(&dataSet)
    , m_index(index)
{
}

const FieldDef &Field::def() const { return m_dataSet->fieldDefs()[std::size_t(m_index)]; }

// The definition is edited in place rather than copied, so the dataset and every Field on this
// index see the change.
FieldDef &Field::mutableDef() { return m_dataSet->m_defs[std::size_t(m_index)]; }

// Both bounds become set, so checkRange stops falling back to the type's storage range for this
// field.
void Field::setRange(const fb::Value &min, const fb::Value &max)
{
    mutableDef().minValue = min;
    mutableDef().maxValue = max;
}

bool Field::isNull() const { return value().isNull(); }

const fb::Value &Field::value() const { return m_dataSet->activeValue(m_index); }

QString Field::asString() const { return FieldText::plain(value()); }

std::int64_t Field::asInteger() const
{
    // A Decimal or Double is rounded half to even through asDecimal, so 2,5 gives 2 and 3,5 gives
    // 4. Any logic_error from another kind's toInt64 becomes the invalid-integer error.
    const fb::Value &v = value();
    // Fractional numbers round half to even, as the product's platform reads them.
    if (v.kind() == Kind::Decimal || v.kind() == Kind::Double)
        return asDecimal().rescaled(0, text::Rounding::HalfEven).mantissa();
    try {
        return v.toInt64();
    } catch (const std::logic_error &) {
        throw DatabaseError(errors::invalidInteger(FieldText::plain(v), displayName()));
    }
}

text::Decimal Field::asDecimal() const
{
    const fb::Value &v = value();
    // Text tries BrazilianFormat::parseDecimal and then Decimal::parse through parseNumber; a text
    // neither accepts raises invalid-float.
    if (v.kind() == Kind::String) {
        if (auto parsed = FieldText::parseNumber(*std::get_if<QString>(&v.variant())))
            return *parsed;
        throw DatabaseError(errors::invalidFloat(FieldText::plain(v), displayName()));
    }
    try {
        return v.toDecimal();
    } catch (const std::logic_error &) {
        throw DatabaseError(errors::invalidFloat(FieldText::plain(v), displayName()));
    }
}

double Field::asFloat() const
{
    const fb::Value &v = value();
    // Text goes through asDecimal so it is parsed by the same rules, then turned into a double.
    if (v.kind() == Kind::String)
        return asDecimal().toDouble();
    try {
        return v.toDouble();
    } catch (const std::logic_error &) {
        throw DatabaseError(errors::invalidFloat(FieldText::plain(v), displayName()));
    }
}

// Dates, times, datetimes and booleans reuse convertValue with a retyped copy of the definition,
// so reading follows the same rules as writing; for example, the text "sim" read asBoolean gives
// true.
QDate Field::asDate() const { return convertTo(FieldType::Date).toDate(); }

QTime Field::asTime() const { return convertTo(FieldType::Time).toTime(); }

QDateTime Field::asDateTime() const { return convertTo(FieldType::DateTime).toDateTime(); }

bool Field::asBoolean() const { return convertTo(FieldType::Boolean).toBool(); }

QByteArray Field::asBytes() const
{
    const fb::Value &v = value();
    // Bytes come back as stored; any other value is its plain text encoded as Windows-1252.
    if (v.kind() == Kind::Bytes)
        return *std::get_if<QByteArray>(&v.variant());
    return text::encodeWin1252(FieldText::plain(v));
}

QString Field::displayText() const { return displayTextOf(value()); }

QString Field::displayTextOf(const fb::Value &v) const
{
    return FieldText::display(def().type, v, def().displayFormat);
}

void Field::setValue(const fb::Value &v)
{
    // Conversion comes before the range check, so the text "300" is compared as the integer 300.
    // setActiveValue is reached only when both pass, so a throw leaves the stored value unchanged.
    fb::Value converted = convert(v);
    checkRange(converted);
    m_dataSet->setActiveValue(m_index, std::move(converted));
}

void Field::setAsString(const QString &v) { setValue(fb::Value(v)); }

// Skips convert and checkRange, so NULL is stored whatever the type or range.
void Field::clear() { m_dataSet->setActiveValue(m_index, fb::Value()); }

fb::Value Field::oldValue() const { return m_dataSet->activeOldValue(m_index); }

fb::Value Field::convertTo(FieldType type) const
{
    // This is a copy, so retyping it leaves the dataset's definition untouched, while size and
    // scale travel along with it.
    FieldDef target = def();
    target.type = type;
    return convertValue(target, value());
}

fb::Value Field::convert(const fb::Value &v) const { return convertValue(def(), v); }

fb::Value Field::convertValue(const FieldDef &d, const fb::Value &v)
{
    // NULL passes through for every type before any other check.
    if (v.isNull())
        return {};
    const bool fromText = v.kind() == Kind::String;
    const QString textValue = fromText ? *std::get_if<QString>(&v.variant()) : QString();
    // An empty text clears every non-text field, as typing nothing in a grid does.
    if (fromText && !isTextType(d.type) && d.type != FieldType::Blob && textValue.trimmed().isEmpty())
        return {};
    // Computed once for the error texts of every branch below.
    const QString name = d.displayName();
    try {
        switch (d.type) {
        case FieldType::String:
        case FieldType::FixedChar:
        case FieldType::WideString:
        case FieldType::Memo:
        case FieldType::WideMemo:
            // Non-text values are first rendered by FieldText::plain, so a Double 12.5 written to
            // a String field is stored as "12,5" before the cut.
            return cut(fromText ? textValue : FieldText::plain(v), d);
        case FieldType::Blob:
            // Blobs keep raw bytes; anything else is stored as its plain text in Windows-1252. An
            // empty text is kept rather than cleared, because the blank check above excludes Blob.
            return v.kind() == Kind::Bytes ? v : fb::Value(text::encodeWin1252(FieldText::plain(v)));
        case FieldType::Boolean:
            return toBoolean(v, name);
        case FieldType::Float:
        case FieldType::Currency:
            // Float and Currency both store a double; text is parsed as a Decimal first and then
            // converted.
            if (fromText) {
                auto parsed = FieldText::parseNumber(textValue);
                if (!parsed)
                    throw DatabaseError(errors::invalidFloat(textValue, name));
                return parsed->toDouble();
            }
            return v.toDouble();
        case FieldType::Bcd:
        case FieldType::FmtBcd:
            return toDecimal(v, d);
        case FieldType::Date:
            return toDate(v);
        case FieldType::Time:
            return toTime(v);
        case FieldType::DateTime:
        case FieldType::TimeStamp:
            return toDateTime(v);
        case FieldType::Nested:
            return {};
        default:
            // Every type not listed, the integer kinds included, goes to toInteger. A type's width
            // is enforced afterwards by checkRange, not here.
            return toInteger(v, name);
        }
    } catch (const text::ConversionError &) {
        throw; // already the conversion's own text ("'x' não é uma data válida")
    } catch (const std::logic_error &) {
        // Any other logic_error from fb::Value's conversions becomes a type mismatch naming the
        // field, the target type and the offending value.
        throw DatabaseError(errors::typeMismatch(name, fieldTypeName(d.type), FieldText::plain(v)));
    }
}

fb::Value Field::toInteger(const fb::Value &v, const QString &name)
{
    // An Int64 passes unchanged, even 300 for a Byte field; checkRange rejects it later.
    if (v.kind() == Kind::Int64)
        return v;
    if (v.kind() == Kind::String) {
        // Only the surrounding blanks are removed. toLongLong takes no decimal separator, so
        // "12,0" and "12.0" fail, and the error quotes the untrimmed text.
        const QString t = std::get<QString>(v.variant()).trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok)
            throw DatabaseError(errors::invalidInteger(std::get<QString>(v.variant()), name));
        return std::int64_t(n);
    }
    try {
        return v.toInt64();
    } catch (const std::logic_error &) {
        throw DatabaseError(errors::invalidInteger(FieldText::plain(v), name));
    }
}

fb::Value Field::toBoolean(const fb::Value &v, const QString &name)
{
    // Non-text values go through fb::Value::toBool.
    if (v.kind() != Kind::String)
        return v.toBool();
    const QString t = std::get<QString>(v.variant()).trimmed();
    // Spellings are compared case-insensitively after trimming, so " SIM " is true. A text in
    // neither list raises invalid-boolean.
    for (const char *yes : {"true", "t", "s", "sim", "yes", "y", "1"}) {
        if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char *no : {"false", "f", "n", "nao", "não", "no", "0"}) {
        // fromUtf8 is used here because one spelling has a non-ASCII letter that QLatin1String
        // would misread.
        if (t.compare(QString::fromUtf8(no), Qt::CaseInsensitive) == 0)
            return false;
    }
    throw DatabaseError(errors::invalidBoolean(t, name));
}

fb::Value Field::toDecimal(const fb::Value &v, const FieldDef &d)
{
    text::Decimal value;
    if (v.kind() == Kind::String) {
        auto parsed = FieldText::parseNumber(std::get<QString>(v.variant()));
        if (!parsed)
            throw DatabaseError(errors::invalidFloat(std::get<QString>(v.variant()), d.displayName()));
        value = *parsed;
    } else if (v.kind() == Kind::Double) {
        // A double becomes a Decimal at the column's scale, or at 4 places when the definition
        // sets none.
        value = text::Decimal::fromDouble(v.toDouble(), d.scale > 0 ? d.scale : 4);
    } else {
        value = v.toDecimal();
    }
    // The column's scale: Firebird would round the same way when storing.
    return d.scale > 0 ? value.rescaled(d.scale) : value;
}

fb::Value Field::toDate(const fb::Value &v)
{
    // Non-text goes through fb::Value::toDate. Text must match FieldText::parseDate, and failure
    // raises ConversionError, which convertValue rethrows as it is.
    if (v.kind() != Kind::String)
        return v.toDate();
    const QString t = std::get<QString>(v.variant());
    const QDate date = FieldText::parseDate(t);
    if (!date.isValid())
        throw text::ConversionError(text::invalidDate(t));
    return date;
}

fb::Value Field::toTime(const fb::Value &v)
{
    if (v.kind() != Kind::String)
        return v.toTime();
    const QString t = std::get<QString>(v.variant());
    const QTime time = FieldText::parseTime(t);
    if (!time.isValid())
        throw text::ConversionError(text::invalidTime(t));
    return time;
}

fb::Value Field::toDateTime(const fb::Value &v)
{
    // A plain date becomes midnight of that day. Other non-text values are passed through
    // FieldText::naive, which tags them UTC and turns an invalid date or time into a null
    // datetime.
    if (v.kind() == Kind::Date)
        return FieldText::naive(v.toDate(), QTime(0, 0));
    if (v.kind() != Kind::String)
        return FieldText::naive(v.toDateTime());
    const QString t = std::get<QString>(v.variant());
    const QDateTime dt = FieldText::parseDateTime(t);
    if (!dt.isValid())
        throw text::ConversionError(text::invalidDateTime(t));
    return dt;
}

// Checks numeric fields only. An explicit minValue or maxValue replaces the type's storage range
// entirely; typeRange applies only when both are absent. For example, a Byte field with no range
// rejects 256, but with just maxValue 1000 it accepts 256 and also -5, having no lower bound.
void Field::checkRange(const fb::Value &v) const
{
    if (v.isNull())
        return;
    const FieldDef &d = def();
    const bool numeric = isIntegerType(d.type) || isFloatType(d.type) || isDecimalType(d.type);
    if (!numeric)
        return;
    std::optional<fb::Value> low = d.minValue;
    std::optional<fb::Value> high = d.maxValue;
    if (auto range = typeRange(d.type); range && !low && !high) {
        low = fb::Value(range->low);
        high = fb::Value(range->high);
    }
    if (!low && !high)
        return;
    // The value and the bounds are compared as Decimals, so integer, double and decimal values can
    // mix in one comparison.
    const text::Decimal amount = v.toDecimal();
    const bool below = low && amount < low->toDecimal();
    const bool above = high && amount > high->toDecimal();
    if (below || above) {
        // A missing bound prints as an empty text in the message.
        throw DatabaseError(errors::rangeError(FieldText::plain(v), displayName(),
                                               low ? FieldText::plain(*low) : QString(),
                                               high ? FieldText::plain(*high) : QString()));
    }
}

} // namespace data

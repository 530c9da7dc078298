/*
 * Translates field definitions and values to and from the attribute texts of the data packet. One
 * table pairs each field kind with its fieldtype and SUBTYPE spellings: spell and width give the
 * FIELD attributes when writing, and fieldFrom reverses them when reading. format and parse
 * convert single values, and the private date, time and double helpers are written so that parse
 * reads back what format emits.
 */
#include "platform/data/PacketCodec.h"

#include "platform/data/FieldText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace data {

namespace {

// One spelling row. When reading, a row with an empty subtype matches any SUBTYPE, so rows with a
// subtype must come before the plain row of the same fieldtype: FixedChar before String, AutoInc
// before Integer, Currency before Float, Memo and WideMemo before Blob.
struct TypeName {
    FieldType type;
    const char *fieldType;
    const char *subtype;
};

// Spellings, first match wins when reading; the type's first row is written.
const TypeName typeNames[] = {
    {FieldType::FixedChar, "string", "FixedChar"},
    {FieldType::String, "string", ""},
    {FieldType::WideString, "string.uni", ""},
    {FieldType::ShortInt, "i1", ""},
    {FieldType::Byte, "ui1", ""},
    {FieldType::SmallInt, "i2", ""},
    {FieldType::Word, "ui2", ""},
    {FieldType::AutoInc, "i4", "Autoinc"},
    {FieldType::Integer, "i4", ""},
    {FieldType::LongWord, "ui4", ""},
    {FieldType::LargeInt, "i8", ""},
    {FieldType::Boolean, "boolean", ""},
    {FieldType::Currency, "r8", "Money"},
    {FieldType::Float, "r8", ""},
    {FieldType::Bcd, "fixed", ""},
    {FieldType::FmtBcd, "fixedFMT", ""},
    {FieldType::Date, "date", ""},
    {FieldType::Time, "time", ""},
    {FieldType::DateTime, "dateTime", ""},
    {FieldType::TimeStamp, "SQLdateTime", ""},
    {FieldType::Memo, "bin.hex", "Text"},
    {FieldType::WideMemo, "bin.hex", "WideText"},
    {FieldType::Blob, "bin.hex", ""},
    {FieldType::Nested, "nested", ""},
};

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString dateText(const QDate &d)
{
    // Writes year, month and day with no separators, the year padded to four digits and month and
    // day to two; parseDate recognises this form by its length of eight.
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + twoDigits(d.month()) + twoDigits(d.day());
}

QString timeText(const QTime &t)
{
    // The seconds are followed directly by three-digit milliseconds with no separator, so
    // 9:05:07.042 is written "09:05:07042". parseTime accepts this because its separator before
    // the milliseconds is optional.
    return twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) + QLatin1Char(':') + twoDigits(t.second())
        + QString::number(t.msec()).rightJustified(3, QLatin1Char('0'));
}

QString doubleText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Gives the fewest digits that read back as the same double, in C notation with a point.
    QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    // "1.5e-07" is written "1.5E-7".
    const int exponent = text.mid(e + 1).toInt();
    return text.left(e) + QLatin1Char('E') + QString::number(exponent);
}

QDate parseDate(const QString &t)
{
    if (t.size() == 8)
        return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    // Texts of any other length are tried as ISO yyyy-MM-dd; an out-of-range part gives an invalid
    // date either way.
    return QDate::fromString(t, Qt::ISODate);
}

QTime parseTime(const QString &t)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,]?(\\d{1,3}))?)?$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        return {};
    // Milliseconds are padded on the right, so they read as a fraction: ".5" gives 500 and ".05"
    // gives 50.
    const int msec = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), msec);
}

std::optional<fb::Value> parseDateTime(const QString &t)
{
    const qsizetype sep = t.indexOf(QLatin1Char('T'));
    const QDate date = parseDate(sep < 0 ? t : t.left(sep));
    // Without a "T" the text is a date alone and means midnight, which matches format writing
    // midnight date-times as the date only.
    const QTime time = sep < 0 ? QTime(0, 0) : parseTime(t.mid(sep + 1));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return fb::Value(FieldText::naive(date, time));
}

} // namespace

PacketCodec::TypeSpelling PacketCodec::spell(const FieldDef &def)
{
    for (const TypeName &t : typeNames) {
        if (t.type == def.type) {
            QString subtype = QString::fromLatin1(t.subtype);
            // Blob takes its SUBTYPE from the definition, or "Binary" when it has none; fieldFrom
            // stores whatever SUBTYPE it reads into blobSubtype.
            if (def.type == FieldType::Blob)
                subtype = def.blobSubtype.isEmpty() ? QStringLiteral("Binary") : def.blobSubtype;
            return {QString::fromLatin1(t.fieldType), subtype};
        }
    }
    // A kind with no row in the table is written as string.
    return {QStringLiteral("string"), {}};
}

std::optional<FieldDef> PacketCodec::fieldFrom(const QString &name, const QString &fieldType, const QString &subtype,
                                               int width, int decimals)
{
    for (const TypeName &t : typeNames) {
        if (fieldType.compare(QLatin1String(t.fieldType), Qt::CaseInsensitive) != 0)
            continue;
        const QString wanted = QString::fromLatin1(t.subtype);
        // A row with a subtype needs that subtype, in any case; a row without one accepts any
        // subtype, even one it does not know.
        if (!wanted.isEmpty() && subtype.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        FieldDef def(name, t.type);
        if (t.type == FieldType::Blob)
            def.blobSubtype = subtype;
        if (t.type == FieldType::Bcd || t.type == FieldType::FmtBcd) {
            def.precision = width;
            def.scale = decimals;
        } else if (t.type == FieldType::WideString) {
            // string.uni widths count bytes, two per character: WIDTH 40 gives size 20, and
            // width() doubles it back.
            def.size = width / 2;
        } else if (isTextType(t.type) || t.type == FieldType::Blob) {
            def.size = width;
        }
        return def;
    }
    return std::nullopt;
}

int PacketCodec::width(const FieldDef &def)
{
    if (def.type == FieldType::Bcd || def.type == FieldType::FmtBcd)
        return def.precision;
    if (def.type == FieldType::WideString)
        return def.size * 2;
    if (isTextType(def.type) || def.type == FieldType::Blob)
        return def.size;
    return 0;
}

QString PacketCodec::format(const FieldDef &def, const fb::Value &value)
{
    switch (value.kind()) {
    case fb::Value::Kind::Null:
        return {};
    case fb::Value::Kind::Int64:
        return QString::number(value.toInt64());
    case fb::Value::Kind::Decimal:
        // The scale grows to at least the field's and never shrinks: with field scale 2, 1.5 is
        // written "1.50" and 1.125 stays "1.125".
        return value.toDecimal().rescaled(std::max(def.scale, value.toDecimal().scale())).toString();
    case fb::Value::Kind::Double:
        return doubleText(value.toDouble());
    case fb::Value::Kind::Date:
        return dateText(value.toDate());
    case fb::Value::Kind::Time:
        return timeText(value.toTime());
    case fb::Value::Kind::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dateText(dt.date());
        return dateText(dt.date()) + QLatin1Char('T') + timeText(dt.time());
    }
    case fb::Value::Kind::String:
        return *std::get_if<QString>(&value.variant());
    case fb::Value::Kind::Bytes:
        // Bytes go out as base64, which parse decodes for Blob fields.
        return QString::fromLatin1(std::get_if<QByteArray>(&value.variant())->toBase64());
    case fb::Value::Kind::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return {};
}

std::optional<fb::Value> PacketCodec::parse(const FieldDef &def, const QString &text)
{
    // Text fields keep the text untrimmed, so blanks around it survive and an empty text stays an
    // empty string rather than NULL.
    if (isTextType(def.type))
        return fb::Value(text);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return fb::Value();
    bool ok = false;
    if (isIntegerType(def.type)) {
        // Only digits and a sign are accepted, with no separators; a number outside the 64-bit
        // range fails.
        const qlonglong n = t.toLongLong(&ok);
        return ok ? std::optional<fb::Value>(fb::Value(std::int64_t(n))) : std::nullopt;
    }
    if (isFloatType(def.type)) {
        // Uses the C locale: a point as the decimal mark and no thousands separators.
        const double d = QLocale::c().toDouble(t, &ok);
        return ok ? std::optional<fb::Value>(fb::Value(d)) : std::nullopt;
    }
    if (isDecimalType(def.type)) {
        const auto d = text::Decimal::parse(t);
        // A parsed decimal is widened to at least the field's scale, the same way format widens
        // it.
        return d ? std::optional<fb::Value>(fb::Value(d->rescaled(std::max(def.scale, d->scale())))) : std::nullopt;
    }
    switch (def.type) {
    case FieldType::Boolean:
        if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
            return fb::Value(true);
        if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
            return fb::Value(false);
        return std::nullopt;
    case FieldType::Date: {
        const QDate d = parseDate(t);
        return d.isValid() ? std::optional<fb::Value>(fb::Value(d)) : std::nullopt;
    }
    case FieldType::Time: {
        const QTime tm = parseTime(t);
        return tm.isValid() ? std::optional<fb::Value>(fb::Value(tm)) : std::nullopt;
    }
    case FieldType::DateTime:
    case FieldType::TimeStamp:
        return parseDateTime(t);
    case FieldType::Blob: {
        QByteArray base64 = t.toLatin1();
        // Blanks and line breaks inside the base64 text are removed before strict decoding; any
        // other stray character makes the text fail to parse.
        base64.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray());
        auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<fb::Value>(fb::Value(*decoded)) : std::nullopt;
    }
    default:
        // Nested, the only kind not handled above, reads as NULL.
        return fb::Value();
    }
}

} // namespace data

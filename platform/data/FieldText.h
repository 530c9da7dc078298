#pragma once

#include "platform/data/FieldType.h"
#include "platform/fb/Value.h"
#include "platform/text/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace data {

/// Field values as text in the Brazilian settings the product runs with
/// (fixed in code, never the system locale): plain texts, texts as typed, and
/// display patterns (numbers and dates through text::DisplayFormat, "yes;no"
/// for booleans).
class FieldText {
public:
    /// A timestamp without a time zone. Timestamps are kept as UTC date-times
    /// so that no daylight-saving gap of the machine's zone shifts a midnight.
    static QDateTime naive(const QDate &date, const QTime &time);
    static QDateTime naive(const QDateTime &value) { return value.isValid() ? naive(value.date(), value.time()) : QDateTime(); }

    /// The plain text of a value: "" for NULL, "1234,5" for numbers (no
    /// thousands, no trailing zeros, general format of 15 digits for doubles),
    /// "dd/mm/yyyy", "hh:nn:ss", "dd/mm/yyyy hh:nn:ss" (time left out at
    /// midnight), "True"/"False", bytes as Windows-1252.
    static QString plain(const fb::Value &value);
    /// A double in the general format of 15 significant digits, decimal comma.
    static QString generalFloat(double value);
    /// A decimal without trailing zeros, decimal comma.
    static QString plainDecimal(const text::Decimal &value);

    /// The value formatted with `pattern` for a field of `type`; empty
    /// pattern: the default display (plain text; "R$ 1.234,50" for Currency).
    static QString display(FieldType type, const fb::Value &value, const QString &pattern);

    /// Texts as typed: "1.234,5", "1234.5", "-0,5" (a lone "." is a decimal mark).
    static std::optional<text::Decimal> parseNumber(const QString &text);
    /// "dd/mm/yyyy" (also "d/m/yy": two-digit years land in 1950..2049).
    static QDate parseDate(const QString &text);
    /// "hh:nn", "hh:nn:ss", "hh:nn:ss.zzz".
    static QTime parseTime(const QString &text);
    /// A date, optionally followed by a blank and a time (a naive UTC QDateTime).
    static QDateTime parseDateTime(const QString &text);
};

} // namespace data

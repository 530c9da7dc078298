#pragma once

#include "platform/text/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace text {

/// The Brazilian format settings the product runs with (decimal ",", thousands
/// ".", dates dd/mm/yyyy, Portuguese month and day names, currency "R$"),
/// fixed in code: nothing here reads the operating system's locale, so files
/// and screens come out the same on every machine.
class BrazilianFormat {
public:
    static QChar decimalSeparator() { return QLatin1Char(','); }
    static QChar thousandSeparator() { return QLatin1Char('.'); }
    static QChar dateSeparator() { return QLatin1Char('/'); }
    /// The short date format in the product's notation: "dd/mm/yyyy".
    static QString shortDateFormat() { return QStringLiteral("dd/mm/yyyy"); }
    static QString currencySymbol() { return QStringLiteral("R$"); }

    /// "jan" .. "dez" for months 1 to 12; empty text for other numbers.
    static QString shortMonthName(int month);
    /// "janeiro" .. "dezembro" for months 1 to 12; empty text for other numbers.
    static QString longMonthName(int month);
    /// "seg" .. "dom" for days 1 (Monday) to 7 (Sunday), as QDate::dayOfWeek counts.
    static QString shortDayName(int dayOfWeek);
    /// "segunda-feira" .. "domingo" for days 1 (Monday) to 7 (Sunday).
    static QString longDayName(int dayOfWeek);

    enum class Grouping { None, Thousands };

    /// The value with exactly `decimals` decimals (0..18), rounded as asked:
    /// "1234,50", or "1.234,50" with thousands grouping. A value that rounds to
    /// zero carries no sign.
    static QString formatDecimal(const Decimal &value, int decimals, Grouping grouping = Grouping::None,
                                 Rounding rounding = Rounding::HalfAwayFromZero);
    /// A number as typed in Brazil: optional sign, digits with optional "."
    /// thousands separators in groups of three, optional "," and decimals;
    /// blanks around it allowed ("-1.234,5", "1234", ",5"). Nothing for any
    /// other text, including a "." used as decimal mark ("1234.56").
    static std::optional<Decimal> parseDecimal(const QString &text);

    /// "dd/mm/yyyy"; empty text for a null or invalid date.
    static QString formatDate(const QDate &date);
    /// Day, month and four-digit year separated by "/" ("5/3/2019", "05/03/2019"),
    /// blanks around allowed; a null QDate when the text is not a calendar date.
    static QDate parseDate(const QString &text);
};

} // namespace text

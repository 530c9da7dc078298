#pragma once

#include "platform/text/Decimal.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace text {

/// Display formats of the kind the product's reports and screens carry, always with the
/// fixed Brazilian settings (decimal ",", thousands ".", dates dd/mm/yyyy,
/// Portuguese month and day names), never the operating system's locale.
///
/// Numbers: up to three sections "positive;negative;zero"; "0" a digit always
/// shown, "#" a digit shown when significant, "." the decimal mark, "," anywhere
/// asks for thousands grouping, text in quotes and any other character printed
/// as it stands ("#,0.00;(#,0.00)", "R$ #,0.00", "0000", "pag 00"). Rounding is
/// half away from zero; a value that rounds to zero takes the zero section (or
/// the first, unsigned). With one section a negative value gets a leading "-".
///
/// Dates and times: d, dd, ddd, dddd, ddddd (short date), dddddd (long date);
/// m, mm, mmm, mmmm (month; minutes right after an hour); yy, yyyy; h, hh;
/// n, nn; s, ss; zzz; t, tt; c; "/" and ":" separators; quoted literals;
/// letters in either case ("DD \"DE\" MMMM \"DE\" YYYY").
class DisplayFormat {
public:
    static QString formatNumber(const Decimal &value, const QString &format);
    /// A double rounded to the decimals the format shows, so that what is
    /// printed comes from its decimal text; nothing when the value is not
    /// finite or too large to be held exactly (callers show its plain form).
    static std::optional<QString> formatDouble(double value, const QString &format);
    static QString formatDateTime(const QDate &date, const QTime &time, const QString &format);
};

} // namespace text

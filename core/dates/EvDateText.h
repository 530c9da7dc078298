#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <functional>

/// The date texts of the masked date edits: their mask, display format and
/// empty-date text, and the forgiving reading of what the user typed
/// (normalising a partial date, testing it, parsing it and completing an
/// invalid one). The order is always day, month, year with the Brazilian date
/// separator, whatever the system locale says.
///
/// Two-digit years take the century of today's year; with an `overCentury`
/// pivot above 0, a one- or two-digit year above the pivot takes the century
/// before. The empty date is an invalid (null) QDate.
class EvDateText {
public:
    EvDateText(bool century, int overCentury);

    /// The date separator of the fixed Brazilian settings.
    static QChar separator();

    /// The edit mask in QLineEdit's syntax: digits, the separators as
    /// literals, `baseChar` for blanks ("00/00/0000;_").
    QString editMask(QChar baseChar) const;
    /// `date` as the edits show it ("05/03/2021", or "05/03/21" without century).
    QString format(const QDate &date) const;
    /// The text of the empty date ("00/00/0000").
    QString emptyText() const;

    /// Keeps the digits and separators of `text` and rebuilds it as
    /// day/month/year with two-digit day and month and a full year:
    /// "5/3/21" gives "05/03/2021" (in the 2000s) and "12" gives "12/00/0000".
    QString normalize(const QString &text) const;

    /// Day, month and year of a normalised text, 0 for a missing part.
    struct Parts {
        int day = 0;
        int month = 0;
        int year = 0;
    };
    static Parts parts(const QString &normalized);
    /// True when the normalised text holds no digit from 1 to 9.
    static bool isEmpty(const QString &normalized);
    /// True when the normalised text is a date of the Gregorian calendar.
    static bool isValid(const QString &normalized);
    /// Days of `month` (1..12) in `year`.
    static int monthLength(int month, int year);

    /// The date `text` stands for, or the empty date when it stands for none.
    QDate parse(const QString &text) const;
    /// A normalised text made a date even when it is not one: a missing
    /// year, month or day takes today's, a month above 12 becomes 12 and the
    /// day is cut to the month's length.
    QDate completedDate(const QString &normalized) const;
    /// completedDate() in the display format.
    QString complete(const QString &normalized) const { return format(completedDate(normalized)); }

    /// Today, as the edits see it; tests fix it with setClock().
    static QDate today();
    /// Replaces the clock (an empty function restores the system's).
    static void setClock(std::function<QDate()> clock);

private:
    bool m_century;
    int m_overCentury;
};

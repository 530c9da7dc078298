/*
 * Integer parsing, plus the Portuguese texts of the conversion errors. tryToInteger reads the
 * sign, base prefix and digits in one pass and collects the value in 64 bits. toInteger throws
 * ConversionError with the invalidInteger text when that fails.
 */
#include "platform/text/Conversion.h"

#include <cstdint>

namespace text {

ConversionError::ConversionError(const QString &message)
    : std::invalid_argument(message.toStdString())
{
}

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // Letters count in either case but are rejected when their value reaches the base, so "A" is
    // not a digit in base 10.
    return value < base ? value : -1;
}

} // namespace

std::optional<int> tryToInteger(const QString &text)
{
    qsizetype i = 0;
    // Only spaces are skipped, and only before the number; trailing blanks make the text invalid.
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    int base = 10;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Empty text, or a sign or prefix with no digits after it, gives nothing.
    if (i >= text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // The limit is 2^31, the size of INT32_MIN, so "-2147483648" passes and long inputs cannot
        // overflow the 64-bit value.
        if (value > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Hexadecimal values are range-checked too, so "$FFFFFFFF" is rejected rather than read as -1.
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

int toInteger(const QString &text)
{
    if (const auto value = tryToInteger(text))
        return *value;
    throw ConversionError(invalidInteger(text));
}

QString invalidInteger(const QString &text) { return QStringLiteral(u"'%1' não é um valor inteiro válido").arg(text); }

QString invalidDate(const QString &text) { return QStringLiteral(u"'%1' não é uma data válida").arg(text); }

QString invalidTime(const QString &text) { return QStringLiteral(u"'%1' não é uma hora válida").arg(text); }

QString invalidDateTime(const QString &text) { return QStringLiteral(u"'%1' não é uma data e hora válida").arg(text); }

} // namespace text

/*
 * Fixed-point decimals: a value is a 128-bit count of units plus a scale of 0 to maxScale
 * decimals, so 12.345 is 12345 units at scale 3. Operations on two values first bring both to the
 * larger scale with rescaled. Every step that drops decimals goes through divideRounded, so
 * rescaling, multiplying and dividing all round the same way.
 */
#include "platform/text/Decimal.h"

#include <algorithm>
#include <cmath>
#include <QLocale>
#include <stdexcept>

namespace text {

namespace {

using Units = __int128;

Units divideRounded(Units numerator, Units denominator, Rounding rounding)
{
    // With a positive denominator, the remainder's sign follows the numerator alone.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Units quotient = numerator / denominator;
    const Units remainder = numerator % denominator;
    if (remainder == 0 || rounding == Rounding::Truncate)
        return quotient;
    // Doubling the remainder avoids a fractional half: 25 / 10 leaves 5, which doubled is 10, a
    // tie.
    const Units twice = (remainder < 0 ? -remainder : remainder) * 2;
    const int sign = numerator < 0 ? -1 : 1;
    bool up = twice > denominator;
    if (twice == denominator)
        up = rounding == Rounding::HalfAwayFromZero || (quotient % 2 != 0);
    return up ? quotient + sign : quotient;
}

} // namespace

Units Decimal::pow10(int n)
{
    Units result = 1;
    for (int i = 0; i < n; ++i)
        result *= 10;
    return result;
}

Decimal::Decimal(std::int64_t mantissa, int scale)
    : m_units(mantissa), m_scale(std::clamp(scale, 0, maxScale))
{
}

std::optional<Decimal> Decimal::parse(const QString &input)
{
    const QString text = input.trimmed();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    Units units = 0;
    int digits = 0;
    // scale stays -1 until a mark is seen and then counts the digits after it: "-12,345" is -12345
    // units at scale 3, and "5." is scale 0.
    int scale = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (scale >= 0)
                return std::nullopt;
            scale = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // 38 digits stay below 2^127, about 1.7 × 10^38, so the units cannot overflow.
        if (++digits > 38)
            return std::nullopt;
        units = units * 10 + (c.unicode() - '0');
        if (scale >= 0 && ++scale > maxScale)
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return Decimal(negative ? -units : units, std::max(scale, 0), 0);
}

Decimal Decimal::fromDouble(double value, int scale)
{
    if (!std::isfinite(value))
        throw std::domain_error("Decimal::fromDouble: not a finite number");
    // The shortest text that reads back as the same double holds the digits the
    // user saw (0.1 rather than 0.1000000000000000055...).
    const auto parsed = parse(QString::number(value, 'f', QLocale::FloatingPointShortest));
    if (!parsed)
        throw std::overflow_error("Decimal::fromDouble: value out of range");
    const Decimal base = *parsed;
    return base.rescaled(std::clamp(scale, 0, maxScale));
}

std::int64_t Decimal::mantissa() const
{
    if (m_units > Units(INT64_MAX) || m_units < Units(INT64_MIN))
        throw std::overflow_error("Decimal mantissa does not fit 64 bits");
    return static_cast<std::int64_t>(m_units);
}

Decimal Decimal::rescaled(int scale, Rounding rounding) const
{
    scale = std::clamp(scale, 0, maxScale);
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(m_units * pow10(scale - m_scale), scale, 0);
    return Decimal(divideRounded(m_units, pow10(m_scale - scale), rounding), scale, 0);
}

Decimal Decimal::abs() const
{
    return Decimal(m_units < 0 ? -m_units : m_units, m_scale, 0);
}

Decimal Decimal::operator-() const
{
    return Decimal(-m_units, m_scale, 0);
}

Decimal Decimal::operator+(const Decimal &other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return Decimal(rescaled(scale).m_units + other.rescaled(scale).m_units, scale, 0);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + (-other);
}

Decimal Decimal::operator*(const Decimal &other) const
{
    // Scales add: 1.5 times 2.25 is 15 × 225 = 3375 at scale 3, or 3.375; beyond maxScale the
    // product is rounded half away from zero.
    const Decimal product(m_units * other.m_units, m_scale + other.m_scale, 0);
    if (product.m_scale <= maxScale)
        return product;
    return Decimal(divideRounded(product.m_units, pow10(product.m_scale - maxScale), Rounding::HalfAwayFromZero),
                   maxScale, 0);
}

Decimal Decimal::divided(const Decimal &other, int scale, Rounding rounding) const
{
    if (other.m_units == 0)
        throw std::domain_error("Decimal division by zero");
    scale = std::clamp(scale, 0, maxScale);
    // (a / 10^sa) / (b / 10^sb) = a * 10^(sb + scale - sa) / b, in units of 10^-scale
    const int shift = other.m_scale + scale - m_scale;
    Units numerator = m_units;
    Units denominator = other.m_units;
    // For 10 / 3 at scale 2 the shift is 2, so 1000 / 3 rounds to 333, that is 3.33.
    if (shift >= 0)
        numerator *= pow10(shift);
    else
        denominator *= pow10(-shift);
    return Decimal(divideRounded(numerator, denominator, rounding), scale, 0);
}

std::strong_ordering Decimal::operator<=>(const Decimal &other) const
{
    // Comparing at a shared scale makes 1.5 and 1.50 equal.
    const int scale = std::max(m_scale, other.m_scale);
    const Units a = rescaled(scale).m_units;
    const Units b = other.rescaled(scale).m_units;
    return a < b ? std::strong_ordering::less : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QString Decimal::toString(QChar decimalMark) const
{
    Units magnitude = m_units < 0 ? -m_units : m_units;
    QString digits;
    do {
        digits.prepend(QChar(char('0' + int(magnitude % 10))));
        magnitude /= 10;
    } while (magnitude != 0);
    if (m_scale > 0) {
        // Zeros are added in front so that a digit stands before the mark: 5 units at scale 3
        // print as "0.005".
        if (digits.size() <= m_scale)
            digits.prepend(QString(m_scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - m_scale, decimalMark);
    }
    if (m_units < 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

} // namespace text

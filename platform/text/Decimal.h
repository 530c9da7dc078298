#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace text {

/// How a value loses decimals when its scale shrinks.
enum class Rounding {
    HalfAwayFromZero, ///< 0.125 -> 0.13, -0.125 -> -0.13 (the formatters' rounding)
    HalfEven,         ///< 0.125 -> 0.12, 0.135 -> 0.14 (banker's rounding)
    Truncate          ///< drops the digits: 0.129 -> 0.12, -0.129 -> -0.12
};

/// An exact decimal number: an integer mantissa and a count of decimals
/// (scale 0..18). Money and NUMERIC/DECIMAL columns travel as this type so that
/// no amount ever passes through a binary double.
///
/// Arithmetic keeps the larger scale of its operands (multiplication adds the
/// scales, capped at 18 with half-away rounding). Values compare by their
/// amount, so 1.50 == 1.5.
class Decimal {
public:
    static constexpr int maxScale = 18;

    constexpr Decimal() = default;
    /// A value of `mantissa` units of 10^-scale; scale is clamped to 0..18.
    Decimal(std::int64_t mantissa, int scale);
    static Decimal fromInt(std::int64_t value) { return Decimal(value, 0); }

    /// Parses "-1234.56", "+0,5", "12" (either "." or "," as the decimal mark,
    /// no thousands separators, surrounding blanks allowed). Returns nothing
    /// for any other text or when more than 18 decimals or 38 digits are given.
    static std::optional<Decimal> parse(const QString &text);
    /// The decimal value nearest to `value` with `scale` decimals, rounded half
    /// away from zero from its shortest exact-round-trip text.
    static Decimal fromDouble(double value, int scale);

    int scale() const { return m_scale; }
    /// The mantissa; throws std::overflow_error when it does not fit 64 bits.
    std::int64_t mantissa() const;
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    /// The same amount with `scale` decimals, rounded as asked when it shrinks.
    Decimal rescaled(int scale, Rounding rounding = Rounding::HalfAwayFromZero) const;
    Decimal abs() const;
    Decimal operator-() const;
    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator*(const Decimal &other) const;
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    Decimal &operator-=(const Decimal &other) { return *this = *this - other; }
    /// this / other with `scale` decimals; throws std::domain_error on zero.
    Decimal divided(const Decimal &other, int scale, Rounding rounding = Rounding::HalfAwayFromZero) const;

    std::strong_ordering operator<=>(const Decimal &other) const;
    bool operator==(const Decimal &other) const { return (*this <=> other) == 0; }

    /// Plain text with all its decimals: "-1234.50" (or with the given mark).
    QString toString(QChar decimalMark = QLatin1Char('.')) const;
    double toDouble() const;

private:
    using Units = __int128;
    Decimal(Units units, int scale, int) : m_units(units), m_scale(scale) {}
    static Units pow10(int n);

    Units m_units = 0;
    int m_scale = 0;
};

} // namespace text

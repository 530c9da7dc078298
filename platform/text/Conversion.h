#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace text {

/// The error a failed text-to-number or text-to-date conversion raises. Its
/// text, in the system's Portuguese ("'x' não é um valor inteiro válido"),
/// is what the error handler shows after its own words.
class ConversionError : public std::invalid_argument {
public:
    explicit ConversionError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

/// A 32-bit integer written in decimal ("-12", "+7") or hexadecimal ("$1F",
/// "0x1F"), after optional leading blanks; nothing else may follow the digits.
/// Nothing for any other text or a value out of range.
std::optional<int> tryToInteger(const QString &text);

/// As tryToInteger, but a text that is not an integer throws ConversionError
/// "'<text>' não é um valor inteiro válido".
int toInteger(const QString &text);

/// The texts of the conversion errors; the error translator recognises the
/// date ones by "não é uma data".
QString invalidInteger(const QString &text); ///< 'x' não é um valor inteiro válido
QString invalidDate(const QString &text);    ///< 'x' não é uma data válida
QString invalidTime(const QString &text);    ///< 'x' não é uma hora válida
QString invalidDateTime(const QString &text); ///< 'x' não é uma data e hora válida

} // namespace text

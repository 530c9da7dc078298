#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace text {

/// The error a failed text-to-number conversion raises. Its text is the one
/// the product's platform gives ("'x' is not a valid integer value"), so the
/// error handler shows what the accountants are used to seeing.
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
/// "'<text>' is not a valid integer value".
int toInteger(const QString &text);

} // namespace text

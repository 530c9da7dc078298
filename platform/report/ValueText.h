#pragma once

#include "platform/fb/Value.h"

#include <QString>

namespace report {

/// A report element's value as printed: through the shared display formats
/// when the element has a format, else in the value's default form.
class ValueText {
public:
    /// The value as text: with `format` when given, else in its default form
    /// (numbers with "," and no grouping, dates dd/mm/yyyy, timestamps with
    /// their time unless it is midnight). NULL gives an empty text. A text that
    /// holds a plain number takes a number format; other text stands as it is.
    static QString format(const fb::Value &value, const QString &format = QString());
};

} // namespace report

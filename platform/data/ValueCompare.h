#pragma once

#include "platform/fb/Value.h"

#include <QStringView>

namespace data {

/// Orders text as the grids' sorting shows it to Portuguese readers: letters
/// first by their base letter (accents and case set aside), then unaccented
/// before accented, then (unless caseInsensitive) lower case before upper.
/// Returns <0, 0 or >0; 0 only for equal texts (equal but for case when
/// caseInsensitive).
int compareText(QStringView a, QStringView b, bool caseInsensitive);

/// Orders two values of one field (both in the field's own alternative);
/// NULL comes before any value. Values of different alternatives compare
/// numerically when both are numbers, else by their text.
int compareValues(const fb::Value &a, const fb::Value &b, bool caseInsensitive);

/// Whether `value` begins with `prefix` (text), case-insensitively when asked.
bool startsWithText(const fb::Value &value, const QString &prefix, bool caseInsensitive);

} // namespace data

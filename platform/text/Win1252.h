#pragma once

#include <QByteArray>
#include <QString>

namespace text {

/// The text as Windows-1252 bytes, one byte per character. A character that
/// has no Windows-1252 byte (Chinese letters, emoji, ...) becomes "?", as the
/// product's own conversion writes it; characters of the five unassigned
/// positions (U+0081, U+008D, U+008F, U+0090, U+009D) keep their byte.
QByteArray encodeWin1252(QStringView text);

/// Windows-1252 bytes as text; every byte has a character, so nothing is lost
/// and encodeWin1252(decodeWin1252(b)) == b for any bytes b.
QString decodeWin1252(QByteArrayView bytes);

} // namespace text

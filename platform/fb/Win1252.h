#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace fb {

/// Windows-1252 text as the product's databases keep it. Tables are built once
/// from Qt's codec; the five bytes the code page leaves undefined map to the
/// control characters of the same number, so every byte survives a round trip.
class Win1252 {
public:
    static QString decode(QByteArrayView bytes);
    /// Decodes into `out`, reusing its buffer when it is not shared.
    static void decodeInto(const char *data, qsizetype size, QString &out);
    /// Characters outside the code page become "?".
    static QByteArray encode(QStringView text);
    /// A message of the client library: UTF-8 when it is valid UTF-8 (file
    /// names, server texts), Windows-1252 otherwise (texts from the database).
    static QString decodeMessage(const char *text);
};

} // namespace fb

#include "platform/text/Win1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace text {

namespace {

// The converter writes its own substitution byte (SUB, 0x1A) for characters it
// cannot map; the product writes "?" there.
constexpr char substitution = '\x1a';

QStringEncoder &encoder()
{
    thread_local QStringEncoder instance("windows-1252");
    instance.resetState();
    return instance;
}

QStringDecoder &decoder()
{
    thread_local QStringDecoder instance("windows-1252");
    instance.resetState();
    return instance;
}

} // namespace

QByteArray encodeWin1252(QStringView text)
{
    QByteArray bytes = encoder().encode(text);
    if (!bytes.contains(substitution))
        return bytes;
    // One byte per code point: walk both to tell a real SUB character from a
    // substituted one.
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView codePoint = text.mid(i, width);
        const QByteArray one = encoder().encode(codePoint);
        const bool substituted = one.size() != 1 || (one[0] == substitution && codePoint != u"\x1a");
        result.append(substituted ? '?' : one[0]);
        i += width;
    }
    return result;
}

QString decodeWin1252(QByteArrayView bytes)
{
    return decoder().decode(bytes);
}

} // namespace text

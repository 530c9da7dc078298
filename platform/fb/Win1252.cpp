/*
 * Converts between Windows-1252 bytes and UTF-16 through two lookup tables built once, on first
 * use, from Qt's windows-1252 decoder. Decoding maps each byte to one code unit. Encoding maps
 * each code unit back through the reverse table and writes "?" for any unit with no byte.
 * decodeMessage() chooses between UTF-8 and this code page for texts from the client library.
 */
#include "platform/fb/Win1252.h"

#include <QStringDecoder>
#include <array>
#include <stdexcept>

namespace fb {

namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    // Indexed by UTF-16 code unit; 0 marks a unit with no byte, which is why encode() treats NUL
    // on its own.
    std::array<unsigned char, 0x10000> fromUnicode{}; // 0: not in the code page

    Tables()
    {
        QStringDecoder decoder("windows-1252");
        // Thrown from the first call of tables(); a function-local static whose constructor throws
        // is tried again on the next call.
        if (!decoder.isValid())
            throw std::runtime_error("the windows-1252 codec is not available");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString s = decoder.decode(QByteArrayView(&c, 1));
            // A byte Qt cannot decode becomes the code unit of the same number. Because the
            // reverse table is filled for every byte, decoding and then encoding gives back any
            // byte string.
            char16_t unit = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
            if (unit == 0xFFFD)
                unit = char16_t(byte);
            toUnicode[byte] = unit;
            fromUnicode[unit] = static_cast<unsigned char>(byte);
        }
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

} // namespace

void Win1252::decodeInto(const char *data, qsizetype size, QString &out)
{
    const auto &map = tables().toUnicode;
    // One byte always makes one code unit, so the output is sized up front and written straight
    // through its buffer.
    out.resize(size);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = map[src[i]];
}

QString Win1252::decode(QByteArrayView bytes)
{
    QString out;
    decodeInto(bytes.data(), bytes.size(), out);
    return out;
}

QByteArray Win1252::encode(QStringView text)
{
    const auto &map = tables().fromUnicode;
    // Sized for one byte per code unit; a surrogate pair yields one byte, so the result is
    // truncated to the count written.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A character beyond 16 bits is one "?", not one per surrogate.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // NUL is the one character whose table entry is legitimately 0.
        dst[n++] = unit == 0 ? '\0' : map[unit] ? char(map[unit]) : '?';
    }
    out.truncate(n);
    return out;
}

QString Win1252::decodeMessage(const char *text)
{
    // Decodes the whole text at once; any invalid sequence sets hasError(), and the bytes are then
    // decoded again as Windows-1252, which accepts every byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(QByteArrayView(text));
    if (!utf8.hasError())
        return s;
    return decode(QByteArrayView(text));
}

} // namespace fb

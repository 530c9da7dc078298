/*
 * Checks the conversion between Unicode strings and single-byte Windows-1252 text in both
 * directions. Known strings are compared byte for byte. A character with no byte in the code page
 * must become exactly one question mark. All 256 byte values must decode to 256 characters that
 * encode back to the same bytes.
 */
#include "platform/text/Win1252.h"

#include <gtest/gtest.h>

using text::decodeWin1252;
using text::encodeWin1252;

TEST(Win1252, encodesPortugueseAndTheEuroSign)
{
    EXPECT_EQ(encodeWin1252(u"Conceição d'Água €"), QByteArray("Concei\xe7\xe3o d'\xc1gua \x80"));
    EXPECT_EQ(decodeWin1252(QByteArray("S\xc3O JO\xc3O \x96 \xaa")), QString::fromUtf8("SÃO JOÃO – ª"));
}

TEST(Win1252, charactersWithoutAByteBecomeQuestionMarks)
{
    struct Case { QString in; QByteArray out; };
    const Case cases[] = {
        {QString::fromUtf8("a中b"), "a?b"},
        {QString::fromUtf8("x😀y"), "x?y"},             // a surrogate pair is one character
        {QString(QChar(0xD800)) + QStringLiteral("z"), "?z"}, // a lone surrogate
        {QString(QChar(0x1a)) + QString::fromUtf8("中"), QByteArray("\x1a?")}, // a real SUB keeps its byte
    };
    for (const auto &c : cases)
        EXPECT_EQ(encodeWin1252(c.in), c.out) << c.in.toStdString();
}

TEST(Win1252, everyByteRoundTrips)
{
    // Every byte value from 0 to 255, in order, so position i of the decoded string belongs to
    // byte i.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString decoded = decodeWin1252(all);
    EXPECT_EQ(decoded.size(), 256);
    EXPECT_EQ(encodeWin1252(decoded), all);
    // 0x81 has no character in the code page, yet it decodes to the code point with the same
    // number, which keeps it round-tripping. 0x80 decodes outside that identity range.
    EXPECT_EQ(decoded[0x81], QChar(0x81));
    EXPECT_EQ(decoded[0x80], QChar(0x20ac));
}

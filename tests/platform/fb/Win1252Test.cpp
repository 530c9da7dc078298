/*
 * Checks fb::Win1252, which turns Windows-1252 bytes into QString text and back. Every byte
 * decodes to one character and re-encodes unchanged, and characters the code page lacks become
 * '?'. decodeInto fills an existing string's buffer, and decodeMessage reads the bytes as UTF-8
 * when they are valid UTF-8.
 */
#include "platform/fb/Win1252.h"

#include <gtest/gtest.h>

using fb::Win1252;

TEST(Win1252Test, everyByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Win1252::decode(all);
    // One character per byte, so 256 bytes give 256 characters.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC)); // €
    EXPECT_EQ(text.at(0xE7), QChar(0xE7));   // ç
    EXPECT_EQ(text.at(0x81), QChar(0x81));   // undefined in the code page, kept
    EXPECT_EQ(Win1252::encode(text), all);
}

TEST(Win1252Test, charactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Win1252::encode(QStringLiteral("a\u0416b")), QByteArray("a?b"));
    EXPECT_EQ(Win1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y")); // one for a surrogate pair
    EXPECT_EQ(Win1252::encode(QStringLiteral("“ok”")), QByteArray("\x93ok\x94"));
}

TEST(Win1252Test, decodingReusesTheBuffer)
{
    // The 40-character string already has room for four, so decodeInto shrinks it in place; the
    // unchanged data pointer shows that nothing was reallocated.
    QString out(40, QLatin1Char('x'));
    const QChar *before = out.constData();
    Win1252::decodeInto("Jo\xE3o", 4, out);
    EXPECT_EQ(out, QStringLiteral("João"));
    EXPECT_EQ(out.constData(), before);
}

TEST(Win1252Test, messagesAreUtf8WhenValidElseWin1252)
{
    EXPECT_EQ(Win1252::decodeMessage("/tmp/a\xC3\xA7\xC3\xA3o.fdb"), QStringLiteral("/tmp/ação.fdb"));
    // Bytes 0xE7 and 0xE3 followed by plain letters are not valid UTF-8, so the whole message
    // falls back to Windows-1252.
    EXPECT_EQ(Win1252::decodeMessage("Opera\xE7\xE3o n\xE3o permitida"), QStringLiteral("Operação não permitida"));
}

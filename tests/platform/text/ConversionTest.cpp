/*
 * Checks integer parsing: a sign, leading spaces, $ or 0x hex prefixes and leading zeros are
 * accepted; trailing spaces, fractions, bare prefixes and values beyond 32-bit int give no result.
 */
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

TEST(Conversion, readsIntegersAsThePlatformDoes)
{
    struct Case { const char *in; std::optional<int> out; };
    const Case cases[] = {
        {"2019", 2019}, {"-12", -12}, {"+7", 7}, {"  42", 42}, {"$1F", 31}, {"0x1f", 31}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"", std::nullopt}, {" ", std::nullopt}, {"42 ", std::nullopt}, {"X", std::nullopt}, {"1.5", std::nullopt},
        {"2147483648", std::nullopt}, {"-", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text::tryToInteger(QString::fromLatin1(c.in)), c.out) << '"' << c.in << '"';
}

TEST(Conversion, aTextThatIsNoIntegerRaisesThePlatformMessage)
{
    try {
        text::toInteger(QStringLiteral("X"));
        FAIL() << "no error";
    } catch (const text::ConversionError &error) {
        EXPECT_EQ(error.message(), QStringLiteral(u"'X' não é um valor inteiro válido"));
    }
    // An empty text throws std::invalid_argument, not ConversionError.
    EXPECT_THROW(text::toInteger(QString()), std::invalid_argument);
}

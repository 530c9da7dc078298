/*
 * Checks that fb::Exception built from an engine status vector owns a copy of it, strings
 * included, so it can still be read and formatted after the caller's buffers change. Errors raised
 * by the library itself carry no engine or SQL code but still end their vector properly.
 */
#include "platform/fb/Exception.h"

#include <gtest/gtest.h>

TEST(ExceptionTest, keepsAUsableCopyOfTheStatus)
{
    std::string key = "PK_T";
    std::string table = "TABELA";
    // The string argument is a raw pointer. The cstring argument carries an explicit length of 6,
    // the length of "TABELA".
    const ISC_STATUS status[] = {isc_arg_gds,     335544665,    isc_arg_string,               ISC_STATUS(key.c_str()),
                                 isc_arg_cstring, ISC_STATUS(6), ISC_STATUS(table.c_str()), isc_arg_end};
    fb::Exception copy = [&] {
        fb::Exception e = fb::Exception::fromStatus(status, QStringLiteral("execute: INSERT"));
        return e.withContext(QStringLiteral("script x, line 3: INSERT"));
    }();
    // The sources are overwritten after the exception was built, so any pointer left into them
    // would show in the message.
    key.assign("XX_X");
    table.assign("OUTRA!");
    EXPECT_EQ(copy.gdsCode(), 335544665);
    EXPECT_EQ(copy.sqlCode(), -803);
    EXPECT_EQ(copy.context(), QStringLiteral("script x, line 3: INSERT"));
    EXPECT_EQ(copy.message(), QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_T\" on table \"TABELA\""));
    EXPECT_TRUE(copy.hasCode(335544665));
    EXPECT_FALSE(copy.hasCode(335544349));

    // The copied vector still formats (its strings live with the exception).
    char buffer[512];
    const ISC_STATUS *cursor = copy.status().data();
    // fb_interpret walks the exception's own vector, so every pointer in it must reach memory the
    // exception still holds.
    ASSERT_GT(fb_interpret(buffer, sizeof buffer, &cursor), 0);
    EXPECT_EQ(QString::fromLatin1(buffer), copy.message());
}

TEST(ExceptionTest, ownErrorsHaveNoCode)
{
    const fb::Exception e(QStringLiteral("The transaction is not active."), QStringLiteral("commit"));
    EXPECT_EQ(e.gdsCode(), 0);
    EXPECT_EQ(e.sqlCode(), 0);
    EXPECT_STREQ(e.what(), "The transaction is not active.");
    EXPECT_EQ(e.status().back(), isc_arg_end);
}

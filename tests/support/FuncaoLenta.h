#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

/// The statements that create DEVAGAR(T): it returns T after seconds of the
/// engine's time and counts its calls in the generator G_DEVAGAR, so that a
/// run waits on the database as long as a test needs, and the test sees when
/// it does.
inline QStringList criacaoFuncaoLenta()
{
    return {QStringLiteral("CREATE SEQUENCE G_DEVAGAR"), QStringLiteral(R"(
        CREATE OR ALTER FUNCTION DEVAGAR (TEXTO VARCHAR(500)) RETURNS VARCHAR(500) AS
        DECLARE N INTEGER = 0;
        BEGIN
          N = GEN_ID(G_DEVAGAR, 1);
          N = 0;
          WHILE (N < 10000000) DO N = N + 1;
          RETURN TEXTO;
        END)")};
}

} // namespace testsupport

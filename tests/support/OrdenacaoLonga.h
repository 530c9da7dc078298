#pragma once

#include <QString>

namespace testsupport {

/// A query whose first row comes after a long sort on the server: two
/// million rows sorted by a key that scatters them. The engine reads every
/// row into its sort before it gives the first, and acts on a cancel only
/// once the sort is done, seconds later (put inside a union or under FIRST,
/// the same sort is cancelled at once); a server busy so still answers its
/// other connections.
inline QString ordenacaoLonga()
{
    return QStringLiteral(R"(
        WITH RECURSIVE R AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM R WHERE I < 999)
        SELECT A.I * 1000 + B.I AS I, LPAD('', 40, ASCII_CHAR(65 + MOD(A.I + B.I, 26))) AS T
        FROM R A CROSS JOIN R B
        CROSS JOIN (SELECT 1 AS K FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE) C
        ORDER BY MOD(A.I * 7919 + B.I * 104729 + C.K, 1000003), T)");
}

} // namespace testsupport

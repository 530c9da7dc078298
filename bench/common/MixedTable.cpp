/*
 * Creates benchmark tables and fills them inside the engine: the DDL runs through the script
 * runner, then a single EXECUTE BLOCK repeats an INSERT within one transaction. createMixedTable
 * supplies table B and an INSERT whose every value derives from the loop counter K.
 */
#include "bench/common/MixedTable.h"

#include "platform/fb/Connection.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

namespace benchsupport {

void createGeneratedTable(fb::Connection &conn, const QString &createTable, const QString &insert, int rows)
{
    fb::ScriptRunner(conn).runText(createTable + QStringLiteral(";\n"));
    fb::Transaction tx(conn);
    // %1 is followed by the block's own ';', so the insert text must carry none of its own; it may
    // use :K.
    fb::Statement fill(conn, &tx, QStringLiteral(R"(
        EXECUTE BLOCK (TOTAL INTEGER = ?) AS
        DECLARE K INTEGER = 0;
        BEGIN
          WHILE (K < TOTAL) DO
          BEGIN
            %1;
            K = K + 1;
          END
        END)").arg(insert));
    fill.setParameter(0, rows);
    fill.execute();
    tx.commit();
}

QString mixedTableQuery() { return QStringLiteral("SELECT I, BI, N, V40, C10, D, TS, DBL, SI, V100 FROM B"); }

void createMixedTable(fb::Connection &conn, int rows)
{
    // With K = 10: BI 10000030, N 79190 × 1.07 = 84733.30, C10 'UG310', D 2019-01-11, TS 08:00:10.
    createGeneratedTable(conn, QStringLiteral(R"(
        CREATE TABLE B (I INTEGER NOT NULL PRIMARY KEY, BI BIGINT, N NUMERIC(15,2), V40 VARCHAR(40), C10 CHAR(10),
                        D DATE, TS TIMESTAMP, DBL DOUBLE PRECISION, SI SMALLINT, V100 VARCHAR(100)))"),
                         QStringLiteral(R"(
            INSERT INTO B VALUES (:K, :K * 1000003, MOD(:K * 7919, 100000) * 1.07, 'Fornecedor ' || :K || ' São João',
                                  'UG' || MOD(:K * 31, 997), DATEADD(MOD(:K, 365) DAY TO DATE '2019-01-01'),
                                  DATEADD(:K SECOND TO TIMESTAMP '2019-01-01 08:00:00'), :K / 3.0,
                                  MOD(:K, 30000), 'Pagamento de empenho nº ' || :K || ', secretaria de educação'))"),
                         rows);
}

} // namespace benchsupport

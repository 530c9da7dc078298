#pragma once

#include <QString>

namespace fb {
class Connection;
}

namespace benchsupport {

/// Creates the table `createTable` declares and fills it, in one transaction,
/// with `rows` rows from `insert`: an INSERT run once for each :K from 0 to
/// rows - 1 inside the engine, so filling costs no round trips.
void createGeneratedTable(fb::Connection &conn, const QString &createTable, const QString &insert, int rows);

/// The query that reads every column of the mixed table.
QString mixedTableQuery();

/// Table B, the ten mixed columns the layer benchmarks read: integer key,
/// bigint, numeric(15,2), varchar(40) with accents, char(10) with 997
/// distinct values, date, timestamp, double, smallint, varchar(100).
void createMixedTable(fb::Connection &conn, int rows);

} // namespace benchsupport

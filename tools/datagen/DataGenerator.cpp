/*
 * Inserts generated rows into an existing Firebird database. For each generator with a positive
 * row count, run calls fill, all on one shared transaction. fill reads the table's columns from
 * the system catalogue and keeps only the generator columns the table has. It prepares one INSERT,
 * starts keys after the current maximum, and cuts text values to the column width. After the data
 * commit, index statistics are recomputed in a separate transaction. Any exception thrown on the
 * way leaves the data commit unreached.
 */
#include "tools/datagen/DataGenerator.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QStringList>

namespace datagen {

namespace {

// The table's columns and their widths in characters (0 for non-text).
QMap<QString, int> tableColumns(fb::Connection &conn, fb::Transaction &tx, const QString &table)
{
    // For columns that are not text, RDB$CHARACTER_LENGTH is null, so COALESCE turns it into 0.
    fb::Statement s(conn, &tx,
                    QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
                                   "FROM RDB$RELATION_FIELDS RF "
                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                   "WHERE RF.RDB$RELATION_NAME = ?"));
    s.setParameter(0, table);
    s.execute();
    QMap<QString, int> columns;
    // The names are trimmed in the query because catalogue names are blank-padded; trimming lets
    // them match the generator's column names.
    while (s.fetch())
        columns.insert(s.value(0).toString(), int(s.value(1).toInt64()));
    // An empty result means the table does not exist, so the caller gets an exception instead of
    // an INSERT that would fail.
    if (columns.isEmpty())
        throw fb::Exception(QStringLiteral("The database has no table %1.").arg(table), QStringLiteral("generate data"));
    return columns;
}

std::int64_t nextKey(fb::Connection &conn, fb::Transaction &tx, const TableGenerator &g)
{
    // A generator without a key column gets keys counted from 1, whatever the table already holds.
    if (g.keyColumn.isEmpty())
        return 1;
    // Both names come from the generator table, never from input.
    return fb::Statement::queryScalar(conn, &tx,
                                      QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(g.keyColumn, g.table))
        ->toInt64();
}

int fill(fb::Connection &conn, fb::Transaction &tx, const TableGenerator &g, int rows, const GenerationSettings &settings)
{
    const QMap<QString, int> existing = tableColumns(conn, tx, g.table);
    std::vector<const ColumnGenerator *> used;
    QStringList names;
    for (const ColumnGenerator &c : g.columns) {
        // Generator columns the table lacks are skipped without notice, so the INSERT names only
        // columns that exist.
        if (existing.contains(c.column)) {
            used.push_back(&c);
            names << c.column;
        }
    }
    // For example, three names give "?, ?, ?".
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    fb::Statement insert(conn, &tx,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(g.table, names.join(QStringLiteral(", ")), marks));
    // The random engine is reseeded on each call, so every table starts from the same sequence and
    // the same seed repeats the same rows.
    std::mt19937_64 random(settings.seed);
    const std::int64_t firstKey = nextKey(conn, tx, g);
    for (int row = 0; row < rows; ++row) {
        // The row index runs from 0 and the key from firstKey, so keys are consecutive.
        const RowContext context{row, firstKey + row, settings, random};
        for (std::size_t i = 0; i < used.size(); ++i) {
            fb::Value v = used[i]->value(context);
            const int width = existing.value(used[i]->column);
            // For example, a 14-digit string going into a 10-character column keeps its first 10
            // characters. Non-text columns (width 0) are never cut.
            if (width > 0 && v.kind() == fb::Value::Kind::String)
                v = fb::Value(v.toString().left(width));
            // The parameter index follows the order of names, which is the order the generator
            // lists its columns in.
            insert.setParameter(int(i), v);
        }
        insert.execute();
    }
    // Each execute either inserts its row or throws, so reaching this line means all rows went in.
    return rows;
}

// The engine weighs indexes by statistics taken when each index was built,
// on the empty tables; without fresh ones it reads a date index a whole
// month wide beside a key. A restored production database has them.
void refreshIndexStatistics(fb::Connection &conn)
{
    fb::Transaction tx(conn);
    // Loops over every user index (system flag 0 or null) and recomputes its selectivity with SET
    // STATISTICS. The index name is quoted.
    fb::Statement::executeOnce(conn, &tx,
                               QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE N VARCHAR(63); BEGIN "
                                              "FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :N DO "
                                              "EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || N || '\"'; END"));
    tx.commit();
}

} // namespace

DataGenerator::DataGenerator(fb::Connection &connection) : m_connection(connection) {}

QMap<QString, int> DataGenerator::run(const std::vector<TableGenerator> &generators, const GenerationSettings &settings)
{
    // A single transaction spans every generator, so rows from different tables are committed
    // together.
    fb::Transaction tx(m_connection);
    QMap<QString, int> done;
    for (const TableGenerator &g : generators) {
        // A size option that is missing from the settings counts as 0, and that generator is
        // skipped.
        const int rows = settings.rows.value(g.sizeOption, 0);
        if (rows > 0)
            done[g.table] += fill(m_connection, tx, g, rows, settings);
    }
    tx.commit();
    // Runs after the commit, so the statistics see the new rows.
    refreshIndexStatistics(m_connection);
    return done;
}

} // namespace datagen

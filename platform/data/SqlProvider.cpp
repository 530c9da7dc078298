/*
 * Runs a SELECT on a Firebird connection to fill a dataset, and writes the dataset's pending
 * changes back one row at a time. fetch binds named parameters from Params, derives a field
 * definition for each result column, and copies the mapped columns into rows that the sink
 * appends; it keeps the command it ran for later table lookup. Writes go between beginUpdates,
 * which picks or creates the write transaction, and endUpdates. In between, applyUpdate resolves
 * the table and key, builds the statement with UpdateSqlBuilder and runs it inside a savepoint,
 * reusing prepared statements within the batch.
 */
#include "platform/data/SqlProvider.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/NamedParameters.h"
#include "platform/data/Params.h"
#include "platform/data/UpdateSqlBuilder.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QRegularExpression>

namespace data {

namespace {

// The alias wins over the column name. The origin "RELATION.COLUMN" is set only when both parts
// are known, and it later decides which table the field may be written to.
FieldDef fieldOf(const fb::Column &column)
{
    using Type = fb::Column::Type;
    FieldDef def(column.alias.isEmpty() ? column.name : column.alias, FieldType::String);
    switch (column.type) {
    case Type::SmallInt: def.type = FieldType::SmallInt; break;
    case Type::Integer: def.type = FieldType::Integer; break;
    case Type::BigInt: def.type = FieldType::LargeInt; break;
    case Type::Numeric:
        // This replaces the whole definition, so required and origin are set only after the
        // switch.
        def = FieldDef::decimal(def.name, 18, column.scale);
        break;
    case Type::Float:
    case Type::Double: def.type = FieldType::Float; break;
    case Type::Date: def.type = FieldType::Date; break;
    case Type::Time: def.type = FieldType::Time; break;
    case Type::Timestamp: def.type = FieldType::TimeStamp; break;
    case Type::Char: def.type = FieldType::FixedChar; def.size = column.length; break;
    case Type::VarChar: def.type = FieldType::String; def.size = column.length; break;
    case Type::TextBlob: def.type = FieldType::Memo; break;
    case Type::BinaryBlob: def.type = FieldType::Blob; break;
    case Type::Boolean: def.type = FieldType::Boolean; break;
    }
    def.required = !column.nullable;
    if (!column.relation.isEmpty() && !column.name.isEmpty())
        def.origin = column.relation + QLatin1Char('.') + column.name;
    return def;
}

// The first table after FROM, as the product's platform finds the table to
// update when nothing else names it.
QString tableFromSql(const QString &sql)
{
    // Finds the first whole-word FROM, ignoring case, followed by a quoted name or a plain
    // identifier: "select * from orders o" gives "orders". A quoted name keeps its quotes for
    // resolveTable to strip.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[A-Za-z][A-Za-z0-9_$]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = from.match(sql);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

SqlProvider::SqlProvider(fb::Connection &connection, const QString &commandText)
    : m_connection(&connection)
    , m_commandText(commandText)
{
}

SqlProvider::~SqlProvider() = default;

// Placeholder i takes the Params value of the i-th parsed name. begin answers with a field index
// for each column, negative to skip it. The wanted pairs are gathered once so the row loop copies
// only those.
void SqlProvider::fetch(const QString &commandText, const Params &params, RowSink &sink)
{
    const NamedParameters parsed = NamedParameters::parse(commandText);
    fb::Statement statement(*m_connection, m_readTransaction, parsed.sql);
    for (int i = 0; i < parsed.names.size(); ++i)
        statement.setParameter(i, params.value(parsed.names.at(i)));
    statement.execute();
    const std::vector<fb::Column> &columns = statement.columns();
    std::vector<FieldDef> defs;
    defs.reserve(columns.size());
    for (const fb::Column &column : columns)
        defs.push_back(fieldOf(column));
    const std::vector<int> mapping = sink.begin(defs);
    std::vector<std::pair<int, int>> copies; // column, field
    for (std::size_t c = 0; c < mapping.size(); ++c) {
        if (mapping[c] >= 0)
            copies.emplace_back(int(c), mapping[c]);
    }
    while (statement.fetch()) {
        fb::Value *target = sink.appendRow();
        for (const auto &[column, field] : copies)
            target[field] = statement.value(column);
    }
    // Set only after every row was read, so a fetch that throws keeps the previous command.
    m_lastCommand = commandText;
}

// A null transaction makes the provider open one and own it until endUpdates. A caller's
// transaction must be active and is never committed or rolled back here.
void SqlProvider::beginUpdates(fb::Transaction *transaction)
{
    m_statements.clear();
    m_ownTransaction.reset();
    if (transaction && !transaction->isActive())
        throw DatabaseError(QStringLiteral("Updates need an active transaction"));
    if (!transaction) {
        m_ownTransaction = std::make_unique<fb::Transaction>(*m_connection);
        transaction = m_ownTransaction.get();
    }
    m_writeTransaction = transaction;
}

void SqlProvider::endUpdates(bool commit)
{
    // Statements go before the transaction they run in.
    m_statements.clear();
    m_writeTransaction = nullptr;
    // Moved out first, so no owned transaction remains even if commit or rollback throws; the
    // local pointer still destroys it.
    std::unique_ptr<fb::Transaction> own = std::move(m_ownTransaction);
    if (own && own->isActive()) {
        if (commit)
            own->commit();
        else
            own->rollback();
    }
}

// Exact names are quoted as they stand; plain ones must be plain identifiers. An unquoted FROM
// name is upper-cased, as Firebird stores it, so "from orders" gives ORDERS; a quoted "Orders"
// stays exact.
SqlProvider::TableName SqlProvider::resolveTable(const UpdateRecord &update)
{
    if (!m_updateTable.isEmpty())
        return {m_updateTable, false};
    if (onGetTableName) {
        const QString named = onGetTableName(m_lastCommand);
        if (!named.isEmpty())
            return {named, false};
    }
    // The one table the updatable columns come from.
    QStringList tables;
    // Only data fields written on update that carry an origin count. A join that writes two tables
    // leaves more than one and falls through to the FROM clause.
    for (const FieldDef &def : *update.fields) {
        const QString table = UpdateSqlBuilder::originTable(def);
        if (def.kind == FieldKind::Data && def.providerFlags.inUpdate && !table.isEmpty() && !tables.contains(table))
            tables << table;
    }
    if (tables.size() == 1)
        return {tables.first(), true};
    QString fromSql = tableFromSql(m_lastCommand);
    if (fromSql.startsWith(QLatin1Char('"')))
        return {fromSql.mid(1, fromSql.size() - 2), true};
    if (!fromSql.isEmpty())
        return {fromSql.toUpper(), false};
    throw UpdateError(errors::noTableName());
}

// Caches the last table asked for across batches, an empty key included. The name is matched as
// given, so applyUpdate upper-cases plain names. The query runs in the write transaction, and TRIM
// drops the padding of the catalog's name columns.
QStringList SqlProvider::primaryKey(const QString &table)
{
    if (m_cachedKeyTable == table)
        return m_cachedKey;
    fb::Statement statement(*m_connection, m_writeTransaction,
                            QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                                           "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                           "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                           "ORDER BY S.RDB$FIELD_POSITION"));
    statement.setParameter(0, fb::Value(table));
    statement.execute();
    QStringList key;
    while (statement.fetch())
        key << statement.value(0).toString();
    m_cachedKeyTable = table;
    m_cachedKey = key;
    return key;
}

// Keyed by SQL text, so changes of the same shape reuse one statement. The cache is emptied at
// each batch start and end.
fb::Statement &SqlProvider::prepared(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<fb::Statement>(*m_connection, m_writeTransaction, sql)).first;
    return *it->second;
}

void SqlProvider::applyUpdate(const UpdateRecord &update)
{
    if (!m_writeTransaction)
        throw DatabaseError(QStringLiteral("Updates applied outside beginUpdates"));
    const TableName table = resolveTable(update);
    QStringList keyColumns;
    const bool flagged = std::any_of(update.fields->begin(), update.fields->end(),
                                     [](const FieldDef &d) { return d.providerFlags.inKey; });
    if (!flagged)
        keyColumns = primaryKey(table.exact ? table.name : table.name.toUpper());
    const UpdateStatement st = UpdateSqlBuilder(table.name, table.exact, m_updateMode, keyColumns).build(update);
    // A change that touches no writable field yields empty SQL and runs nothing, not even the
    // savepoint.
    if (st.sql.isEmpty())
        return;
    // A savepoint around the change, so that an update which hits more than
    // one row is undone even when the caller commits after a failed apply.
    prepared(QStringLiteral("SAVEPOINT PRAVOLT_APPLY")).execute();
    fb::Statement &statement = prepared(st.sql);
    statement.setParameters(st.params);
    statement.execute();
    const int rows = statement.affectedRows();
    // Inserts are not counted. An UPDATE or DELETE whose WHERE uses the original values must hit
    // exactly one row: none means the row changed or vanished since it was read, and more means
    // the WHERE does not single it out.
    if (update.kind != UpdateKind::Insert && rows != 1) {
        prepared(QStringLiteral("ROLLBACK TO SAVEPOINT PRAVOLT_APPLY")).execute();
        throw UpdateError(rows == 0 ? errors::recordChanged() : QStringLiteral("Update affected more than 1 record."));
    }
    prepared(QStringLiteral("RELEASE SAVEPOINT PRAVOLT_APPLY ONLY")).execute();
}

} // namespace data

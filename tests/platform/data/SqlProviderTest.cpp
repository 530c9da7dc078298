/*
 * Runs the SQL provider against a temporary database built from provider_schema.sql. A DataSet
 * reads the ORDENADOR join through a SqlProvider, and the tests check the fields it derives on
 * open. They then check how applyUpdates turns logged inserts, edits and deletes into statements,
 * and how each refused change goes through onReconcileError. The fixture records every message and
 * kind the handler sees, and its action field sets what the handler answers. Checks on the stored
 * rows use a second connection opened by scalar and execute.
 */
#include "platform/data/DataSet.h"
#include "platform/data/SqlProvider.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// DESCRICAO comes from the LEFT JOIN on UNIDADE, so its origin is UNIDADE.NOME rather than
// ORDENADOR, and later tests rely on that column never being written.
const QString ordenadores = QStringLiteral(
    "SELECT O.CODIGO, O.NOME, O.UNIDADE, E.NOME AS DESCRICAO, O.SALDO, O.DTPRESTACAO, O.SIGLA\r\n"
    "FROM ORDENADOR O\r\nLEFT JOIN UNIDADE E ON E.UNIDADE = O.UNIDADE\r\nORDER BY O.CODIGO, O.UNIDADE");

// PRAVOLT_SOURCE_DIR is a string macro joined to the literal at compile time, so the schema is
// read from the source tree rather than from the build folder.
QString schema() { return QStringLiteral(PRAVOLT_SOURCE_DIR "/tests/platform/data/provider_schema.sql"); }

// A fresh database with three ORDENADOR rows (the last one referenced by a
// payment) open in a key-only dataset, as the registers keep it.
class SqlProviderTest : public ::testing::Test {
protected:
    // The update mode and provider are set before open so the first read already uses them. The
    // handler reads action when it is called, so a test can change action at any point before
    // applyUpdates.
    void SetUp() override
    {
        provider.setUpdateMode(UpdateMode::WhereKeyOnly);
        ds.setProvider(&provider);
        ds.onReconcileError = [this](ReconcileContext &c) {
            reconciled << c.message();
            kinds.push_back(c.updateKind());
            return action;
        };
        ds.open();
    }

    // Each call opens its own connection and returns a null Value when the query yields no row.
    fb::Value scalar(const QString &sql, std::vector<fb::Value> params = {})
    {
        fb::Connection other = db.connect();
        return fb::Statement::queryScalar(other, nullptr, sql, std::move(params)).value_or(fb::Value());
    }
    // The where text is pasted into the SQL, so it is only given literals written in the tests.
    int count(const QString &where = QStringLiteral("1=1"))
    {
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM ORDENADOR WHERE ") + where).toInt64());
    }
    void execute(const QString &sql)
    {
        fb::Connection other = db.connect();
        fb::Statement::executeOnce(other, nullptr, sql);
    }
    // ASSERT_TRUE inside a void helper only returns from the helper, and the test goes on after a
    // failed locate.
    void goTo(const char *codigo, const char *unidade)
    {
        ASSERT_TRUE(ds.locate("CODIGO;UNIDADE", {fb::Value(codigo), fb::Value(unidade)}));
    }
    // Every value goes through setAsString, so "1,25" for SALDO is parsed as a comma decimal, and
    // the row is posted into the change log as an insert.
    void appendRow(const char *codigo, const char *unidade, const char *nome, const char *saldo)
    {
        ds.append();
        ds.fieldByName("CODIGO").setAsString(codigo);
        ds.fieldByName("UNIDADE").setAsString(unidade);
        ds.fieldByName("NOME").setAsString(QString::fromUtf8(nome));
        ds.fieldByName("SALDO").setAsString(saldo);
        ds.post();
    }

    // Members are built in declaration order: the database, then the connection on it, then the
    // provider on that connection, then the dataset. Reordering them would build a member on one
    // not yet made.
    testsupport::TempDatabase db{{schema()}};
    fb::Connection connection = db.connect();
    SqlProvider provider{connection, ordenadores};
    DataSet ds{QStringLiteral("cdsORDENADOR")};
    QStringList reconciled;
    std::vector<UpdateKind> kinds;
    ReconcileAction action = ReconcileAction::Skip;
};

} // namespace

// CODIGO takes its type, size 11 and required flag from the table. SIGLA reads back padded as "AB
// ", yet locate with "AB" still matches it and lands on record 1 even though the cursor was on the
// last row.
TEST_F(SqlProviderTest, opensWithTheColumnsTypesAndValues)
{
    ASSERT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.fieldNames(), QStringList({"CODIGO", "NOME", "UNIDADE", "DESCRICAO", "SALDO", "DTPRESTACAO", "SIGLA"}));
    const Field &codigo = ds.fieldByName("CODIGO");
    EXPECT_EQ(codigo.dataType(), FieldType::String);
    EXPECT_EQ(codigo.size(), 11);
    EXPECT_TRUE(codigo.def().required);
    EXPECT_EQ(ds.fieldByName("DESCRICAO").def().origin, "UNIDADE.NOME");
    EXPECT_EQ(ds.fieldByName("SALDO").asDecimal(), text::Decimal(1050, 2));
    EXPECT_EQ(ds.fieldByName("SIGLA").asString(), "AB  ");
    ds.last();
    EXPECT_TRUE(ds.locate("SIGLA", fb::Value("AB")));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldByName("DTPRESTACAO").asDate(), QDate(2019, 1, 1));
    ds.next();
    EXPECT_TRUE(ds.fieldByName("DTPRESTACAO").isNull());
    EXPECT_EQ(ds.fieldByName("DESCRICAO").asString(), "Prefeitura");
}

// The three changes are applied with a limit of 0 and none is refused, so the log empties. The row
// count stays at 3 because one row was added and one removed, and the accented name and the 1,25
// balance are stored unchanged.
TEST_F(SqlProviderTest, insertUpdateAndDeleteAreAppliedKeyOnly)
{
    appendRow("33333333333", "2", "Ação São João ç €", "1,25");
    goTo("11111111111", "1");
    ds.edit();
    ds.fieldByName("NOME").setAsString("José Silva");
    ds.post();
    goTo("22222222222", "1");
    ds.remove();
    ASSERT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_TRUE(reconciled.isEmpty());
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(scalar("SELECT NOME FROM ORDENADOR WHERE CODIGO = '33333333333'").toString(), "Ação São João ç €");
    EXPECT_EQ(scalar("SELECT SALDO FROM ORDENADOR WHERE CODIGO = '33333333333'").toDecimal(), text::Decimal(125, 2));
    EXPECT_EQ(scalar("SELECT NOME FROM ORDENADOR WHERE CODIGO = '11111111111'").toString(), "José Silva");
    EXPECT_EQ(count("CODIGO = '22222222222' AND UNIDADE = '1'"), 0);
}

// Another connection changes NOME first. A key-only update SETs only SALDO, so that other NOME
// survives next to the new balance.
TEST_F(SqlProviderTest, anUpdateWritesOnlyTheChangedColumns)
{
    execute("UPDATE ORDENADOR SET NOME = 'Outro Usuario' WHERE CODIGO = '11111111111'");
    goTo("11111111111", "1");
    ds.edit();
    ds.fieldByName("SALDO").setAsString("20");
    ds.post();
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(scalar("SELECT NOME FROM ORDENADOR WHERE CODIGO = '11111111111'").toString(), "Outro Usuario");
    EXPECT_EQ(scalar("SELECT SALDO FROM ORDENADOR WHERE CODIGO = '11111111111'").toDecimal(), text::Decimal(20, 0));
}

// Editing the joined column is logged, yet applying it leaves the UNIDADE row untouched.
TEST_F(SqlProviderTest, aJoinedColumnIsNeverWritten)
{
    ds.edit();
    ds.fieldByName("DESCRICAO").setAsString("Nova Descricao");
    ds.post();
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(scalar("SELECT NOME FROM UNIDADE WHERE UNIDADE = '1'").toString(), "Prefeitura");
}

// A SALDO of -1 breaks the table's check constraint. With Skip the insert stays in the log and in
// the dataset (4 rows), while the table still holds 3.
TEST_F(SqlProviderTest, aRefusedInsertReachesReconcileAndSkipLeavesItPending)
{
    appendRow("44444444444", "1", "Negativo", "-1");
    EXPECT_EQ(ds.applyUpdates(-1), 1);
    ASSERT_EQ(reconciled.size(), 1);
    EXPECT_EQ(kinds.at(0), UpdateKind::Insert);
    EXPECT_TRUE(reconciled.at(0).contains("CK_ORDENADOR_SALDO")) << reconciled.at(0).toStdString();
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(count(), 3);
}

// Cancel on the refused delete undoes it in the dataset: the row returns and its change leaves the
// log.
TEST_F(SqlProviderTest, aRefusedDeleteIsCancelledAndTheRowComesBack)
{
    action = ReconcileAction::Cancel;
    goTo("22222222222", "2");
    ds.remove();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.applyUpdates(-1), 1);
    ASSERT_EQ(reconciled.size(), 1);
    EXPECT_EQ(kinds.at(0), UpdateKind::Delete);
    EXPECT_TRUE(reconciled.at(0).contains("FK_PAGAMENTO_ORDENADOR")) << reconciled.at(0).toStdString();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_TRUE(ds.locate("CODIGO;UNIDADE", {fb::Value("22222222222"), fb::Value("2")}));
}

// Correct writes the handler's SALDO of 5 into the pending insert, which stays logged, and the
// next apply stores it without error.
TEST_F(SqlProviderTest, correctKeepsTheChangeWithTheHandlersValues)
{
    ds.onReconcileError = [](ReconcileContext &c) {
        c.setNewValue("SALDO", fb::Value(5));
        return ReconcileAction::Correct;
    };
    appendRow("44444444444", "1", "Negativo", "-1");
    EXPECT_EQ(ds.applyUpdates(-1), 1);
    EXPECT_EQ(ds.changeCount(), 1);
    ASSERT_TRUE(ds.locate("CODIGO", fb::Value("44444444444")));
    EXPECT_EQ(ds.fieldByName("SALDO").asDecimal(), text::Decimal(5, 0));
    EXPECT_EQ(ds.applyUpdates(-1), 0);
    EXPECT_EQ(count("CODIGO = '44444444444'"), 1);
}

// With -1 all three changes are tried. The edit would succeed while the insert and delete fail, so
// 2 errors come back and the whole save rolls back. With a limit of 0 only one refusal reaches the
// handler.
TEST_F(SqlProviderTest, withNoLimitEveryChangeIsTriedAndTheSaveRollsBack)
{
    goTo("11111111111", "1");
    ds.edit();
    ds.fieldByName("NOME").setAsString("Gravaria");
    ds.post();
    appendRow("44444444444", "1", "Negativo", "-1");
    goTo("22222222222", "2");
    ds.remove();
    EXPECT_EQ(ds.applyUpdates(-1), 2);
    EXPECT_EQ(reconciled.size(), 2);
    // Nothing reached the database, and nothing was lost from the change log.
    EXPECT_EQ(scalar("SELECT NOME FROM ORDENADOR WHERE CODIGO = '11111111111'").toString(), "José da Silva");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(ds.changeCount(), 3);

    reconciled.clear();
    EXPECT_EQ(ds.applyUpdates(0), 1);
    EXPECT_EQ(reconciled.size(), 1);
}

// Abort ends the apply at the refused insert, so the delete is never tried and both changes stay
// logged.
TEST_F(SqlProviderTest, abortStopsTheApplyAtTheRefusedChange)
{
    action = ReconcileAction::Abort;
    appendRow("44444444444", "1", "Negativo", "-1");
    goTo("22222222222", "2");
    ds.remove();
    EXPECT_EQ(ds.applyUpdates(-1), 1);
    EXPECT_EQ(reconciled.size(), 1);
    EXPECT_EQ(ds.changeCount(), 2);
}

// On the caller's transaction the caller rolls back, and the dataset still holds both changes.
// Reverting the insert leaves the edit alone, and it then applies and commits cleanly.
TEST_F(SqlProviderTest, onTheCallersTransactionARolledBackSaveKeepsEveryChange)
{
    goTo("11111111111", "1");
    ds.edit();
    ds.fieldByName("NOME").setAsString("Na Transacao");
    ds.post();
    appendRow("44444444444", "1", "Negativo", "-1");
    {
        fb::Transaction tx(connection);
        EXPECT_EQ(ds.applyUpdates(-1, tx), 1);
        tx.rollback();
    }
    EXPECT_EQ(ds.changeCount(), 2);
    ASSERT_TRUE(ds.locate("CODIGO", fb::Value("44444444444")));
    ds.revertRecord();
    fb::Transaction tx(connection);
    EXPECT_EQ(ds.applyUpdates(-1, tx), 0);
    tx.commit();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(scalar("SELECT NOME FROM ORDENADOR WHERE CODIGO = '11111111111'").toString(), "Na Transacao");
}

// After the caller commits a save that partly failed, confirmAppliedUpdates drops the edit that
// was written and keeps the refused insert as the one change left.
TEST_F(SqlProviderTest, aCallerThatCommitsAfterFailuresConfirmsWhatWasWritten)
{
    goTo("11111111111", "1");
    ds.edit();
    ds.fieldByName("NOME").setAsString("Confirmado");
    ds.post();
    appendRow("44444444444", "1", "Negativo", "-1");
    fb::Transaction tx(connection);
    EXPECT_EQ(ds.applyUpdates(-1, tx), 1);
    tx.commit();
    ds.confirmAppliedUpdates();
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(scalar("SELECT NOME FROM ORDENADOR WHERE CODIGO = '11111111111'").toString(), "Confirmado");
}

// Under WhereAll the other user's NOME change makes the WHERE miss. The refused edit stays logged,
// and after the row is deleted even the key-only retry misses, so a second message is added.
TEST_F(SqlProviderTest, aRowChangedOrDeletedByAnotherUserIsReported)
{
    provider.setUpdateMode(UpdateMode::WhereAll);
    execute("UPDATE ORDENADOR SET NOME = 'Mudou' WHERE CODIGO = '11111111111'");
    goTo("11111111111", "1");
    ds.edit();
    ds.fieldByName("SALDO").setAsString("1");
    ds.post();
    EXPECT_EQ(ds.applyUpdates(-1), 1);
    ASSERT_EQ(reconciled.size(), 1);
    EXPECT_EQ(reconciled.at(0), "Record not found or changed by another user");

    provider.setUpdateMode(UpdateMode::WhereKeyOnly);
    execute("DELETE FROM ORDENADOR WHERE CODIGO = '11111111111'");
    EXPECT_EQ(ds.applyUpdates(-1), 1);
    EXPECT_EQ(reconciled.at(1), "Record not found or changed by another user");
}

TEST_F(SqlProviderTest, anUpdateThatHitsMoreThanOneRowIsUndone)
{
    ds.close();
    ds.addField(FieldDef("CODIGO", FieldType::String, 11));
    ds.addField(FieldDef("UNIDADE", FieldType::String, 10).setKey());
    ds.addField(FieldDef("NOME", FieldType::String, 80));
    ds.open();
    goTo("11111111111", "1");
    ds.edit();
    ds.fieldByName("NOME").setAsString("Todos");
    ds.post();
    fb::Transaction tx(connection);
    EXPECT_EQ(ds.applyUpdates(-1, tx), 1);
    tx.commit();
    EXPECT_EQ(reconciled.value(0), "Update affected more than 1 record.");
    EXPECT_EQ(count("NOME = 'Todos'"), 0);
}

// Persistent fields are matched to the query's columns by name, whatever their order, and only
// those fields exist. A name the query lacks fails open with the dataset's name in the message and
// leaves the dataset closed.
TEST_F(SqlProviderTest, persistentFieldsAreBoundByNameAndAMissingOneIsReported)
{
    ds.close();
    ds.addField(FieldDef("NOME", FieldType::String, 80).setDisplayLabel("Nome"));
    ds.addField(FieldDef("CODIGO", FieldType::String, 11).setKey());
    ds.open();
    EXPECT_EQ(ds.fieldCount(), 2);
    EXPECT_EQ(ds.fieldByName("NOME").asString(), "José da Silva");
    ds.close();
    ds.addField(FieldDef("NAO_EXISTE", FieldType::Integer));
    try {
        ds.open();
        FAIL() << "opened";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), "cdsORDENADOR: Field 'NAO_EXISTE' not found");
    }
    EXPECT_FALSE(ds.isActive());
}

// Open fails while any named parameter has no value, then succeeds once both are set.
TEST_F(SqlProviderTest, namedParametersAreBound)
{
    ds.close();
    ds.setCommandText("SELECT O.CODIGO, O.NOME FROM ORDENADOR O WHERE O.CODIGO = :CPF AND O.UNIDADE = :UNIDADE");
    ds.params().setValue("CPF", fb::Value("22222222222"));
    try {
        ds.open();
        FAIL() << "opened";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.message(), "No value for parameter 'UNIDADE'");
    }
    ds.params().setValue("UNIDADE", fb::Value("2"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
}

// No field is marked as key, and the table's own primary key (CODIGO, UNIDADE) still lets the
// key-only update reach exactly one row.
TEST_F(SqlProviderTest, theTablesPrimaryKeyServesWhenNoFieldIsMarked)
{
    ds.close();
    SqlProvider plain(connection, "SELECT CODIGO, UNIDADE, NOME FROM ORDENADOR");
    plain.setUpdateMode(UpdateMode::WhereKeyOnly);
    ds.setProvider(&plain);
    ds.open();
    ASSERT_TRUE(ds.locate("CODIGO;UNIDADE", {fb::Value("22222222222"), fb::Value("1")}));
    ds.edit();
    ds.fieldByName("NOME").setAsString("Por Chave");
    ds.post();
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(count("NOME = 'Por Chave'"), 1);
}

// Refresh reads the rows again and returns to the same CODIGO and UNIDADE. The Field reference
// taken before refresh still reads the new NOME.
TEST_F(SqlProviderTest, refreshReadsAgainAndReturnsToTheRecord)
{
    ds.close();
    ds.addField(FieldDef("CODIGO", FieldType::String, 11).setKey());
    ds.addField(FieldDef("UNIDADE", FieldType::String, 10).setKey());
    ds.addField(FieldDef("NOME", FieldType::String, 80));
    ds.open();
    goTo("22222222222", "2");
    const Field &nome = ds.fieldByName("NOME");
    execute("UPDATE ORDENADOR SET NOME = 'Atualizado' WHERE CODIGO = '22222222222' AND UNIDADE = '2'");
    ds.refresh();
    EXPECT_EQ(ds.fieldByName("UNIDADE").asString(), "2");
    EXPECT_EQ(nome.asString(), "Atualizado");
}

/*
 * Checks TPCASPDataKOVA against two real temporary databases. Reference queries must each open and
 * close an attachment of their own, even when they fail. Accounting queries run on one long-lived
 * connection, inside whatever transaction the supplied callback returns at that moment. The
 * fixture builds both schemas in its constructor and gives the accessor the accounting connection,
 * the reference database options and a lambda that reads transacaoBanco, so a test changes
 * transaction just by assigning that pointer.
 */
#include "pcasp/TPCASPDataKOVA.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

// The two databases of the module: a reference database with one small table
// and an accounting database with one table the shared transaction writes.
class TPCASPDataKOVATest : public ::testing::Test {
protected:
    // conexaoBase is opened in the initializer list, and acesso, declared after it, is built from
    // it. The reference database declares WIN1252, which the accented value read back below
    // depends on.
    TPCASPDataKOVATest()
        : pcasp({}, QStringLiteral("WIN1252")), base({}, QStringLiteral("NONE")), conexaoBase(base.connect())
    {
        // The schema connection is a local that goes away when the constructor ends, so the count
        // of 1 in eachReferenceQueryAttachesAndDetaches sees only the test's own connection.
        fb::Connection conexao = pcasp.connect();
        // PE's EXERC_INICIAL holds accented text rather than a year. 'ação' is four characters and
        // fits VARCHAR(4).
        fb::ScriptRunner(conexao).runText(QStringLiteral(
            "CREATE TABLE ESTADOS_PCASP (UF CHAR(2) NOT NULL, EXERC_INICIAL VARCHAR(4));"
            "INSERT INTO ESTADOS_PCASP VALUES ('PB', '2014');"
            "INSERT INTO ESTADOS_PCASP VALUES ('PE', 'ação');"));
        // CADCLI starts empty; the shared-transaction test inserts its only row.
        fb::ScriptRunner(conexaoBase).runText(QStringLiteral("CREATE TABLE CADCLI (PCASP CHAR(1));"));
    }

    // Builds the value for the :UF placeholder from a Latin-1 C string. An unknown code such as XX
    // simply matches no row.
    static data::Params uf(const char *valor)
    {
        data::Params parametros;
        parametros.setValue(QStringLiteral("UF"), QString::fromLatin1(valor));
        return parametros;
    }

    /// Attachments to the reference database other than the monitoring one.
    int conexoesPCASP()
    {
        // A fresh connection on each call. The where clause drops system attachments and this
        // monitoring one, so the result counts only attachments held by the accessor or by the
        // test.
        fb::Connection monitor = pcasp.connect();
        return int(fb::Statement::queryScalar(monitor, nullptr,
                                              "select count(*) from mon$attachments "
                                              "where mon$system_flag = 0 and mon$attachment_id <> current_connection")
                       ->toInt64());
    }

    testsupport::TempDatabase pcasp;
    testsupport::TempDatabase base;
    fb::Connection conexaoBase;
    // Read by the accessor's callback at each accounting query. It can be set after acesso is
    // built, and nullptr means no shared transaction.
    fb::Transaction *transacaoBanco = nullptr;
    // Declared last so that pcasp and conexaoBase already exist. The lambda captures this, not the
    // pointer's current value.
    TPCASPDataKOVA acesso{conexaoBase, pcasp.options(), [this] { return transacaoBanco; }};
};

} // namespace

TEST_F(TPCASPDataKOVATest, aQueryWithoutRowsGivesItsColumnsAndNoRows)
{
    // No row matches XX, yet the column names still come from the statement.
    const auto dados = acesso.ConsultaPCASP("select UF, EXERC_INICIAL from ESTADOS_PCASP where uf = :UF", uf("XX"));
    EXPECT_EQ(dados->fieldNames(), (QStringList{"UF", "EXERC_INICIAL"}));
    EXPECT_TRUE(dados->isEmpty());
    // Looked up in lower case, and on an empty result the read gives an empty string instead of
    // throwing.
    EXPECT_EQ(dados->fieldByName("exerc_inicial").asString(), QString());
}

TEST_F(TPCASPDataKOVATest, readsReferenceRowsWithBoundValues)
{
    const auto dados = acesso.ConsultaPCASP("select UF, EXERC_INICIAL from ESTADOS_PCASP where uf = :UF", uf("PE"));
    ASSERT_EQ(dados->recordCount(), 1);
    // The accented text must come back unchanged through the reference database's WIN1252
    // character set.
    EXPECT_EQ(dados->fieldByName("EXERC_INICIAL").asString(), QStringLiteral("ação"));
    EXPECT_EQ(dados->field(0).asString(), QStringLiteral("PE"));
}

TEST_F(TPCASPDataKOVATest, eachReferenceQueryAttachesAndDetaches)
{
    {
        // Checks the counting query itself: with one extra attachment open it must report exactly
        // 1, which makes the zeros below meaningful.
        fb::Connection outra = pcasp.connect();
        ASSERT_EQ(conexoesPCASP(), 1) << "the count sees other attachments";
    }
    const QString sql = QStringLiteral("select current_connection from rdb$database");
    // current_connection returns the attachment id. Two different ids show a new attachment per
    // query, and the count of 0 after each shows it was released.
    const qint64 primeira = acesso.ConsultaPCASP(sql, {})->field(0).asInteger();
    EXPECT_EQ(conexoesPCASP(), 0);
    const qint64 segunda = acesso.ConsultaPCASP(sql, {})->field(0).asInteger();
    EXPECT_EQ(conexoesPCASP(), 0);
    EXPECT_NE(primeira, segunda) << "the second question needs an attachment of its own";
}

TEST_F(TPCASPDataKOVATest, aFailedReferenceQueryLeavesNoAttachment)
{
    // An unknown column fails with fb::Exception and still leaves no attachment open.
    EXPECT_THROW(acesso.ConsultaPCASP("select NAO_EXISTE from ESTADOS_PCASP", {}), fb::Exception);
    EXPECT_EQ(conexoesPCASP(), 0);
    // An unbound :UF only has to raise some std::exception.
    EXPECT_THROW(acesso.ConsultaPCASP("select UF from ESTADOS_PCASP where uf = :UF", {}), std::exception)
        << "a parameter without a value";
    EXPECT_EQ(conexoesPCASP(), 0);
    // After both failures the accessor still works; the two seeded rows are counted and read as
    // the text 2.
    EXPECT_EQ(acesso.ConsultaPCASP("select count(*) from ESTADOS_PCASP", {})->field(0).asString(), "2");
}

TEST_F(TPCASPDataKOVATest, accountingQueriesRunInTheSharedTransactionAndLeaveItAsItWas)
{
    // The transaction lives on the accessor's own connection, and pointing transacaoBanco at it
    // makes each following ConsultaBase run inside it.
    fb::Transaction compartilhada(conexaoBase);
    transacaoBanco = &compartilhada;
    fb::Statement::executeOnce(conexaoBase, &compartilhada, "insert into CADCLI values ('S')");

    // Seeing the uncommitted row shows the query joined the shared transaction rather than
    // starting its own.
    EXPECT_EQ(acesso.ConsultaBase("select pcasp from cadcli", {})->field(0).asString(), "S") << "sees the pending insert";
    // A failing accounting query must neither close the connection nor end the transaction, which
    // then still counts the one row.
    EXPECT_THROW(acesso.ConsultaBase("select NAO_EXISTE from cadcli", {}), fb::Exception);
    EXPECT_TRUE(conexaoBase.isOpen());
    EXPECT_TRUE(compartilhada.isActive());
    EXPECT_EQ(acesso.ConsultaBase("select count(*) from cadcli", {})->field(0).asString(), "1");
    compartilhada.commit();

    // With no shared transaction and the insert committed, the query still runs on the same
    // connection and binds :PCASP.
    transacaoBanco = nullptr;
    data::Params sim;
    sim.setValue("PCASP", QStringLiteral("S"));
    EXPECT_EQ(acesso.ConsultaBase("select count(*) from cadcli where pcasp = :PCASP", sim)->field(0).asString(), "1");
    EXPECT_TRUE(conexaoBase.isOpen());
}

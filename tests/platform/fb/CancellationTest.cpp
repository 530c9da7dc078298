// Ending the engine's work from another thread, and a server that takes the
// connection but never answers.
#include "platform/fb/Cancellation.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Counts to two billion before its one row: minutes of engine time.
const QString consultaSemFim = QStringLiteral(
    "EXECUTE BLOCK RETURNS (N BIGINT) AS BEGIN N = 0; WHILE (N < 2000000000) DO N = N + 1; SUSPEND; END");

/// Cancels whatever runs every 50 ms until the test is done with it: the
/// first cancel after the statement has started reaches it.
class Cancelador {
public:
    Cancelador()
        : m_thread([this] {
              while (!m_fim.load()) {
                  fb::cancellation::cancelRunningOperations();
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          })
    {
    }
    ~Cancelador()
    {
        m_fim.store(true);
        m_thread.join();
    }

private:
    std::atomic<bool> m_fim{false};
    std::thread m_thread;
};

TEST(Cancellation, aLongQueryIsCancelledFromAnotherThread)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    QElapsedTimer relogio;
    relogio.start();
    try {
        const fb::cancellation::Cancellable cancelavel;
        const Cancelador cancelador;
        fb::Statement consulta(conexao, nullptr, consultaSemFim);
        consulta.execute();
        consulta.fetch();
        FAIL() << "the query ran to its end";
    } catch (const fb::Exception &erro) {
        EXPECT_TRUE(erro.hasCode(isc_cancelled)) << erro.message().toStdString();
    }
    EXPECT_LT(relogio.elapsed(), 20000);
    // The connection goes on: the next statement runs whole.
    EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"))->toInt64(), 1);
}

TEST(Cancellation, aCancelThatCameAsTheOperationEndedLeavesTheConnectionWorking)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    {
        // The engine has nothing running when the cancel reaches it.
        const fb::cancellation::Cancellable cancelavel;
        const fb::cancellation::RunningOperation operacao(conexao.attachment());
        fb::cancellation::cancelRunningOperations();
    }
    EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"))->toInt64(), 1);
}

// Outside a cancellable scope a statement runs to its end: here one that
// takes a moment, cancelled all along.
TEST(Cancellation, outsideACancellableScopeAStatementRunsToItsEnd)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    const Cancelador cancelador;
    EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr,
                                         QStringLiteral("EXECUTE BLOCK RETURNS (N BIGINT) AS BEGIN N = 0; WHILE (N < "
                                                        "3000000) DO N = N + 1; SUSPEND; END"))
                  ->toInt64(),
              3000000);
}

TEST(Cancellation, withNothingRunningACancelTouchesNoConnection)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    fb::cancellation::cancelRunningOperations();
    EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"))->toInt64(), 1);
}

TEST(Cancellation, aServerThatNeverAnswersIsGivenUpAfterTheConnectTimeOut)
{
    // Listening is enough for the connection to be taken; nobody answers.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    const QString banco = QStringLiteral("127.0.0.1/%1:/nada/KOVA2019.FDB").arg(mudo.serverPort());
    EXPECT_FALSE(fb::cancellation::attachUnderWay());
    QElapsedTimer relogio;
    relogio.start();
    try {
        fb::Connection conexao(fb::ConnectionOptions().setDatabase(banco).setConnectTimeout(1));
        FAIL() << "the silent server was attached";
    } catch (const fb::Exception &erro) {
        EXPECT_EQ(erro.timedOutAfter(), 1) << erro.message().toStdString();
        EXPECT_EQ(erro.withContext(QStringLiteral("outro")).timedOutAfter(), 1);
    }
    EXPECT_GE(relogio.elapsed(), 900);
    EXPECT_LT(relogio.elapsed(), 15000);
    EXPECT_FALSE(fb::cancellation::attachUnderWay());
}

TEST(Cancellation, aRefusedConnectionIsNoTimeOut)
{
    // A port nobody listens on: refused at once.
    quint16 porta = 0;
    {
        QTcpServer livre;
        ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
        porta = livre.serverPort();
    }
    try {
        fb::Connection conexao(fb::ConnectionOptions()
                                   .setDatabase(QStringLiteral("127.0.0.1/%1:/nada/KOVA2019.FDB").arg(porta))
                                   .setConnectTimeout(5));
        FAIL() << "attached to a closed port";
    } catch (const fb::Exception &erro) {
        EXPECT_EQ(erro.timedOutAfter(), 0) << erro.message().toStdString();
    }
}

} // namespace

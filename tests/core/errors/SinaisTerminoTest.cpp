// SIGTERM and SIGINT once the database engine is loaded: the program's own
// handler gets them (the engine would take them and leave the program open
// with dead connections), raises the flag the long loops test and asks the
// event loop to close.
#include "core/errors/SinaisTermino.h"
#include "tests/support/TempDatabase.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(SinaisTermino, afterTheEngineLoadsASignalIsOursAndTheConnectionLives)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao(banco.options()); // the engine is loaded and has set its handlers
    for (const int sinal : {SIGTERM, SIGINT}) {
        int pedidos = 0;
        InstalaSinaisTermino([&pedidos] { ++pedidos; });
        // A later attach (the reference database is attached per question)
        // does not take the signals back.
        const fb::Connection outra(banco.options());
        std::raise(sinal);
        EXPECT_TRUE(TerminoSinalizado());
        EXPECT_EQ(SinalRecebido(), sinal);
        for (int i = 0; i < 100 && pedidos == 0; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(pedidos, 1) << "the close is asked for in the event loop";
        EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"))->toInt64(),
                  1)
            << "the connection still works, so the close can finish its work";
        EsqueceTerminoSinalizado();
    }
    InstalaSinaisTermino();
    EXPECT_FALSE(TerminoSinalizado());
}

/// SIGTERM sent to the process from a thread that holds it back, as `kill`
/// from outside would: it waits, pending for the whole process, until a
/// thread that takes it runs the handler.
void enviaDeFora()
{
    std::thread([] {
        sigset_t termino;
        sigemptyset(&termino);
        sigaddset(&termino, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &termino, nullptr);
        ::kill(::getpid(), SIGTERM);
    }).join();
}

// A signal the handler takes after the watcher thread saw it pending must not
// leave the watcher waiting to read one: a statement under way when a later
// signal comes is still cancelled. The handler wins that race only now and
// then, hence the many signals.
TEST(SinaisTermino, theWatcherStillCancelsAfterSignalsItSawPendingWentToTheHandler)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao(banco.options());
    InstalaSinaisTermino();
    for (int i = 0; i < 2000; ++i) {
        enviaDeFora();
        while (!TerminoSinalizado())
            std::this_thread::yield();
        EsqueceTerminoSinalizado();
    }

    // Many seconds of work unless cancelled.
    const fb::cancellation::Cancellable cancelavel;
    fb::Statement longa(conexao, nullptr,
                        QStringLiteral("WITH RECURSIVE R AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 "
                                       "FROM R WHERE I < 400) SELECT COUNT(*) FROM R A CROSS JOIN R B CROSS JOIN R C"));
    longa.execute();
    std::thread sinal([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        enviaDeFora();
    });
    bool cancelada = false;
    try {
        longa.fetch();
    } catch (const fb::Exception &erro) {
        cancelada = erro.hasCode(isc_cancelled);
    }
    sinal.join();
    EXPECT_TRUE(cancelada) << "the statement under way is cancelled";
    EsqueceTerminoSinalizado();
}

// The watcher calls the engine's cancel, whose list of running operations is
// one of the process's statics: it is ended and joined before they go, at
// once even in the middle of its reaction to a signal, and cancels nothing
// after.
TEST(SinaisTermino, theWatcherEndsAtOnceEvenWhileItReactsAndCancelsNothingAfter)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao(banco.options());
    InstalaSinaisTermino();
    std::raise(SIGTERM);
    // The watcher now cancels what runs, again and again for a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QElapsedTimer relogio;
    relogio.start();
    EncerraVigiaSinais();
    EXPECT_LT(relogio.elapsed(), 1000);

    ASSERT_TRUE(TerminoSinalizado());
    {
        const fb::cancellation::Cancellable cancelavel;
        EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr,
                                             QStringLiteral("EXECUTE BLOCK RETURNS (N BIGINT) AS BEGIN N = 0; WHILE "
                                                            "(N < 3000000) DO N = N + 1; SUSPEND; END"))
                      ->toInt64(),
                  3000000)
            << "a statement is cancelled after the watcher ended";
    }
    EsqueceTerminoSinalizado();
    InstalaSinaisTermino();
}

} // namespace

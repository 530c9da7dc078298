// SIGTERM and SIGINT once the database engine is loaded: the program's own
// handler gets them (the engine would take them and leave the program open
// with dead connections), raises the flag the long loops test and asks the
// event loop to close.
#include "core/errors/SinaisTermino.h"
#include "tests/support/TempDatabase.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"

#include <QCoreApplication>

#include <csignal>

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

} // namespace

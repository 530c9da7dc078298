// Reading a statement's rows on a thread of their own: the same rows in the
// same order as fetching them in turn, errors where they happen, and a
// reader that can be left at any row.
#include "platform/fb/Cancellation.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ReadAhead.h"
#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

namespace {

/// Set on a thread whose allocations must fail, as on a system out of memory.
thread_local bool semMemoria = false;

} // namespace

// The program's allocations, failing on a thread that asks for it. The
// engine's libraries keep allocators of their own.
void *operator new(std::size_t tamanho)
{
    if (semMemoria)
        throw std::bad_alloc();
    if (void *p = std::malloc(tamanho == 0 ? 1 : tamanho))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace Qt::Literals::StringLiterals;

// Rows enough for many blocks, so that blocks go round and are read into
// again; texts of changing length (a short one after a long one in the same
// slot) and NULLs between them.
const QString linhas = uR"(
    EXECUTE BLOCK RETURNS (N INTEGER, TEXTO VARCHAR(300), VALOR NUMERIC(15,2), DIA DATE) AS
    BEGIN
      N = 0;
      WHILE (N < 5000) DO BEGIN
        N = N + 1;
        TEXTO = CASE WHEN MOD(N, 7) = 0 THEN NULL ELSE LPAD('', MOD(N * 37, 300), ASCII_CHAR(65 + MOD(N, 26))) END;
        VALOR = CASE WHEN MOD(N, 5) = 0 THEN NULL ELSE N / 100.00 END;
        DIA = DATEADD(N DAY TO DATE '2019-01-01');
        SUSPEND;
      END
    END)"_s;

std::vector<std::vector<fb::Value>> lidasUmaAUma(fb::Connection &conexao, const QString &sql)
{
    fb::Statement consulta(conexao, nullptr, sql);
    consulta.execute();
    std::vector<std::vector<fb::Value>> lidas;
    while (consulta.fetch())
        lidas.push_back(consulta.row());
    return lidas;
}

std::vector<fb::Value> valores(const fb::ReadAhead &leitura)
{
    std::vector<fb::Value> linha;
    for (int c = 0; c < int(leitura.columns().size()); ++c)
        linha.push_back(leitura.value(c));
    return linha;
}

/// A thread started as the read-ahead starts its own.
std::thread comThread(std::function<void()> ler)
{
    return std::thread(std::move(ler));
}

/// A system with no thread to spare.
std::thread semThread(std::function<void()>)
{
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Row 700 divides by zero.
const QString erroNaLinha700 = uR"(
    EXECUTE BLOCK RETURNS (N INTEGER, Q INTEGER) AS
    BEGIN
      N = 0;
      WHILE (N < 1000) DO BEGIN N = N + 1; Q = 1 / (700 - N); SUSPEND; END
    END)"_s;

/// `linhas` quick rows, then minutes of engine time before the next.
QString linhasAntesDeUmaPausa(int linhas)
{
    return uR"(
        EXECUTE BLOCK RETURNS (N BIGINT) AS
        BEGIN
          N = 0;
          WHILE (N < %1) DO BEGIN N = N + 1; SUSPEND; END
          WHILE (N < 2000000000) DO N = N + 1;
          SUSPEND;
        END)"_s.arg(linhas);
}

TEST(ReadAhead, givesEveryRowInOrderAsFetchingInTurnDoes)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    const auto esperadas = lidasUmaAUma(conexao, linhas);
    ASSERT_EQ(esperadas.size(), 5000u);

    fb::Statement consulta(conexao, nullptr, linhas);
    consulta.execute();
    fb::ReadAhead leitura(consulta);
    EXPECT_EQ(leitura.columns().size(), 4u);
    std::size_t n = 0;
    QString guardado; // a value kept past its block, as a writer's cache keeps one
    while (leitura.fetch()) {
        ASSERT_LT(n, esperadas.size());
        ASSERT_EQ(valores(leitura), esperadas[n]) << "row " << n + 1;
        if (n == 3)
            guardado = leitura.value(1).toString();
        ++n;
    }
    EXPECT_EQ(n, esperadas.size());
    EXPECT_EQ(guardado, esperadas[3][1].toString());
    EXPECT_FALSE(leitura.fetch()) << "the end stays the end";
}

TEST(ReadAhead, aQueryWithNoRowsEndsAtOnce)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    fb::Statement consulta(conexao, nullptr, u"SELECT 1 FROM RDB$DATABASE WHERE 1 = 0"_s);
    consulta.execute();
    fb::ReadAhead leitura(consulta);
    EXPECT_FALSE(leitura.fetch());
}

/// The 699 rows before row 700's error arrive, then the error itself.
void esperaErroDepoisDas699Linhas(fb::Connection &conexao, const fb::ReadAhead::ThreadStart &inicio)
{
    fb::Statement consulta(conexao, nullptr, erroNaLinha700);
    consulta.execute();
    fb::ReadAhead leitura(consulta, inicio);
    int n = 0;
    try {
        while (leitura.fetch())
            EXPECT_EQ(leitura.value(0).toInt64(), ++n);
        FAIL() << "the error was lost";
    } catch (const fb::Exception &erro) {
        EXPECT_TRUE(erro.hasCode(isc_arith_except)) << erro.message().toStdString();
    }
    EXPECT_EQ(n, 699);
}

TEST(ReadAhead, anErrorComesAfterTheRowsBeforeIt)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    esperaErroDepoisDas699Linhas(conexao, comThread);
}

TEST(ReadAhead, aReaderLeftEarlyStopsItsThreadAndTheConnectionGoesOn)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    {
        fb::Statement consulta(conexao, nullptr, linhas);
        consulta.execute();
        fb::ReadAhead leitura(consulta);
        ASSERT_TRUE(leitura.fetch());
        // Gone with rows still to read and the reading thread waiting for room.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s)->toInt64(), 1);
}

TEST(ReadAhead, theReadingThreadIsCancelledWhenItsMakerWasCancellable)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    fb::Statement consulta(conexao, nullptr, linhasAntesDeUmaPausa(1));
    const fb::cancellation::Cancellable cancelavel;
    consulta.execute();
    QElapsedTimer relogio;
    relogio.start();
    std::atomic<bool> fim{false};
    std::thread cancelador([&fim] {
        while (!fim.load()) {
            fb::cancellation::cancelRunningOperations();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    try {
        fb::ReadAhead leitura(consulta);
        while (leitura.fetch()) {
        }
        ADD_FAILURE() << "the query ran to its end";
    } catch (const fb::Exception &erro) {
        EXPECT_TRUE(erro.hasCode(isc_cancelled)) << erro.message().toStdString();
    }
    fim.store(true);
    cancelador.join();
    EXPECT_LT(relogio.elapsed(), 20000);
}

// A writer that fails on its own leaves through here while its reader waits
// for the engine's next row: the fetch is cancelled, not waited for.
TEST(ReadAhead, aReaderLeftDuringALongFetchIsCancelledAndItsCallerLeavesAtOnce)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    fb::Statement consulta(conexao, nullptr, linhasAntesDeUmaPausa(300));
    const fb::cancellation::Cancellable cancelavel;
    consulta.execute();
    QElapsedTimer relogio;
    {
        fb::ReadAhead leitura(consulta);
        ASSERT_TRUE(leitura.fetch());
        // The reader is past the quick rows, in the engine's long pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        relogio.start();
    }
    EXPECT_LT(relogio.elapsed(), 3000) << "the caller waited for the engine";
    EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s)->toInt64(), 1)
        << "the connection goes on";
}

// A caller whose rows are long in coming is called back while it waits, the
// statement's execute included, and leaves when the callback throws: the
// reading is given up and cancelled, and the connection goes on.
TEST(ReadAhead, aCallerWaitingForItsRowsIsCalledBackAndLeavesWhenTheCallbackThrows)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    fb::Statement consulta(conexao, nullptr, linhasAntesDeUmaPausa(0));
    const fb::cancellation::Cancellable cancelavel;
    int chamadas = 0;
    QElapsedTimer relogio;
    const auto espera = [&] {
        if (++chamadas < 3)
            return;
        relogio.start();
        throw std::runtime_error("desistiu");
    };
    try {
        fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = espera});
        while (leitura.fetch()) {
        }
        ADD_FAILURE() << "the rows came";
    } catch (const std::runtime_error &erro) {
        EXPECT_STREQ(erro.what(), "desistiu");
    }
    EXPECT_EQ(chamadas, 3);
    EXPECT_LT(relogio.elapsed(), 3000) << "the caller waited for the engine";
    EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s)->toInt64(), 1)
        << "the connection goes on";
}

TEST(ReadAhead, withNoThreadToSpareTheCallersThreadReadsTheSameRowsAndErrors)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    const auto esperadas = lidasUmaAUma(conexao, linhas);
    {
        fb::Statement consulta(conexao, nullptr, linhas);
        consulta.execute();
        fb::ReadAhead leitura(consulta, semThread);
        std::size_t n = 0;
        while (leitura.fetch()) {
            ASSERT_LT(n, esperadas.size());
            ASSERT_EQ(valores(leitura), esperadas[n]) << "row " << n + 1;
            ++n;
        }
        EXPECT_EQ(n, esperadas.size());
        EXPECT_FALSE(leitura.fetch());
    }
    esperaErroDepoisDas699Linhas(conexao, semThread);
}

/// What value(column) throws, as the statement's value() would word it.
std::string erroDeValor(const fb::ReadAhead &leitura, int coluna)
{
    try {
        leitura.value(coluna);
    } catch (const std::out_of_range &erro) {
        return std::string("out_of_range: ") + erro.what();
    } catch (const std::logic_error &erro) {
        return std::string("logic_error: ") + erro.what();
    }
    return "nothing";
}

// As the statement's own value() does: no row before the first fetch nor
// after the end, no column past the last.
TEST(ReadAhead, aValueIsGivenOnlyForARowAndAColumnThere)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    for (const fb::ReadAhead::ThreadStart &inicio : {fb::ReadAhead::ThreadStart(comThread), fb::ReadAhead::ThreadStart(semThread)}) {
        fb::Statement consulta(conexao, nullptr, u"SELECT 1, 2 FROM RDB$DATABASE"_s);
        consulta.execute();
        fb::ReadAhead leitura(consulta, inicio);
        EXPECT_EQ(erroDeValor(leitura, 0), "logic_error: no current row: fetch() first");
        ASSERT_TRUE(leitura.fetch());
        EXPECT_EQ(leitura.value(1).toInt64(), 2);
        EXPECT_EQ(erroDeValor(leitura, 2), "out_of_range: column 2 out of range");
        EXPECT_EQ(erroDeValor(leitura, -1), "out_of_range: column -1 out of range");
        EXPECT_FALSE(leitura.fetch());
        EXPECT_EQ(erroDeValor(leitura, 0), "logic_error: no current row: fetch() first");
    }
}

// A reader out of memory hands the failure over as it does any error: the
// caller gets it, and the process goes on.
TEST(ReadAhead, aReaderOutOfMemoryHandsTheFailureToItsCaller)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    fb::Statement consulta(conexao, nullptr, linhas);
    consulta.execute();
    const fb::ReadAhead::ThreadStart leitorSemMemoria = [](std::function<void()> ler) {
        return std::thread([ler = std::move(ler)] {
            semMemoria = true;
            ler();
        });
    };
    fb::ReadAhead leitura(consulta, leitorSemMemoria);
    EXPECT_THROW(leitura.fetch(), std::bad_alloc);
    EXPECT_FALSE(leitura.fetch()) << "the failure ended the reading";
}

} // namespace

// A server that answers, busy with a long sort the engine does not stop for a
// cancel, is never given up: a reader left during the sort is left to the
// server, the caller goes on within a moment, and the process's connections
// keep working. A connection the program did give up (its server stopped
// answering) fails the call under way as cancelled and every later call as
// lost.
#include "platform/fb/Cancellation.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ReadAhead.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/OrdenacaoLonga.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

const QString ordenacaoLonga = testsupport::ordenacaoLonga();

/// How long a caller may take to go on once it leaves: two seconds.
constexpr qint64 limite = 2000;

class ServidorOcupado : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        servidor = new testsupport::FirebirdServer();
        if (servidor->isRunning())
            fb::Connection::create(fb::ConnectionOptions().setDatabase(caminho())).close();
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        if (!servidor->isRunning())
            GTEST_SKIP() << servidor->failure().toStdString();
    }

    static QString caminho() { return servidor->dir() + u"/ocupado.fdb"_s; }
    static fb::Connection conecta()
    {
        return fb::Connection(fb::ConnectionOptions()
                                  .setDatabase(servidor->databaseString(caminho()))
                                  .setUser(servidor->user())
                                  .setPassword(servidor->password()));
    }
    static bool responde(fb::Connection &conexao)
    {
        return fb::Statement::queryScalar(conexao, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s)->toInt64() == 1;
    }

    static testsupport::FirebirdServer *servidor;
};

testsupport::FirebirdServer *ServidorOcupado::servidor = nullptr;

/// A relay on a loopback port in front of the server. Connections made
/// before `retemNovas` pass through both ways; those made after it are held:
/// taken and never answered, as a server too loaded to attach anyone in time
/// looks to a new connection.
class Rele {
public:
    explicit Rele(quint16 destino) : m_destino(destino)
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in endereco = enderecoLocal(0);
        socklen_t tamanho = sizeof endereco;
        if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr *>(&endereco), tamanho) != 0
            || ::listen(m_escuta, 16) != 0
            || ::getsockname(m_escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
            throw std::runtime_error("no relay port");
        m_porta = ntohs(endereco.sin_port);
        m_aceita = std::thread([this] { aceita(); });
    }
    ~Rele()
    {
        ::shutdown(m_escuta, SHUT_RDWR);
        m_aceita.join();
        for (int fd : m_abertos)
            ::shutdown(fd, SHUT_RDWR);
        for (std::thread &bomba : m_bombas)
            bomba.join();
        for (int fd : m_abertos)
            ::close(fd);
        ::close(m_escuta);
    }
    Rele(const Rele &) = delete;
    Rele &operator=(const Rele &) = delete;

    quint16 porta() const { return m_porta; }
    void retemNovas() { m_retem = true; }

private:
    static sockaddr_in enderecoLocal(quint16 porta)
    {
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        endereco.sin_port = htons(porta);
        return endereco;
    }
    void aceita()
    {
        for (;;) {
            const int cliente = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (cliente < 0)
                return;
            m_abertos.push_back(cliente);
            if (m_retem)
                continue;
            const int destino = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in endereco = enderecoLocal(m_destino);
            m_abertos.push_back(destino);
            if (::connect(destino, reinterpret_cast<const sockaddr *>(&endereco), sizeof endereco) != 0) {
                ::shutdown(cliente, SHUT_RDWR);
                continue;
            }
            m_bombas.emplace_back(bombeia, cliente, destino);
            m_bombas.emplace_back(bombeia, destino, cliente);
        }
    }
    /// Passes what one side sends to the other until either goes.
    static void bombeia(int de, int para)
    {
        char bytes[16384];
        for (ssize_t lidos; (lidos = ::read(de, bytes, sizeof bytes)) > 0;) {
            for (ssize_t escritos = 0; escritos < lidos;) {
                const ssize_t n = ::write(para, bytes + escritos, std::size_t(lidos - escritos));
                if (n <= 0) {
                    ::shutdown(de, SHUT_RDWR);
                    return;
                }
                escritos += n;
            }
        }
        ::shutdown(para, SHUT_RDWR);
    }

    const quint16 m_destino;
    int m_escuta = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_retem{false};
    std::vector<int> m_abertos;       ///< only the accepting thread adds, until it is joined
    std::vector<std::thread> m_bombas; ///< the same
    std::thread m_aceita;
};

/// The caller's own reason to leave while it waits for its rows.
struct Desistencia : std::runtime_error {
    Desistencia() : std::runtime_error("the caller leaves") {}
};

/// Reads the long sort on `conexao` and leaves while the rows wait on it; the
/// milliseconds from the leaving to the caller going on.
qint64 deixaALeitura(fb::Connection &conexao)
{
    QElapsedTimer relogio;
    {
        const fb::cancellation::Cancellable cancelavel;
        fb::Statement consulta(conexao, nullptr, ordenacaoLonga);
        const auto desiste = [&relogio] {
            relogio.start();
            throw Desistencia();
        };
        try {
            fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = desiste});
            leitura.fetch();
            ADD_FAILURE() << "the rows came before the caller left";
        } catch (const Desistencia &) {
        }
    }
    return relogio.elapsed();
}

// The caller leaves while its rows wait on the sort (as "Cancelar" or a
// writer's full disk leaves): it goes on within the bound, the server keeps
// every connection, a second connection answers at once, and the reader's
// own connection answers again once the server is done with the sort.
TEST_F(ServidorOcupado, aReaderLeftDuringALongSortIsLeftToTheServerThatAnswers)
{
    fb::Connection conexao = conecta();
    fb::Connection segunda = conecta();
    const qint64 decorrido = deixaALeitura(conexao);
    RecordProperty("ms_ate_seguir", int(decorrido));
    EXPECT_LT(decorrido, limite);

    EXPECT_TRUE(fb::cancellation::operationUnderWayOn(conexao.attachment())) << "the sort ended before the test saw it";
    EXPECT_EQ(fb::cancellation::abandonedServer(conexao.attachment()), std::string()) << "the server was given up";
    QElapsedTimer segundaResposta;
    segundaResposta.start();
    EXPECT_TRUE(responde(segunda));
    EXPECT_LT(segundaResposta.elapsed(), limite);
    EXPECT_TRUE(responde(conexao)) << "the reader's connection was lost";
}

// The program closes a connection its left reader still waits on (it ends,
// or opens the installation again): the connection is dropped at once
// instead of waiting for the sort, and the server's other connections stay.
// The reader has done with the connection by the time the close returns: a
// reader still letting its statement go as the connection was torn down
// called into what the detach had freed, and crashed the program. Here the
// reading thread lingers after its last call, so that only a close that
// waits for it sees it done.
TEST_F(ServidorOcupado, closingAConnectionALeftReaderWaitsOnDropsItAtOnce)
{
    fb::Connection conexao = conecta();
    fb::Connection segunda = conecta();
    auto leitorAcabou = std::make_shared<std::atomic<bool>>(false);
    const fb::ReadAhead::ThreadStart leitorDemorado = [leitorAcabou](std::function<void()> ler) {
        return std::thread([ler = std::move(ler), leitorAcabou] {
            ler();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            *leitorAcabou = true;
        });
    };
    {
        const fb::cancellation::Cancellable cancelavel;
        fb::Statement consulta(conexao, nullptr, ordenacaoLonga);
        try {
            fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = [] { throw Desistencia(); }},
                                  leitorDemorado);
            leitura.fetch();
        } catch (const Desistencia &) {
        }
    }
    ASSERT_TRUE(fb::cancellation::operationUnderWayOn(conexao.attachment())) << "the sort ended too soon";
    QElapsedTimer relogio;
    relogio.start();
    conexao.close();
    EXPECT_LT(relogio.elapsed(), limite);
    EXPECT_TRUE(*leitorAcabou) << "the connection closed while its left reader still ran";
    EXPECT_TRUE(responde(segunda));
}

// The server is asked whether it still answers a moment after the cancel,
// and is given a whole second from the asking: a loaded server's attach may
// take most of it. Here no new attach is ever answered (a relay holds them):
// the server is given up only once the asking has waited its second, and the
// caller still goes on within the bound.
TEST_F(ServidorOcupado, theServerIsAskedAndGivenItsWholeSecondBeforeItIsGivenUp)
{
    const QString endereco = servidor->databaseString(QString());
    Rele rele(quint16(endereco.section(u'/', 1).section(u':', 0, 0).toUInt()));
    fb::Connection conexao(fb::ConnectionOptions()
                               .setDatabase(u"127.0.0.1/%1:%2"_s.arg(rele.porta()).arg(caminho()))
                               .setUser(servidor->user())
                               .setPassword(servidor->password()));
    rele.retemNovas();
    const qint64 decorrido = deixaALeitura(conexao);
    RecordProperty("ms_ate_seguir", int(decorrido));

    EXPECT_NE(fb::cancellation::abandonedServer(conexao.attachment()), std::string()) << "the relay answered";
    // Asked after 200 ms, then a whole second: given up no sooner than 1.2 s.
    EXPECT_GE(decorrido, 1150) << "the server was given up before the asking had its second";
    EXPECT_LT(decorrido, limite);
}

/// A call on an abandoned connection.
using Chamada = std::function<void()>;

/// What a call on an abandoned connection fails with.
fb::Exception falhaDe(const Chamada &chamada)
{
    try {
        chamada();
    } catch (const fb::Exception &erro) {
        return erro;
    }
    throw std::logic_error("the call on the abandoned connection succeeded");
}

// A call under way when its connection is abandoned was given up by the
// program: it fails as the engine's cancel does (the run reads it as its
// interruption or cancel), not as a network failure.
TEST_F(ServidorOcupado, aCallUnderWayWhenItsConnectionIsAbandonedFailsAsCancelled)
{
    fb::Connection conexao = conecta();
    fb::Statement consulta(conexao, nullptr, ordenacaoLonga);
    std::unique_ptr<fb::Exception> erro;
    // The sort is the call under way: the client sends the execute with the
    // first fetch.
    std::atomic<bool> buscando{false};
    std::thread chamada([&] {
        try {
            consulta.execute();
            buscando.store(true);
            consulta.fetch();
        } catch (const fb::Exception &e) {
            erro = std::make_unique<fb::Exception>(e);
        }
    });
    while (!buscando.load() || !fb::cancellation::operationUnderWayOn(conexao.attachment()))
        std::this_thread::yield();
    fb::cancellation::abandonConnection(conexao.attachment());
    chamada.join();
    ASSERT_TRUE(erro) << "the call was not given up";
    EXPECT_EQ(erro->gdsCode(), isc_cancelled) << erro->message().toStdString();
}

// Every later call on an abandoned connection fails as a lost connection to
// its server, in the client library's own words, which the program's error
// handler takes for one to open again.
TEST_F(ServidorOcupado, everyLaterCallOnAnAbandonedConnectionFailsAsLost)
{
    // Each case makes, before the abandon, what its call needs.
    const struct {
        const char *caso;
        std::function<Chamada(fb::Connection &)> prepara;
    } casos[] = {
        {"prepare",
         [](fb::Connection &c) { return [&c] { fb::Statement(c, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s); }; }},
        {"startTransaction", [](fb::Connection &c) { return [&c] { fb::Transaction t(c); }; }},
        {"execute",
         [](fb::Connection &c) {
             auto consulta = std::make_shared<fb::Statement>(c, nullptr, u"SELECT 1 FROM RDB$DATABASE"_s);
             return [consulta] { consulta->execute(), consulta->fetch(); };
         }},
    };
    for (const auto &caso : casos) {
        fb::Connection conexao = conecta();
        ASSERT_TRUE(responde(conexao));
        const Chamada chamada = caso.prepara(conexao);
        fb::cancellation::abandonConnection(conexao.attachment());
        const fb::Exception erro = falhaDe(chamada);
        EXPECT_EQ(erro.gdsCode(), isc_network_error) << caso.caso << ": " << erro.message().toStdString();
        EXPECT_TRUE(erro.message().startsWith(u"Unable to complete network request to host \"127.0.0.1/"_s))
            << caso.caso << ": " << erro.message().toStdString();
    }
}

} // namespace

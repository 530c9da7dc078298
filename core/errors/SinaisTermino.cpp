#include "core/errors/SinaisTermino.h"

#include "core/errors/CodigosSaida.h"
#include "platform/fb/Cancellation.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<int> sinalRecebido{0};
/// Whether the program's handler has the signals (InstalaSinaisTermino ran).
std::atomic<bool> instalado{false};
int canal[2] = {-1, -1}; ///< wakes the event loop
int aviso[2] = {-1, -1}; ///< wakes the watcher thread
int fimVigia[2] = {-1, -1}; ///< readable once the watcher must end
std::function<void()> acaoTermino;
/// What the process says as it ends at once (RetemSinaisTermino); may be null.
std::atomic<const char *> avisoTerminoJa{nullptr};

sigset_t sinaisTermino();

void acorda(int fd)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(fd, &byte, 1);
}

/// Only what a signal handler may do: store the number and wake the event
/// loop and the watcher through their pipes.
void aoSinal(int sinal)
{
    sinalRecebido.store(sinal);
    acorda(canal[1]);
    acorda(aviso[1]);
}

void abreCanal()
{
    if (canal[0] >= 0)
        return;
    if (!QCoreApplication::instance() || ::pipe2(canal, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Lives as long as the application; read in the event loop.
    auto *notificador = new QSocketNotifier(canal[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificador, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(canal[0], bytes, sizeof bytes) > 0) {
        }
        if (acaoTermino)
            acaoTermino();
    });
}

/// Ends the process now, with the interrupted run's code: for a moment the
/// program cannot leave on its own (signals still held back, an attach that
/// does not return), when nothing of its work is half done.
[[noreturn]] void terminaJa()
{
    if (const char *aviso = avisoTerminoJa.load())
        std::fputs(aviso, stdout);
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(CodigoSaida::Interrompida);
}

/// Waits one step of the watcher's reaction; false when it must end instead.
bool esperaPasso()
{
    pollfd fim{fimVigia[0], POLLIN, 0};
    return ::poll(&fim, 1, 50) == 0;
}

/// How long a server has to act on the cancel before it is taken as one that
/// has stopped answering, and how long a call on an abandoned connection has
/// to come back before the program ends at once.
constexpr auto graca = std::chrono::milliseconds(1000);
constexpr auto prazoAbandonadas = std::chrono::milliseconds(700);

/// What the main thread cannot do while the engine holds it: a statement
/// under way is cancelled (it fails, and the run ends as interrupted), again
/// at every step while the signal stands: one being prepared when the signal
/// came starts after the first pass, and the run only stops asking for work
/// at its next check. A server that has not acted on the cancel within the
/// grace has stopped answering (a frozen machine, a cut network): every
/// connection to a server is abandoned, so whatever waits on one fails at
/// once and the program leaves as after any interruption, and the server
/// rolls back what they had open when it sees them gone. An attach cannot be
/// cancelled, so one that has not returned in a moment ends the program at
/// once; so does a call that has not come back from an abandoned connection.
void reageAoSinal()
{
    for (int i = 0; i < 6 && fb::cancellation::attachUnderWay(); ++i) {
        if (!esperaPasso())
            return;
    }
    if (fb::cancellation::attachUnderWay())
        terminaJa();
    const auto abandona = std::chrono::steady_clock::now() + graca;
    const auto desiste = abandona + prazoAbandonadas;
    while (sinalRecebido.load() != 0) {
        fb::cancellation::cancelRunningOperations();
        const auto agora = std::chrono::steady_clock::now();
        if (agora >= abandona)
            fb::cancellation::abandonServers();
        if (agora >= desiste && fb::cancellation::abandonedOperationUnderWay())
            terminaJa();
        if (!esperaPasso())
            return;
    }
}

/// The watcher thread. While the signals are held back it takes them from
/// `sinais` (a signalfd; neither the engine's handler nor any other thread
/// sees them) and ends the program: the installation is still being opened,
/// or a start-up message waits for a click, and nothing is written yet. Once
/// the handler has them, the handler wakes it through `aviso`. It touches
/// nothing of the program's but the signal's number, the two pipes and the
/// engine's cancel: the program's own code stays single-threaded. It ends as
/// soon as `fimVigia` is readable, even in the middle of its reaction.
void vigia(int sinais)
{
    const sigset_t termino = sinaisTermino();
    ::pthread_sigmask(SIG_BLOCK, &termino, nullptr);
    pollfd fds[3] = {{sinais, POLLIN, 0}, {aviso[0], POLLIN, 0}, {fimVigia[0], POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 3, -1) <= 0)
            continue;
        if (fds[2].revents != 0)
            return;
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            if (::read(sinais, &info, sizeof info) == ssize_t(sizeof info)) {
                sinalRecebido.store(int(info.ssi_signo));
                if (!instalado.load())
                    terminaJa();
                acorda(canal[1]);
                reageAoSinal();
            }
        }
        if (fds[1].revents & POLLIN) {
            char bytes[16];
            while (::read(aviso[0], bytes, sizeof bytes) > 0) {
            }
            reageAoSinal();
        }
    }
}

/// The watcher thread, joined before the process's statics go: it calls the
/// engine's cancel, whose list of running operations is one of them.
class Vigia {
public:
    ~Vigia() { para(); }

    /// Starts the watcher unless it runs.
    void inicia()
    {
        const std::lock_guard guarda(m_trava);
        if (m_thread.joinable())
            return;
        if (m_sinais < 0) {
            const sigset_t sinais = sinaisTermino();
            // Not blocking: a signal seen pending here may be taken by a
            // thread that lets it in (the handler's) before it is read, and a
            // read that waited for the next one would never see the handler's
            // wake-up: no statement would be cancelled for that signal or any
            // later one.
            m_sinais = ::signalfd(-1, &sinais, SFD_CLOEXEC | SFD_NONBLOCK);
        }
        if (m_sinais < 0 || (aviso[0] < 0 && ::pipe2(aviso, O_CLOEXEC | O_NONBLOCK) != 0)
            || ::pipe2(fimVigia, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_thread = std::thread(vigia, m_sinais);
    }

    /// Ends the watcher and waits for it: within a step of its reaction.
    void para()
    {
        const std::lock_guard guarda(m_trava);
        if (!m_thread.joinable())
            return;
        acorda(fimVigia[1]);
        m_thread.join();
        for (int &fd : fimVigia) {
            ::close(fd);
            fd = -1;
        }
    }

private:
    std::mutex m_trava;
    int m_sinais = -1;
    std::thread m_thread;
};

Vigia &oVigia()
{
    static Vigia vigia;
    return vigia;
}

sigset_t sinaisTermino()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    return sinais;
}

} // namespace

void RetemSinaisTermino(const char *avisoTermino)
{
    avisoTerminoJa.store(avisoTermino);
    const sigset_t sinais = sinaisTermino();
    ::pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    oVigia().inicia();
}

void InstalaSinaisTermino(std::function<void()> aoTermino)
{
    acaoTermino = std::move(aoTermino);
    abreCanal();
    oVigia().inicia();
    struct sigaction acao {};
    acao.sa_handler = &aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
    instalado.store(true);
    // Only now: a signal held back arrives at this handler, never the engine's.
    const sigset_t sinais = sinaisTermino();
    ::pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
}

bool TerminoSinalizado()
{
    return sinalRecebido.load() != 0;
}

int SinalRecebido()
{
    return sinalRecebido.load();
}

void EsqueceTerminoSinalizado()
{
    sinalRecebido.store(0);
}

void EncerraVigiaSinais()
{
    oVigia().para();
}

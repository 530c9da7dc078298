#include "core/errors/SinaisTermino.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

std::atomic<int> sinalRecebido{0};
int canal[2] = {-1, -1};
std::function<void()> acaoTermino;

/// Only what a signal handler may do: store the number and wake the event
/// loop through the pipe.
void aoSinal(int sinal)
{
    sinalRecebido.store(sinal);
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(canal[1], &byte, 1);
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

sigset_t sinaisTermino()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    return sinais;
}

} // namespace

void RetemSinaisTermino()
{
    const sigset_t sinais = sinaisTermino();
    ::pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

void InstalaSinaisTermino(std::function<void()> aoTermino)
{
    acaoTermino = std::move(aoTermino);
    abreCanal();
    struct sigaction acao {};
    acao.sa_handler = &aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, nullptr);
    ::sigaction(SIGINT, &acao, nullptr);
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

/*
 * Decides which copy of the program runs, and lets a later start wake that copy. The lock file
 * alone settles who runs. The copy that takes it (Trava) then listens on a local socket with the
 * same path, and a later start (AtivaOutra) sends one request line to it. The server (atende)
 * calls the stored callback and answers with one reply line. Escuta needs Trava to succeed first.
 * The static helpers turn an instance name into paths: a relative name is resolved in PastaTravas,
 * and its lock is that path plus ".lock".
 */
#include "core/app/InstanciaUnica.h"

#include "core/config/Configuracao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <unistd.h>

namespace {

// Request and reply are each a single line ending in a newline. This lets the server wait for
// canReadLine and the client compare only a prefix.
const QByteArray pedido = "ATIVAR\n";
const QByteArray resposta = "ATIVADA\n";
constexpr int espera = 2000; // milliseconds a start waits for the running one

QString prefixoNome()
{
    // The user id keeps two users' names apart inside a shared folder.
    return QStringLiteral("pravolt2019-%1-").arg(::getuid());
}

} // namespace

InstanciaUnica::InstanciaUnica(const QString &nome, QObject *parent)
    : QObject(parent), m_nome(Caminho(nome)), m_trava(ArquivoTrava(nome))
{
    // Only a dead holder makes a lock stale, never its age: a run may last hours.
    m_trava.setStaleLockTime(0);
    // Restricts connections to the user who runs the program.
    m_servidor.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::atende);
}

QString InstanciaUnica::NomePadrao()
{
    // Only the first 8 hex digits of the folder's SHA-1 are kept, so each installation folder gets
    // its own name within this user's prefix.
    const QByteArray pasta = QCryptographicHash::hash(PastaExecutavel().toUtf8(), QCryptographicHash::Sha1);
    return prefixoNome() + QString::fromLatin1(pasta.toHex().left(8));
}

QString InstanciaUnica::PastaTravas()
{
    const QString execucao = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A runtime folder that is not absolute, or does not exist, is ignored.
    if (QDir::isAbsolutePath(execucao) && QFileInfo(execucao).isDir())
        return QDir::cleanPath(execucao);
    const QString pasta = QDir::homePath() + QStringLiteral("/.cache/pravolt2019");
    // Permissions are set only when this call created the folder; a folder that already exists
    // keeps its own.
    if (!QFileInfo(pasta).isDir() && QDir().mkpath(pasta))
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

QString InstanciaUnica::Caminho(const QString &nome)
{
    return QDir::isAbsolutePath(nome) ? nome : QDir(PastaTravas()).filePath(nome);
}

QList<qint64> InstanciaUnica::DonosTravas()
{
    QList<qint64> donos;
    const QDir pasta(PastaTravas());
    for (const QString &arquivo : pasta.entryList({prefixoNome() + QStringLiteral("*.lock")}, QDir::Files)) {
        // chopped(5) removes ".lock", and DonoTrava adds it back. For example,
        // "pravolt2019-1000-abcd1234.lock" becomes the name "pravolt2019-1000-abcd1234".
        const QString nome = pasta.filePath(arquivo.chopped(5));
        if (const qint64 dono = DonoTrava(nome))
            donos << dono;
    }
    return donos;
}

QString InstanciaUnica::ArquivoTrava(const QString &nome)
{
    return Caminho(nome) + QStringLiteral(".lock");
}

qint64 InstanciaUnica::DonoTrava(const QString &nome)
{
    QLockFile trava(ArquivoTrava(nome));
    trava.setStaleLockTime(0);
    // If the lock can be taken at once, nobody holds it. It is released straight away so the probe
    // leaves no lock behind.
    if (trava.tryLock(0)) {
        trava.unlock();
        return 0;
    }
    qint64 pid = 0;
    QString host;
    QString aplicacao;
    // Also returns 0 when the lock's information cannot be read, so such a lock counts as unheld.
    return trava.getLockInfo(&pid, &host, &aplicacao) ? pid : 0;
}

bool InstanciaUnica::Trava()
{
    // Once held, later calls return true without trying the lock again.
    return m_trava.isLocked() || m_trava.tryLock(0);
}

bool InstanciaUnica::AtivaOutra()
{
    QLocalSocket socket;
    socket.connectToServer(m_nome);
    // Each step waits at most espera, so with no copy listening the call fails within about two
    // seconds per step.
    if (!socket.waitForConnected(espera))
        return false;
    socket.write(pedido);
    if (!socket.waitForBytesWritten(espera))
        return false;
    // The loop body is empty: the condition itself waits until the whole reply is there, or until
    // a wait times out.
    while (socket.bytesAvailable() < resposta.size() && socket.waitForReadyRead(espera)) {
    }
    return socket.readAll().startsWith(resposta);
}

bool InstanciaUnica::Escuta(std::function<void()> ativa)
{
    // The callback is stored before the lock check, so even a call that fails replaces it.
    m_ativa = std::move(ativa);
    if (!Trava())
        return false;
    if (m_servidor.listen(m_nome))
        return true;
    // The lock is ours: a name still bound was left by a copy that died.
    if (m_servidor.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Removing the socket file left behind lets the second listen bind the name.
    QLocalServer::removeServer(m_nome);
    return m_servidor.listen(m_nome);
}

void InstanciaUnica::atende()
{
    // Takes every pending connection; each socket deletes itself once it disconnects.
    while (QLocalSocket *socket = m_servidor.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            // A line that is not the request gets no reply and no activation, but the connection
            // is closed either way.
            if (socket->readLine() == pedido) {
                if (m_ativa)
                    m_ativa();
                socket->write(resposta);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

#include "core/app/InstanciaUnica.h"

#include <QLocalSocket>

#include <unistd.h>

namespace {

const QByteArray pedido = "ATIVAR\n";
const QByteArray resposta = "ATIVADA\n";
constexpr int espera = 2000; // milliseconds a start waits for the running one

} // namespace

InstanciaUnica::InstanciaUnica(const QString &nome, QObject *parent) : QObject(parent), m_nome(nome)
{
    m_servidor.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::atende);
}

QString InstanciaUnica::NomePadrao()
{
    return QStringLiteral("pravolt2019-%1").arg(::getuid());
}

bool InstanciaUnica::AtivaOutra()
{
    QLocalSocket socket;
    socket.connectToServer(m_nome);
    if (!socket.waitForConnected(espera))
        return false;
    socket.write(pedido);
    if (!socket.waitForBytesWritten(espera))
        return false;
    while (socket.bytesAvailable() < resposta.size() && socket.waitForReadyRead(espera)) {
    }
    return socket.readAll().startsWith(resposta);
}

bool InstanciaUnica::Escuta(std::function<void()> ativa)
{
    m_ativa = std::move(ativa);
    if (m_servidor.listen(m_nome))
        return true;
    // A name left behind by a program that crashed answers nobody: take it.
    if (m_servidor.serverError() != QAbstractSocket::AddressInUseError || AtivaOutra())
        return false;
    QLocalServer::removeServer(m_nome);
    return m_servidor.listen(m_nome);
}

void InstanciaUnica::atende()
{
    while (QLocalSocket *socket = m_servidor.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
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

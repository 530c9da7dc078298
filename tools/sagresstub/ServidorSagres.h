#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

/// A stand-in of the court's SAGRES capture service on a loopback port. It
/// answers GET "/api/v1/<kind>" with the file "<kind>.json" of its fixture
/// folder once the AuthToken header carries the expected token (401
/// otherwise); unknown paths get 404. The file is served whole, whatever the
/// query (the tests' fixed replies), or, with `filtraPorPedido`, cut to the
/// rows of the unit and period asked, as the service answers. It remembers
/// every request, and can be told to misbehave for the tests and the demo.
class ServidorSagres : public QAbstractHttpServer {
    Q_OBJECT
public:
    /// How the next replies go wrong.
    enum class Falha {
        Nenhuma,
        Erro500,        ///< status 500 with a JSON error body
        JsonInvalido,   ///< status 200, a body cut in the middle
        Lenta,          ///< the fixture after `atrasoMs`
        Redireciona,    ///< 302 to the same path on `portaRedirecionamento`
        RedirecionaLocal ///< 302 to the same path with "&r=1" on this server
    };

    /// A request as it arrived.
    struct Pedido {
        QByteArray alvo; ///< path and query, as sent
        QList<QPair<QByteArray, QByteArray>> cabecalhos;
        QByteArray cabecalho(const QByteArray &nome) const;
    };

    ServidorSagres(QString pastaFixtures, QByteArray token, QObject *parent = nullptr);

    /// Listens on 127.0.0.1 (port 0: any free one); returns the port, 0 on failure.
    quint16 escuta(quint16 porta = 0);
    QString urlBase() const;

    Falha falha = Falha::Nenhuma;
    int atrasoMs = 3000;
    quint16 portaRedirecionamento = 0;
    /// Answer with the rows of the unit and period the query asks only.
    bool filtraPorPedido = false;
    /// A body served instead of the fixtures, with its status.
    std::optional<QPair<int, QByteArray>> respostaFixa;

    const std::vector<Pedido> &pedidos() const { return m_pedidos; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    QPair<int, QByteArray> resposta(const QByteArray &alvo) const;

    QString m_pasta;
    QByteArray m_token;
    quint16 m_porta = 0;
    std::vector<Pedido> m_pedidos;
};

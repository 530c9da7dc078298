/*
 * Serves fixture files over HTTP and records each request. `handleRequest` stores the request in
 * `m_pedidos`, checks the token, and then acts on `falha`. Every path that serves a fixture goes
 * through `resposta`, which maps the path to a file and may filter it. `falha`, `respostaFixa` and
 * `filtraPorPedido` are public and read on each request, so a test can change them between calls.
 */
#include "tools/sagresstub/ServidorSagres.h"

#include "tools/sagresstub/FiltroPedido.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

QByteArray ServidorSagres::Pedido::cabecalho(const QByteArray &nome) const
{
    // Header names are matched case-insensitively and the first match wins; an absent header gives
    // an empty array.
    for (const auto &[chave, valor] : cabecalhos)
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

ServidorSagres::ServidorSagres(QString pastaFixtures, QByteArray token, QObject *parent)
    : QAbstractHttpServer(parent), m_pasta(std::move(pastaFixtures)), m_token(std::move(token))
{
}

quint16 ServidorSagres::escuta(quint16 porta)
{
    // `listen` gives 0 on failure, and `urlBase` then shows port 0.
    m_porta = listen(QHostAddress::LocalHost, porta);
    return m_porta;
}

QString ServidorSagres::urlBase() const
{
    return u"http://127.0.0.1:%1"_s.arg(m_porta);
}

QPair<int, QByteArray> ServidorSagres::resposta(const QByteArray &alvo) const
{
    // This replaces both the fixture and the filter, but only where `resposta` is called
    // (`Nenhuma` and `Lenta`).
    if (respostaFixa)
        return *respostaFixa;
    // "/api/v1/empenhos?codUnidadeGestora=201001" captures "empenhos" and opens "empenhos.json";
    // uppercase letters, digits or deeper paths give 404.
    static const QRegularExpression caminho(u"^/api/v1/([a-z-]+)(\\?|$)"_s);
    const QRegularExpressionMatch achado = caminho.match(QString::fromLatin1(alvo));
    QFile arquivo(QDir(m_pasta).filePath(achado.captured(1) + u".json"_s));
    if (!achado.hasMatch() || !arquivo.open(QIODevice::ReadOnly))
        return {404, R"({"status":404,"erro":"Recurso não encontrado"})"};
    const QByteArray corpo = arquivo.readAll();
    return {200, filtraPorPedido ? FiltroPedido(alvo).filtra(corpo) : corpo};
}

bool ServidorSagres::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Only path and query are kept, which is what the regex in `resposta` and both redirect
    // targets expect.
    const QByteArray alvo = request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    m_pedidos.push_back({alvo, request.headers()});
    // The responder is held by a shared pointer so the delayed reply in `Lenta` can still write
    // after this handler has returned.
    auto responde = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    const auto json = [&](int status, const QByteArray &corpo) {
        responde->write(corpo, "application/json; charset=utf-8", QHttpServerResponder::StatusCode(status));
    };
    // The request is recorded before the token check, so rejected requests also appear in
    // `pedidos()`.
    if (m_pedidos.back().cabecalho("AuthToken") != m_token) {
        json(401, R"({"status":401,"erro":"Token de acesso inválido"})");
        return true;
    }
    const QByteArray destino = "http://127.0.0.1:" + QByteArray::number(portaRedirecionamento) + alvo;
    switch (falha) {
    case Falha::Erro500:
        json(500, R"({"status":500,"erro":"Erro interno no servidor de captura"})");
        break;
    case Falha::JsonInvalido:
        json(200, R"([{"codUnidadeGestora":"201001","numero":)");
        break;
    case Falha::Lenta:
        // The fixture is read when the timer fires, not when the request arrives.
        QTimer::singleShot(atrasoMs, this, [this, responde, alvo] {
            const auto [status, corpo] = resposta(alvo);
            responde->write(corpo, "application/json; charset=utf-8", QHttpServerResponder::StatusCode(status));
        });
        break;
    case Falha::Redireciona:
    case Falha::RedirecionaLocal:
        responde->write(QByteArray("{}"),
                        {{"Content-Type", "application/json"},
                         {"Location", falha == Falha::Redireciona ? destino : alvo + "&r=1"}},
                        QHttpServerResponder::StatusCode::Found);
        // A local redirect happens once, so the redirected request is served normally;
        // `Redireciona` stays set.
        if (falha == Falha::RedirecionaLocal)
            falha = Falha::Nenhuma;
        break;
    case Falha::Nenhuma: {
        const auto [status, corpo] = resposta(alvo);
        json(status, corpo);
        break;
    }
    }
    // Every request is reported as handled, including rejected and delayed ones.
    return true;
}

void ServidorSagres::missingHandler(const QHttpServerRequest &, QTcpSocket *)
{
}

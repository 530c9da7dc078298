/*
 * Sends one blocking GET to the capture service. get() validates the configured base, claims the
 * one-request flag through a UmaPorVez guard, joins the base with alvo()'s path and query, and
 * spins a local event loop until the reply finishes. Each redirect is vetted by mesmaOrigem, and a
 * refused one aborts the reply. The status and body are read before the reply is deleted. Only a
 * refused redirect, or a failure with no HTTP status, becomes an ErroConsulta worded by
 * mensagemDeFalha.
 */
#include "sagres_query/http/ClienteSagres.h"

#include "sagres_query/http/ErroConsulta.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

using namespace Qt::StringLiterals;

const QByteArray ClienteSagres::accept = "application/json, text/plain; q=0.9, text/html;q=0.8,";
const QByteArray ClienteSagres::acceptCharset = "UTF-8, *;q=0.8";

namespace {

// Shared by every ClienteSagres in the process; only UmaPorVez sets and clears it.
bool requisicaoEmAndamento = false;

/// Marks the one request under way for as long as it lives.
class UmaPorVez {
public:
    UmaPorVez()
    {
        // The constructor throws before setting the flag. A constructor that throws runs no
        // destructor, so a rejected request leaves the running request's mark in place.
        if (requisicaoEmAndamento)
            throw ErroConsulta(u"Já há uma consulta ao Tribunal em andamento."_s);
        requisicaoEmAndamento = true;
    }
    ~UmaPorVez() { requisicaoEmAndamento = false; }
    UmaPorVez(const UmaPorVez &) = delete;
    UmaPorVez &operator=(const UmaPorVez &) = delete;
};

bool mesmaOrigem(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(a.scheme() == u"https"_s ? 443 : 80) == b.port(b.scheme() == u"https"_s ? 443 : 80);
}

QString mensagemDeFalha(QNetworkReply::NetworkError erro, const QString &detalhe, bool esgotado)
{
    // Checked before the switch because get() passes a time-out as an operation canceled error,
    // which would otherwise fall to the generic message.
    if (esgotado)
        return u"O servidor do Tribunal não respondeu a tempo."_s;
    switch (erro) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return u"Não foi possível conectar ao servidor do Tribunal (%1)."_s.arg(detalhe);
    case QNetworkReply::SslHandshakeFailedError:
        return u"A conexão segura com o servidor do Tribunal falhou (%1)."_s.arg(detalhe);
    default:
        return u"A consulta ao servidor do Tribunal falhou (%1)."_s.arg(detalhe);
    }
}

} // namespace

ClienteSagres::ClienteSagres(ConfiguracaoServico configuracao, int tempoLimiteMs)
    : m_configuracao(std::move(configuracao)), m_tempoLimiteMs(tempoLimiteMs)
{
}

QByteArray ClienteSagres::alvo(const QString &recurso, const Consulta &consulta)
{
    // Slashes in the resource path stay as they are. Example: "/api/v1/empenhos" with
    // {{"ano","2024"},{"nome","a b"}} gives "/api/v1/empenhos?ano=2024&nome=a%20b". With an empty
    // query, only the path is returned.
    QByteArray texto = QUrl::toPercentEncoding(recurso, "/");
    char separador = '?';
    for (const auto &[nome, valor] : consulta) {
        texto += separador + QUrl::toPercentEncoding(nome) + '=' + QUrl::toPercentEncoding(valor);
        separador = '&';
    }
    return texto;
}

RespostaServico ClienteSagres::get(const QString &recurso, const Consulta &consulta) const
{
    // Validated before the guard is taken, so bad settings throw without touching the
    // one-at-a-time flag.
    const QUrl base = m_configuracao.urlValidada();
    const UmaPorVez umaPorVez;
    // urlValidada() returns the base with an empty path, so the target's leading "/" joins it
    // directly.
    const QUrl url = QUrl::fromEncoded(base.toEncoded() + alvo(recurso, consulta), QUrl::StrictMode);

    QNetworkRequest pedido(url);
    pedido.setRawHeader("AuthToken", m_configuracao.token.toUtf8());
    pedido.setRawHeader("Accept", accept);
    pedido.setRawHeader("Accept-Charset", acceptCharset);
    // Under this policy each redirect waits for redirectAllowed() from the handler below; without
    // that emit, the redirect is not followed.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // Qt aborts the transfer when no data moves for this many milliseconds.
    pedido.setTransferTimeout(m_tempoLimiteMs);

    QNetworkAccessManager rede;
    QNetworkReply *resposta = rede.get(pedido);
    QString redirecionamentoRecusado;
    // The destination is resolved against the request URL, so a relative Location is judged as the
    // same origin. A refused destination is recorded without user info or query for the message,
    // and the abort ends the loop.
    QObject::connect(resposta, &QNetworkReply::redirected, resposta, [&](const QUrl &destino) {
        if (mesmaOrigem(url, url.resolved(destino))) {
            emit resposta->redirectAllowed();
        } else {
            redirecionamentoRecusado = url.resolved(destino).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toString();
            resposta->abort();
        }
    });
    QEventLoop laco;
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // If the reply has already finished, its finished signal has already fired and exec() would
    // never return.
    if (!resposta->isFinished())
        laco.exec(QEventLoop::ExcludeUserInputEvents);

    const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError erro = resposta->error();
    const QString detalhe = resposta->errorString();
    // A status of 0 means no HTTP reply arrived. An aborted reply is closed, so its body is not
    // read.
    RespostaServico lida{status.isValid() ? status.toInt() : 0, resposta->isOpen() ? resposta->readAll() : QByteArray()};
    delete resposta;

    // Checked before the network error, because the abort leaves an operation canceled error that
    // would otherwise be reported as a time-out.
    if (!redirecionamentoRecusado.isEmpty())
        throw ErroConsulta(u"O servidor do Tribunal redirecionou a consulta para outro endereço (%1), "
                           u"que não foi seguido."_s.arg(redirecionamentoRecusado));
    // An HTTP error status such as 404 still carries a status, so it is returned with its body
    // instead of thrown.
    if (erro != QNetworkReply::NoError && lida.status == 0)
        throw ErroConsulta(mensagemDeFalha(erro, detalhe, erro == QNetworkReply::OperationCanceledError));
    return lida;
}

#pragma once

#include "sagres_query/http/ConfiguracaoServico.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

/// What came back from the service: the HTTP status and the body, whatever
/// the status (the screens hand an error body to the loader as it is).
struct RespostaServico {
    int status = 0;
    QByteArray corpo;
};

/// The GET requests of the listings to the court's SAGRES capture service,
/// through Qt's network stack. A request blocks its caller while the event
/// loop keeps repainting (user input held back), so one runs at a time;
/// it ends by the time-out when the server goes silent. Redirects are
/// followed only to the same scheme, host and port, so the token never goes
/// to another server; TLS errors are never ignored.
class ClienteSagres {
public:
    using Consulta = std::vector<std::pair<QString, QString>>;

    explicit ClienteSagres(ConfiguracaoServico configuracao, int tempoLimiteMs = 60000);

    /// The request's target as sent: `recurso` + "?" + the query, each value
    /// percent-encoded (letters, digits and "-._~" go as they are).
    static QByteArray alvo(const QString &recurso, const Consulta &consulta);

    /// GET base address + alvo() with the headers AuthToken, Accept and
    /// Accept-Charset. Throws ErroConsulta when no reply came back (settings,
    /// connection, time-out, TLS, a refused redirect, another request still
    /// running).
    RespostaServico get(const QString &recurso, const Consulta &consulta) const;

    static const QByteArray accept;
    static const QByteArray acceptCharset;

private:
    ConfiguracaoServico m_configuracao;
    int m_tempoLimiteMs;
};

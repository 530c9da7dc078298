#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QString>

/// What a request to the capture service asks for, read from its query
/// ("codUnidadeGestora", "dataMinima", "dataMaxima", "tipoEnvio"), and the
/// rows of a reply that answer it, as the service itself answers: the rows of
/// that managing unit whose date falls in the period. A parameter the query
/// leaves out restricts nothing.
class FiltroPedido {
public:
    /// `alvo`: path and query as sent ("/api/v1/empenhos?codUnidadeGestora=...").
    explicit FiltroPedido(const QByteArray &alvo);

    /// Whether a reply row answers the request. A row's date is its
    /// "competencia" (a month "MM/AAAA" or a day "AAAA-MM-DD...") or, in the
    /// deliveries, the day "ano", "mes", "dia" it was sent (the whole month
    /// when the day is missing); a month answers a period it overlaps. A row
    /// without a date is not restricted by the period.
    bool aceita(const QJsonObject &linha) const;

    /// The reply with only the rows that answer the request; a body that is
    /// not a JSON array is handed back as it is.
    QByteArray filtra(const QByteArray &corpo) const;

private:
    QString m_unidade;
    QString m_tipoEnvio;
    QDate m_inicio;
    QDate m_fim;
};

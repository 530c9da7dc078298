/*
 * Reads the request's query once, in the constructor, into the unit, delivery kind and period, and
 * then decides row by row. `aceita` checks the unit, then the delivery kind, then whether the
 * row's dates overlap the period. `periodoDaLinha` and `mes` turn a row's date members into a
 * first and last day. `filtra` parses a reply body, applies `aceita` to each object in the array
 * and writes the kept entries back out.
 */
#include "tools/sagresstub/FiltroPedido.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Periodo = std::pair<QDate, QDate>;

// Returns the first and last day of a month, e.g. (2019, 2) gives 2019-02-01 to 2019-02-28; for an
// impossible month both dates are invalid.
Periodo mes(int ano, int numero)
{
    const QDate primeiro(ano, numero, 1);
    return {primeiro, primeiro.isValid() ? primeiro.addMonths(1).addDays(-1) : QDate()};
}

/// The days a row stands for, when it carries a date.
std::optional<Periodo> periodoDaLinha(const QJsonObject &linha)
{
    const QString competencia = linha.value(u"competencia"_s).toString();
    if (!competencia.isEmpty()) {
        static const QRegularExpression mesAno(u"^(\\d{2})/(\\d{4})$"_s);
        // "03/2019" becomes the whole of March 2019.
        if (const QRegularExpressionMatch m = mesAno.match(competencia); m.hasMatch())
            return mes(m.captured(2).toInt(), m.captured(1).toInt());
        // Only the first ten characters are read, so "2019-03-15T00:00:00" counts as the single
        // day 2019-03-15; a competencia matching neither form falls through to "ano"/"mes".
        const QDate dia = QDate::fromString(competencia.left(10), u"yyyy-MM-dd"_s);
        if (dia.isValid())
            return Periodo{dia, dia};
    }
    // Both members must be JSON numbers; the same values written as strings leave the row undated.
    if (linha.value(u"ano"_s).isDouble() && linha.value(u"mes"_s).isDouble()) {
        const int ano = linha.value(u"ano"_s).toInt();
        const int numero = linha.value(u"mes"_s).toInt();
        if (linha.value(u"dia"_s).isDouble()) {
            const QDate dia(ano, numero, linha.value(u"dia"_s).toInt());
            return Periodo{dia, dia};
        }
        return mes(ano, numero);
    }
    return std::nullopt;
}

} // namespace

FiltroPedido::FiltroPedido(const QByteArray &alvo)
{
    const QUrlQuery consulta(QUrl::fromEncoded(alvo));
    const auto valor = [&](const QString &nome) { return consulta.queryItemValue(nome, QUrl::FullyDecoded); };
    m_unidade = valor(u"codUnidadeGestora"_s).trimmed();
    m_tipoEnvio = valor(u"tipoEnvio"_s);
    m_inicio = QDate::fromString(valor(u"dataMinima"_s), u"yyyy-MM-dd"_s);
    m_fim = QDate::fromString(valor(u"dataMaxima"_s), u"yyyy-MM-dd"_s);
}

bool FiltroPedido::aceita(const QJsonObject &linha) const
{
    if (!m_unidade.isEmpty() && linha.value(u"codUnidadeGestora"_s).toString() != m_unidade)
        return false;
    // A row without a "tipoEnvio" member passes whatever kind is asked.
    if (!m_tipoEnvio.isEmpty() && linha.contains(u"tipoEnvio"_s)
        && linha.value(u"tipoEnvio"_s).toString() != m_tipoEnvio)
        return false;
    // A missing or unparseable bound turns the date check off completely.
    if (!m_inicio.isValid() || !m_fim.isValid())
        return true;
    // A period given backwards holds no day, so no dated row answers it.
    const std::optional<Periodo> periodo = periodoDaLinha(linha);
    // Overlap test: for a March 2019 request, a February row ends 2019-02-28, before 2019-03-01,
    // so it is dropped.
    return !periodo || (m_inicio <= m_fim && periodo->first <= m_fim && periodo->second >= m_inicio);
}

QByteArray FiltroPedido::filtra(const QByteArray &corpo) const
{
    const QJsonDocument documento = QJsonDocument::fromJson(corpo);
    if (!documento.isArray())
        return corpo;
    QJsonArray escolhidas;
    for (const QJsonValue &linha : documento.array())
        if (!linha.isObject() || aceita(linha.toObject()))
            escolhidas.append(linha);
    // The result is always re-serialised with indentation, so its bytes can differ from the
    // fixture even when every row is kept.
    return QJsonDocument(escolhidas).toJson(QJsonDocument::Indented);
}

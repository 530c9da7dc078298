/*
 * Builds the Portuguese wording of a decree page: the title, summary, preamble, articles, place
 * and date, and the credit kind. Texts end in carriage returns to break lines inside the printed
 * memos. The credit kind carries its own leading and trailing spaces, so callers join it straight
 * between words.
 */
#include "reports/annexes/TextoDecreto.h"

#include "core/helpers/Utilitarios.h"
#include "platform/report/ValueText.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace TextoDecreto {

namespace {

const QString CR = u"\r"_s;

QString dataPorExtenso(const QDate &data, const QString &de)
{
    if (!data.isValid())
        return QString();
    // Day 5 of month 3 with "de" gives "05 de março de " followed by the year; an invalid date
    // gives empty text.
    return u"%1 %2 %3 %2 %4"_s.arg(data.day(), 2, 10, QChar(u'0')).arg(de, NomeMes(data.month())).arg(data.year());
}

} // namespace

QString NomeMes(int mes)
{
    static const std::array<QString, 12> nomes = {u"janeiro"_s, u"fevereiro"_s, u"março"_s,    u"abril"_s,
                                                  u"maio"_s,    u"junho"_s,     u"julho"_s,    u"agosto"_s,
                                                  u"setembro"_s, u"outubro"_s,  u"novembro"_s, u"dezembro"_s};
    // Months outside 1..12 give empty text.
    return mes >= 1 && mes <= 12 ? nomes[std::size_t(mes - 1)] : QString();
}

QString TipoCredito(const std::optional<DotacaoDecreto> &dotacao)
{
    // When no allocation was found, the credit is especial.
    if (!dotacao)
        return u" especial "_s;
    // A positive dotac gives suplementar whatever the code is. Otherwise the trimmed code "OR"
    // gives suplementar, "EX" gives extraordinário, and anything else gives especial.
    if (dotacao->dotac > text::Decimal())
        return u" suplementar "_s;
    const QString credito = dotacao->credito.trimmed();
    if (credito == u"OR"_s)
        return u" suplementar "_s;
    if (credito == u"EX"_s)
        return u" extraordinário "_s;
    return u" especial "_s;
}

QString Titulo(TipoAto tipo, const QString &numero, const QDate &data, const QString &lei)
{
    const QString ato = tipo == TipoAto::Decreto ? u"DECRETO Nº "_s : u"PORTARIA Nº "_s;
    const QString quando = dataPorExtenso(data, u"DE"_s).toUpper().replace(u'ç', u'Ç');
    // The whole title is upper-cased, including the number and the law as read from the row.
    return (ato + numero.trimmed() + u" , DE "_s + quando + u" - LEI N."_s + lei.trimmed()).toUpper();
}

QString Resumo(const QString &tipoCredito)
{
    // The kind's own spaces separate it from "adicional" and "e".
    return u"Abre no orçamento vigente crédito adicional"_s + tipoCredito + u"e da outras providências"_s + CR + CR;
}

QString Preambulo(TipoAto tipo, const QString &cidade)
{
    return u"O(A) PREFEITO(A) MUNICIPAL DE "_s + cidade + u", no uso de suas atribuições legais."_s + CR + CR
           + (tipo == TipoAto::Decreto ? u" DECRETA:"_s : u" resolve:"_s) + CR;
}

QString Artigo1(const QString &tipoCredito, const text::Decimal &total)
{
    // The amount is grouped in thousands with two decimals, then left-padded to 17 characters so
    // that it lines up after "R$".
    const QString valor = report::ValueText::format(fb::Value(total), u"#,0.00"_s);
    return u"Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional"_s + tipoCredito
           + u"na importância de "_s + u"R$"_s + CompletaEspacosEsquerda(valor, 17)
           + u" distribuídos as seguintes dotações:"_s + CR + CR;
}

QString Artigo2()
{
    return u"Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos provenientes de: "_s;
}

QString Artigo3(TipoAto tipo)
{
    // "Est" takes "e decreto" or "a portaria" to agree with the kind of act.
    return u"Artigo 3o.- Est"_s + (tipo == TipoAto::Decreto ? u"e decreto"_s : u"a portaria"_s)
           + u" entra em vigor na data de sua publicação."_s + CR + CR;
}

QString LocalData(const QString &cidade, const QDate &data)
{
    // With an invalid date, only the city and a comma remain.
    return cidade + u", "_s + dataPorExtenso(data, u"de"_s);
}

} // namespace TextoDecreto

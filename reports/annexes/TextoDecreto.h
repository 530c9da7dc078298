#pragma once

#include "platform/text/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

/// The act that opens a credit: a decree when the main entity's type is 1,
/// an ordinance ("portaria") otherwise.
enum class TipoAto { Decreto, Portaria };

/// The allocation of a decree's first movement, as the credit kind reads it.
struct DotacaoDecreto {
    text::Decimal dotac;
    QString credito;
};

/// The wording of annex VIII, assembled as its elements print. CR is a single
/// carriage return, as the memos break their lines on it.
namespace TextoDecreto {

/// " suplementar ", " extraordinário " or " especial ": by the allocation of
/// the decree's first movement; no allocation (no movement) reads " especial ".
QString TipoCredito(const std::optional<DotacaoDecreto> &dotacao);
/// "DECRETO Nº 12 , DE 05 DE MARÇO DE 2019 - LEI N.123", in capitals.
QString Titulo(TipoAto tipo, const QString &numero, const QDate &data, const QString &lei);
/// The summary under the title.
QString Resumo(const QString &tipoCredito);
/// "O(A) PREFEITO(A) MUNICIPAL DE ..." ending " DECRETA:" or " resolve:".
QString Preambulo(TipoAto tipo, const QString &cidade);
/// Article 1 with the credit total, right-aligned in 17 characters.
QString Artigo1(const QString &tipoCredito, const text::Decimal &total);
QString Artigo2();
/// "Artigo 3o.- Este decreto ..." or "... Esta portaria ...".
QString Artigo3(TipoAto tipo);
/// The place and date line: "AÇUDE NOVO, 05 de março de 2019".
QString LocalData(const QString &cidade, const QDate &data);
/// The month's full name in lower case ("março").
QString NomeMes(int mes);

} // namespace TextoDecreto

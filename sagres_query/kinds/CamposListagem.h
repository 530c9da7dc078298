#pragma once

#include "platform/data/FieldDef.h"
#include "sagres_query/kinds/TipoListagem.h"

#include <QString>
#include <initializer_list>
#include <vector>

// Short constructors of the listing tables' fields, so that each kind reads
// as the list of reply members it keeps. A label left empty shows the member's
// name as the grid title.

data::FieldDef texto(const QString &nome, int tamanho, const QString &rotulo = QString());
data::FieldDef inteiro(const QString &nome, const QString &rotulo = QString());
/// A money amount kept exact (four decimals, as the platform's currency).
data::FieldDef moeda(const QString &nome, const QString &rotulo = QString());
/// A date sent as ISO 8601 text, with or without a time.
data::FieldDef dataIso(const QString &nome, const QString &rotulo = QString());
/// A member that is one JSON object: one row of the nested table.
data::FieldDef objeto(const QString &nome, std::vector<data::FieldDef> campos);
/// A member that is an array of objects: one nested row per element.
data::FieldDef lista(const QString &nome, std::vector<data::FieldDef> campos);

/// The three members most kinds share: managing unit, commitment year,
/// budget unit, in that order.
std::vector<data::FieldDef> comuns();
/// The same members with the budget unit before the year.
std::vector<data::FieldDef> comunsOrcamentariaAntes();
/// `inicio` followed by `resto`.
std::vector<data::FieldDef> campos(std::vector<data::FieldDef> inicio, std::initializer_list<data::FieldDef> resto);

/// The printed columns most kinds start with ("U. Gest.", "U. Orç.",
/// "Ano Emp." over the common members), followed by `resto`.
std::vector<ColunaRelatorio> comColunasComuns(std::initializer_list<ColunaRelatorio> resto);

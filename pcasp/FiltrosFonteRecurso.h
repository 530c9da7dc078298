#pragma once

#include "pcasp/ListasFonte.h"

#include <QString>

// SQL predicates over the resource source ("fonte de recurso") of budget rows,
// each qualifying its columns with the aliases the caller gives. An alias must
// be a plain SQL name; anything else is refused (std::invalid_argument).

/// Free (unlinked) resources of a state; empty for the states without a rule.
QString FiltroRecursoLivre(const QString &estado, const QString &alias);

/// Seven spending groups: 0 to 6 one group, 7 the ticked items of `lista`
/// (positions are group numbers), 8 fills `lista` with the captions and gives
/// nothing. A non-blank result is wrapped in parentheses.
QString FiltroFonteRecurso(const QString &alias, int grupo, ListaMarcavel *lista);

/// Thirteen detailed groups the same way (13 combines, 14 fills). Each group
/// tests the row of `alias` and, through `aliasAnterior`, the row it comes
/// from; a blank alias leaves its part out. The second part reaches BALCO
/// through `alias`, so a blank `alias` with a non-blank `aliasAnterior` is
/// refused (std::invalid_argument) rather than giving a text the database
/// rejects.
QString FiltroFonteRecursoDetalhado(const QString &alias, const QString &aliasAnterior, int grupo,
                                    ListaMarcavel *lista);

/// Whether a resource source (characters 2 to 4 once its points are gone) is
/// one with detail options: 410, 420, 550 or 940. The options go to `lista`.
bool DetalhamentoFonte(ListaComValores *lista, const QString &fonte);

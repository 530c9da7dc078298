#pragma once

#include <QString>
#include <functional>

namespace data {
class DataSet;
}

/// A pick list's row filter, built in code from what the user typed: the
/// typed texts are compared as they are, so an apostrophe, "%" or "_" is an
/// ordinary character and never changes what the filter means.
using FiltroLista = std::function<bool(data::DataSet &)>;

/// The field starts with `prefixo` (a NULL field never matches).
FiltroLista ComecaCom(const QString &campo, const QString &prefixo);
/// The field, upper-cased, contains `texto` upper-cased (NULL never matches).
FiltroLista ContemSemCaixa(const QString &campo, const QString &texto);
/// The field equals `valor` (NULL never matches).
FiltroLista Igual(const QString &campo, const QString &valor);
/// Both filters pass.
FiltroLista E(FiltroLista a, FiltroLista b);

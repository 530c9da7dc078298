#pragma once

#include "registers/courttables/TabelaTCE.h"
#include "registers/picklists/FiltroLista.h"
#include "platform/data/DataSet.h"

#include <QString>

/// The data module of `TFLista`, the pick list of four court code tables by
/// list code: "01" resource sources, "09" extra-budget revenue, "10"
/// extra-budget expense, "37" millennium goals. Its dataset `cdsLista`
/// (CODIGO, DESCRICAO) holds the table filtered by what the user typed.
class TDM_Lista {
public:
    TDM_Lista();

    /// The list code the form copies in before the first search.
    QString LISTA;
    data::DataSet cdsLista;

    /// Loads the list's table and filters it by the typed code (a prefix)
    /// and description (contained, any case). A missing "01" table is
    /// reported and the list shows empty; a missing "09", "10" or "37" table
    /// is written with its default rows first.
    void _pesquisar(const QString &Codigo, const QString &Descricao);

    /// The court table of a list code; null for a code not known.
    static const TabelaTCE *TabelaDaLista(const QString &lista);
    /// The filter of a search: the code alone when the code is exactly "9",
    /// the description empty and the list not "37"; otherwise the code and
    /// the description (rows without a description then never pass).
    static FiltroLista Filtro(const QString &lista, const QString &codigo, const QString &descricao);
    /// The most rows the list's dataset takes; 0 for no limit.
    static int LimiteLinhas(const QString &lista);

private:
    void carrega();
};

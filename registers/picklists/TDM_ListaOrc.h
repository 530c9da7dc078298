#pragma once

#include "registers/picklists/FiltroLista.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <optional>

/// The data module of `TFListaOrc`, the pick list of the court's budget
/// revenue codes ("TCEPB_RECEITAORC_2016.XML": CODIGO, DESCRICAO, SUPERIOR,
/// ESCRITURADA). A row whose ESCRITURADA is "N" is a synthetic account,
/// which cannot be related. The list takes no new rows and deletes none.
class TDM_ListaOrc {
public:
    TDM_ListaOrc();

    data::DataSet cdsOrc;

    /// Loads the table and filters it by the typed texts (Filtro). A missing
    /// file is reported ("Erro, Arquivo não Encontrado!"), the list stays
    /// empty and false is returned.
    bool _Pesquisar(const QString &codigo, const QString &descricao);
    void _Close();

    /// Whether the current row is a synthetic account.
    bool ContaSintetica() const;
    /// Whether a row (of the dataset's view) is a synthetic account.
    bool LinhaSintetica(int row) const;

    /// The search filter, none when both texts are empty: the code as a
    /// prefix, the description contained in any case; a code of "9" alone
    /// also keeps only rows that have a description.
    static std::optional<FiltroLista> Filtro(const QString &codigo, const QString &descricao);
    /// After a search the focus goes to the description edit when the code
    /// is "9", else to the code edit.
    static bool FocoNaDescricao(const QString &codigo) { return codigo == QLatin1String("9"); }
};

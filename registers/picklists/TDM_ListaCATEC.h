#pragma once

#include "registers/picklists/FiltroLista.h"
#include "platform/data/DataSet.h"

#include <QString>

/// The data module of `TFListaCATEC`, the pick list of the court's expense
/// sub-elements of one element ("TCEPB_SUBELEMDESP_2013.XML": ELEMENTO,
/// SUB, DESCRICAO). The list takes at most 276 rows and deletes none.
class TDM_ListaCATEC {
public:
    TDM_ListaCATEC();

    data::DataSet cdsCATEC;

    /// Loads the table and keeps the element's rows, on the first; a missing
    /// file is reported and the list stays empty. A typed code runs the
    /// search; an unfolding moves to its sub-element ("0" + unfolding, or
    /// the unfolding itself in a table of two-digit sub-elements).
    void _Show(const QString &CODIGO, const QString &ELEMENTO, const QString &DESDOBRO);
    /// Filters the element's rows by the typed code (a prefix of SUB), else
    /// by the typed description (contained, any case).
    void _Pesquisar(const QString &CODIGO, const QString &DESCRICAO, const QString &ELEMENTO);

    static FiltroLista Filtro(const QString &codigo, const QString &descricao, const QString &elemento);
    static QString TextoArquivoAusente();
};

/*
 * Builds SQL fragments that limit a SAGRES query to the chosen entities or dates, passing the
 * values through valor() instead of the text.
 */
#include "sagres_files/run/FiltrosExecucao.h"

using namespace Qt::Literals::StringLiterals;

ConsultaSQL ListaEmpresas(const ValoresExecucao &valores)
{
    ConsultaSQL lista;
    // Entities {1, 3} give a value, ",", then a value.
    for (std::size_t i = 0; i < valores.listaEmpresas.size(); ++i) {
        if (i > 0)
            lista.texto(u","_s);
        lista.valor(fb::Value(valores.listaEmpresas[i]));
    }
    return lista;
}

ConsultaSQL FiltroEmpresa(const ValoresExecucao &valores, const QString &coluna, const QString &formaTipo1)
{
    // Consolidated: no entity filter at all.
    if (valores.consolidado)
        return {};
    if (!formaTipo1.isEmpty() && valores.empresaTipo1)
        return ConsultaSQL(formaTipo1);
    // For entities {1, 3}: " AND (coluna IN(1,3)) ", with the values passed as values.
    return ConsultaSQL(u" AND ("_s + coluna + u" IN("_s).junta(ListaEmpresas(valores)).texto(u")) "_s);
}

ConsultaSQL FiltroInsercao(const ValoresExecucao &valores, const QString &coluna, const QString &abertura)
{
    // Month "01" gets no date filter.
    if (valores.mesPeriodo() == u"01"_s)
        return {};
    // Opens with `abertura` and closes with ")", the date range inclusive at both ends.
    return ConsultaSQL(abertura + coluna + u" >= "_s)
        .valor(valores.dataInicial())
        .texto(u" AND "_s + coluna + u"<= "_s)
        .valor(valores.dataFinal())
        .texto(u")"_s);
}

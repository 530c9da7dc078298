/*
 * Builds row predicates for pick-list filters: each reads the named field of the dataset's current
 * row and tests its text, and E chains two so the second runs only when the first passes.
 */
#include "registers/picklists/FiltroLista.h"

#include "platform/data/DataSet.h"

namespace {

/// The predicate over the field's text; a NULL field fails, as in SQL.
FiltroLista sobreTexto(const QString &campo, std::function<bool(const QString &)> teste)
{
    // The field is looked up by name on every call, so the predicate follows whichever row the
    // dataset is on; NULL is rejected before the test runs.
    return [campo, teste = std::move(teste)](data::DataSet &dados) {
        const data::Field &field = dados.fieldByName(campo);
        return !field.isNull() && teste(field.asString());
    };
}

} // namespace

FiltroLista ComecaCom(const QString &campo, const QString &prefixo)
{
    return sobreTexto(campo, [prefixo](const QString &valor) { return valor.startsWith(prefixo); });
}

FiltroLista ContemSemCaixa(const QString &campo, const QString &texto)
{
    return sobreTexto(campo, [texto = texto.toUpper()](const QString &valor) { return valor.toUpper().contains(texto); });
}

FiltroLista Igual(const QString &campo, const QString &valor)
{
    return sobreTexto(campo, [valor](const QString &atual) { return atual == valor; });
}

FiltroLista E(FiltroLista a, FiltroLista b)
{
    return [a = std::move(a), b = std::move(b)](data::DataSet &dados) { return a(dados) && b(dados); };
}

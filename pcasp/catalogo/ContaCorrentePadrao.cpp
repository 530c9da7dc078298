/*
 * Builds the single fallback row, tied to no type, under an empty state code.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"

EstadoContaCorrente ContaCorrentePadrao()
{
    // std::nullopt leaves the type unset, and "G" concatenates UG, BALCO and ISF with no padding
    // or separator.
    return {QString(), LeituraAno::NaParte, {{std::nullopt, {
        parteFixa(QStringLiteral("A"), QStringList{"UG", "BALCO", "ISF"}),
        parteFixa(QStringLiteral("S"), QStringLiteral(
            "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ")),
        parteFixa(QStringLiteral("G"), QStringLiteral(
            "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")),
    }}}};
}

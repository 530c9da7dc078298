/*
 * Turns Paraná's six rows, all valid in every year, into rows through linhasDaTabela, with ISF as
 * the only named expression.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Paraná: rows for types 0, 2, 3, 9, 14 and 15; types 0 and 3 also offer
// part "G", the select list without its aliases. No year test.

EstadoContaCorrente ContaCorrentePR()
{
    const ExpressoesEstado expressoes = {
        {"ISF", ExpressaoISF},
    };
    const VigenciaAno sempre = todosOsAnos();
    // Only types 0 and 3 carry a fourth string. In type 0 the select adds VINGRUPO and VINCODIGO,
    // which its key list lacks; the other rows either use "=" or star ISF.
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO, ISF", "UG, BALCO, VINGRUPO, VINCODIGO, *ISF", "~"},
        {2, sempre, "UG, BALCO, BANCO, AGENCIA, CONTA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO",
         "="},
        {3, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, VINGRUPO, VINCODIGO, ISF",
         "UG, BALCO, FORN_TIPO, FORN_IDENT, VINGRUPO, VINCODIGO, *ISF", "~"},
        {9, sempre, "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, "
                    "VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, "
                    "FORN_IDENT", "="},
        {14, sempre, "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC", "="},
        {15, sempre, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC", "="},
    };
    return {QStringLiteral("PR"), LeituraAno::NaParte, linhasDaTabela(tabela, expressoes)};
}

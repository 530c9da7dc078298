/*
 * Builds Acre's current-account catalogue from one row for each type from 0 to 9, each valid in
 * every year, passed to linhasDaTabela with no named expressions. Types 4 and 7 share the same
 * list, and so do types 8 and 9.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Acre: every part "G" is the select list as it stands (it has no aliases);
// type 0 gives empty texts. No year test.

EstadoContaCorrente ContaCorrenteAC()
{
    const VigenciaAno sempre = todosOsAnos();
    // Every list starts with UG and BALCO; type 0 alone has two empty texts, and every later type
    // carries '=' and '~'.
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO", "", ""},
        {1, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT", "=", "~"},
        {2, sempre, "UG, BALCO, CODRE", "=", "~"},
        {3, sempre, "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO", "=", "~"},
        {4, sempre, "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, "
                    "FONGRUPO, FORN_IDENT, FORN_TIPO", "=", "~"},
        {5, sempre, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO", "=",
         "~"},
        {6, sempre, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO", "=", "~"},
        {7, sempre, "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, "
                    "FONGRUPO, FORN_IDENT, FORN_TIPO", "=", "~"},
        {8, sempre, "UG, BALCO, CONTRATO, ANO_CONTRATO", "=", "~"},
        {9, sempre, "UG, BALCO, CONTRATO, ANO_CONTRATO", "=", "~"},
    };
    return {QStringLiteral("AC"), LeituraAno::NaParte, linhasDaTabela(tabela, {})};
}

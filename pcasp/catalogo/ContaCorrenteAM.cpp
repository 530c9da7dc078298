/*
 * Builds Amazonas's current-account catalogue from a map of named SQL expressions and one row for
 * each type from 0 to 33, all valid in every year, passed together to linhasDaTabela. In a row's
 * second list, a starred name refers to a key of the map. Every starred name has a key there, and
 * every key is starred somewhere. Type 0 alone has no third text.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Amazonas: part "G" is the select list without its aliases, for a GROUP BY.
// The key names do not follow the select list: from type 1 on it leaves out
// BALCO, and many rows add the supplier's or the revenue's name.

EstadoContaCorrente ContaCorrenteAM()
{
    // CATEC_GRUPO is the third character of CDCATEC, for example 9 for 33903900. TIPO_RECURSO
    // gives '2' for a FICHA_DES from 8000 to 8999 and '1' otherwise, NULL included. CONTRATO and
    // CONVENIO each stand for a whole column list opening with a space. They prefer the values of
    // CONDIA_TCE and DESFOR and fall back to DF_CONTR or DF_CONC when those are NULL.
    const ExpressoesEstado expressoes = {
        {"CATEC_GRUPO", "SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) AS CATEC_GRUPO"},
        {"DESFOR_NOME", "DESFOR.NOME AS DESFOR_NOME"},
        {"ISF", ExpressaoISF},
        {"RECTAB_NOME", "RECTAB.NOMRE AS RECTAB_NOME"},
        {"TIPO_RECURSO", "CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END AS TIPO_RECURSO"},
        {"CONTRATO",
         " CONDIA_TCE.UG, CONDIA_TCE.CONTRATO, CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.CONTRATO_TIPO, "
         "CONDIA_TCE.CONTRATO_ADIT, CONDIA_TCE.CONTRATO_ADIT_ANO, COALESCE(CONDIA_TCE.FORN_IDENT, "
         "DF_CONTR.AUDESP_NUMERO) AS FORN_IDENT, COALESCE(CONDIA_TCE.FORN_TIPO, DF_CONTR.CODTIP) AS FORN_TIPO, "
         "COALESCE(DESFOR.NOME, DF_CONTR.NOME) AS DESFOR_NOME "},
        {"CONVENIO",
         " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, COALESCE(DESFOR.NOME, DF_CONC.NOME) AS DESFOR_NOME "},
    };
    const VigenciaAno sempre = todosOsAnos();
    // Several types repeat others: 8 and 9, 10 and 11, 15 and 30, 31 and 32, the group 20, 21, 23,
    // 24 and 25, and the group 26, 27 and 29 each have the same two lists. Type 19 names
    // CATEC_GRUPO and TIPO_RECURSO instead of CDCATEC. Types 31 and 32 name the revenue only by
    // RECTAB_NOME. Type 28 keeps neither FORN_TIPO nor FORN_IDENT in its second list, although its
    // first list has both.
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO, CODLO, ISF", "UG, BALCO, CODLO, *ISF"},
        {1, sempre, "UG, CODLO, FONCODIGO", "UG, FONCODIGO", "~"},
        {2, sempre, "FONCODIGO, BANCO, AGENCIA, CONTA", "UG, FONCODIGO, BANCO, AGENCIA, CONTA", "~"},
        {3, sempre, "BANCO, AGENCIA, CONTA", "UG, BANCO, AGENCIA, CONTA", "~"},
        {4, sempre, "CODLO, CDCATEC", "UG, CDCATEC", "~"},
        {5, sempre, "CODRE", "UG, CODRE", "~"},
        {6, sempre, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF", "UG, FORN_IDENT, FORN_TIPO, *DESFOR_NOME, CODIF", "~"},
        {7, sempre, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, NUMLIC, LICIT",
         "UG, FORN_IDENT, FORN_TIPO, *DESFOR_NOME, LICIT, NUMLIC, ANO_DOC, NDOC, CODIF", "~"},
        {8, sempre, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, DATA_XML",
         "UG, FORN_IDENT, FORN_TIPO, *DESFOR_NOME, DATA_XML", "~"},
        {9, sempre, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, DATA_XML",
         "UG, FORN_IDENT, FORN_TIPO, *DESFOR_NOME, DATA_XML", "~"},
        {10, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF", "UG, FORN_IDENT, FORN_TIPO, *DESFOR_NOME", "~"},
        {11, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF", "UG, FORN_IDENT, FORN_TIPO, *DESFOR_NOME", "~"},
        {12, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC",
         "UG, FORN_IDENT, FORN_TIPO, *DESFOR_NOME, ANO_DOC, NDOC, CODIF, CODLO", "~"},
        {13, sempre, "UG, BALCO, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO, CODIF",
         "*CONTRATO", "~"},
        {14, sempre, "UG, BALCO, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO",
         "UG, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO", "~"},
        {15, sempre, "UG, BALCO, CODRE", "UG, CODRE, *RECTAB_NOME", "~"},
        {16, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF", "UG, FORN_TIPO, FORN_IDENT, *DESFOR_NOME, CODIF", "~"},
        {17, sempre, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, FONCODIGO", "UG, FORN_IDENT, CODIF, FONCODIGO", "~"},
        {18, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF", "UG, FORN_IDENT, CODIF", "~"},
        {19, sempre, "UG, BALCO, CODLO, FONCODIGO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, ANO_DOC, NDOC",
         "UG, FONCODIGO, CDFUNCAO, CDSUBFUNCAO, *CATEC_GRUPO, ANO_DOC, NDOC, *TIPO_RECURSO", "~"},
        {20, sempre, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT", "UG, ANO_CONV, NUMCONV, *DESFOR_NOME", "~"},
        {21, sempre, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT", "UG, ANO_CONV, NUMCONV, *DESFOR_NOME", "~"},
        {22, sempre, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT", "*CONVENIO", "~"},
        {23, sempre, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT", "UG, ANO_CONV, NUMCONV, *DESFOR_NOME", "~"},
        {24, sempre, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT", "UG, ANO_CONV, NUMCONV, *DESFOR_NOME", "~"},
        {25, sempre, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT", "UG, ANO_CONV, NUMCONV, *DESFOR_NOME", "~"},
        {26, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT", "UG, FORN_TIPO, FORN_IDENT, *DESFOR_NOME", "~"},
        {27, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT", "UG, FORN_TIPO, FORN_IDENT, *DESFOR_NOME", "~"},
        {28, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC", "UG, *DESFOR_NOME, ANO_DOC, NDOC", "~"},
        {29, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT", "UG, FORN_TIPO, FORN_IDENT, *DESFOR_NOME", "~"},
        {30, sempre, "UG, BALCO, CODRE", "UG, CODRE, *RECTAB_NOME", "~"},
        {31, sempre, "UG, BALCO, CODRE", "UG, *RECTAB_NOME", "~"},
        {32, sempre, "UG, BALCO, CODRE", "UG, *RECTAB_NOME", "~"},
        {33, sempre, "UG, BALCO, CODLO, CDPROGRAMA, CDPROJATIV, CDACAO", "UG, CDPROGRAMA, CDPROJATIV, CDACAO", "~"},
    };
    return {QStringLiteral("AM"), LeituraAno::NaParte, linhasDaTabela(tabela, expressoes)};
}

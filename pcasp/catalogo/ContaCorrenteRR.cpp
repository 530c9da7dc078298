/*
 * Turns Roraima's table into rows through linhasDaTabela, with FONGRUPO and ISF as the starred
 * names. Types 1, 4 to 8 and 12 each have one row up to 2018 and one from 2019; every other type
 * keeps a single all-years row.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Roraima: part "G" is the select list without its aliases. From 2019 the
// resource-source rows add FONINDUSO and FONRO around FONGRUPO; the exercise
// is read only on those rows, once the part has matched.

EstadoContaCorrente ContaCorrenteRR()
{
    // FONGRUPO reads the FONGRUPO table, not CONDIA_TCE. It tries FONGRUPOTCE, then FONGRUPO, then
    // 0, and NULLIF turns empty strings into null so they fall through too. For example,
    // FONGRUPOTCE '' and FONGRUPO '3' give 3, and both empty give 0.
    const ExpressoesEstado expressoes = {
        {"FONGRUPO", "CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER) "
                     "AS FONGRUPO"},
        {"ISF", ExpressaoISF},
    };
    // ate2018 and desde2019 are used only in pairs, by the split types, with 2018 and 2019 falling
    // on different sides.
    const VigenciaAno sempre = todosOsAnos(), ate2018 = anosAte(2018), desde2019 = anosDesde(2019);
    // Type 0 is the only row with no fourth string. From 2019, type 12 adds NUMLIQ and FORN_IDENT
    // to both lists, as well as the FONINDUSO and FONRO pair. Among the unsplit types 9 to 11 and
    // 13 to 21, only type 15 names FONGRUPO, and its select is "=" rather than a starred FONGRUPO.
    // Every other select naming FONGRUPO stars it.
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO", "="},
        {1, ate2018, "UG, BALCO, FONGRUPO, ISF", "UG, BALCO, *FONGRUPO, *ISF", "~"},
        {1, desde2019, "UG, BALCO, FONINDUSO, FONGRUPO, FONRO, ISF", "UG, BALCO, FONINDUSO, *FONGRUPO, FONRO, *ISF", "~"},
        {2, sempre, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF",
         "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, *ISF", "~"},
        {3, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", "UG, BALCO, FORN_IDENT, *ISF", "~"},
        {4, ate2018, "UG, BALCO, CODRE, FONGRUPO, ISF", "UG, BALCO, CODRE, *FONGRUPO, *ISF", "~"},
        {4, desde2019, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONRO, ISF",
         "UG, BALCO, CODRE, FONINDUSO, *FONGRUPO, FONRO, *ISF", "~"},
        {5, ate2018, "UG, BALCO, CODRE, FONGRUPO", "UG, BALCO, CODRE, *FONGRUPO", "~"},
        {5, desde2019, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONRO", "UG, BALCO, CODRE, FONINDUSO, *FONGRUPO, FONRO",
         "~"},
        {6, ate2018, "UG, BALCO, CODRE, FONGRUPO", "UG, BALCO, CODRE, *FONGRUPO", "~"},
        {6, desde2019, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONRO", "UG, BALCO, CODRE, FONINDUSO, *FONGRUPO, FONRO",
         "~"},
        {7, ate2018, "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO",
         "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *FONGRUPO", "~"},
        {7, desde2019, "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, "
                       "FONGRUPO, FONRO",
         "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, *FONGRUPO, FONRO",
         "~"},
        {8, ate2018, "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                     "FONGRUPO, DECRETO_TIPOALT",
         "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *FONGRUPO, "
         "DECRETO_TIPOALT", "~"},
        {8, desde2019, "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                       "FONINDUSO, FONGRUPO, FONRO, DECRETO_TIPOALT",
         "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, "
         "*FONGRUPO, FONRO, DECRETO_TIPOALT", "~"},
        {9, sempre, "UG, BALCO, CODLO, UO, NDOC, ANO_DOC", "UG, BALCO, CODLO, UO, NDOC", "~"},
        {10, sempre, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, ANO_DOC",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC", "~"},
        {11, sempre, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, NUMLIQ", "~"},
        {12, ate2018, "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, "
                      "AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO",
         "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, *FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, "
         "CONTA_XML, DVCONTA_XML, CONTA_TIPO", "~"},
        {12, desde2019, "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONINDUSO, FONGRUPO, FONRO, VINGRUPO, "
                        "VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, NUMLIQ, "
                        "FORN_IDENT",
         "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, FONINDUSO, *FONGRUPO, FONRO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, "
         "AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, NUMLIQ, FORN_IDENT", "~"},
        {13, sempre, "UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC, NDOC_TIPO",
         "UG, BALCO, CODLO, UO, DTREF, NDOC, ANO_DOC, NDOC_TIPO", "~"},
        {14, sempre, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, TPEM_NDOC", "~"},
        {15, sempre, "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, FORN_IDENT, FONGRUPO, "
                     "CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, NDOC_TIPO", "=", "~"},
        {16, sempre, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ, NDOC_TIPO",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, NUMLIQ, NDOC_TIPO", "~"},
        {17, sempre, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, ANO_DOC",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, FORN_IDENT, ANO_DOC", "~"},
        {18, sempre, "UG, BALCO, ORGAORECEBEDOR", "=", "~"},
        {19, sempre, "UG, BALCO, ORGAOCONCESSOR", "=", "~"},
        {20, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF, NDOC, ANO_DOC, CODLO", "~"},
        {21, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF", "~"},
    };
    return {QStringLiteral("RR"), LeituraAno::NaParte, linhasDaTabela(tabela, expressoes)};
}

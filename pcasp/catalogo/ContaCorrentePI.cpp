/*
 * Turns Piauí's table into rows through linhasDaTabela. It stars a FONGRUPO expression and ISF in
 * many select lists, and uses a whole select text, S2, for type 2. Types split by year have two
 * rows; every other type has one row built with sempre.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Piauí: part "G" is the select list without its aliases. Types 11, 15 and 16
// change from 2016; the exercise is read when one of them is selected.

EstadoContaCorrente ContaCorrentePI()
{
    // FONGRUPO turns a null into 0 and casts it to INTEGER under the same alias, so every select
    // starring it returns an integer. S2 repeats that text. It sets CONTA_TIPO to '0` when the
    // first nine characters of BALCO equal one fixed prefix, and otherwise keeps
    // CONDIA_TCE.CONTA_TIPO. It also selects CONTA and IE, which type 2's key list does not name.
    const ExpressoesEstado expressoes = {
        {"FONGRUPO", "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO"},
        {"ISF", ExpressaoISF},
        {"S2", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, "
               "CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA, CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO "
               "FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END AS CONTA_TIPO, "
               "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
               "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO, CONDIA_TCE.TIPO_MOV, CONDIA_TCE.IE "},
    };
    // Only types 11, 15 and 16 use ate2015 and desde2016; for each of them, the two rows share a
    // type and differ by range.
    const VigenciaAno sempre = todosOsAnos(), ate2015 = anosAte(2015), desde2016 = anosDesde(2016);
    // Type 0 is the only row with no fourth string. Type 11's rows differ only in the select,
    // which adds NUMLIQ from 2016. From 2016, type 15 adds NDOC_TIPO to the keys, and NDOC_TIPO
    // and NUMLIQ to the select. Type 16's select changes from "=" to an explicit list that also
    // carries NUMLIQ, FONGRUPO, ATO_DATA, NDOC_TIPO, FORN_IDENT and CONTA.
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO", "="},
        {1, sempre, "UG, BALCO, FONGRUPO, ISF", "UG, BALCO, *FONGRUPO, *ISF, IE", "~"},
        {2, sempre, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF, FONGRUPO, TIPO_MOV",
         "*S2", "~"},
        {3, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF", "UG, BALCO, FORN_IDENT, *ISF", "~"},
        {4, sempre, "UG, BALCO, CODRE, FONGRUPO, ISF", "UG, BALCO, CODRE, *FONGRUPO, *ISF", "~"},
        {5, sempre, "UG, BALCO, CODRE, FONGRUPO", "UG, BALCO, CODRE, *FONGRUPO", "~"},
        {6, sempre, "UG, BALCO, CODRE, FONGRUPO", "UG, BALCO, CODRE, *FONGRUPO", "~"},
        {7, sempre, "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO",
         "UG, BALCO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *FONGRUPO", "~"},
        {8, sempre, "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, "
                    "DECRETO_TIPOALT",
         "UG, BALCO, NUMEROATO, CDCATEC, CODLO, UO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, *FONGRUPO, "
         "DECRETO_TIPOALT", "~"},
        {9, sempre, "UG, BALCO, CODLO, UO, NDOC, ANO_DOC", "UG, BALCO, CODLO, UO, NDOC", "~"},
        {10, sempre, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, TIPO_MOV",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, TIPO_MOV", "~"},
        {11, ate2015, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ", "UG, BALCO, CODLO, UO, DATA_XML, NDOC",
         "~"},
        {11, desde2016, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, NUMLIQ", "~"},
        {12, sempre, "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, ORDPGSEQ, FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, "
                     "AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, FORN_IDENT, NUMLIQ, CONTA",
         "UG, BALCO, CODLO, UO, NDOC, ORDPGSEQ, *FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, BANCO, AGENCIA, DVAGENCIA, "
         "CONTA_XML, DVCONTA_XML, CONTA_TIPO, FORN_IDENT, NUMLIQ, CONTA", "~"},
        {13, sempre, "UG, BALCO, CODLO, UO, DTREF, ANO_DOC, NDOC, NUMLIQ",
         "UG, BALCO, CODLO, UO, DTREF, NDOC, ANO_DOC, NDOC_TIPO, NUMLIQ", "~"},
        {14, sempre, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, NDOC_TIPO, NUMLIQ", "~"},
        {15, ate2015, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NUMLIQ",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC", "~"},
        {15, desde2016, "UG, BALCO, CODLO, UO, DATA_XML, ANO_DOC, NDOC, NDOC_TIPO, NUMLIQ",
         "UG, BALCO, CODLO, UO, DATA_XML, NDOC, ANO_DOC, NDOC_TIPO, NUMLIQ", "~"},
        {16, ate2015, "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
                      "DVCONTA_XML, CONTA_TIPO, ORDPGSEQ", "=", "~"},
        {16, desde2016, "UG, BALCO, CODLO, UO, NDOC, NDOC_TIPO, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, NUMLIQ, "
                        "FONGRUPO, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, CONTA",
         "UG, BALCO, CODLO, UO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, DVAGENCIA, NUMLIQ, FONGRUPO, ATO_DATA, "
         "CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ, NDOC_TIPO, FORN_IDENT, CONTA", "~"},
        {17, sempre, "UG, BALCO, CODLO, UO, DATA_XML, DATAE, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT",
         "UG, BALCO, CODLO, UO, DATA_XML, DATAE, NDOC, FORN_IDENT", "~"},
        {18, sempre, "UG, BALCO, ORGAORECEBEDOR", "=", "~"},
        {19, sempre, "UG, BALCO, ORGAOCONCESSOR", "=", "~"},
        {20, sempre, "UG, BALCO, ISF, ANO_DOC, DATA_XML, NUMLIQ",
         "UG, BALCO, *ISF, NDOC, ANO_DOC, CODLO, ANO_DOC, DATA_XML, NUMLIQ, IE", "~"},
        {21, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF", "~"},
    };
    return {QStringLiteral("PI"), LeituraAno::NaLinha, linhasDaTabela(tabela, expressoes)};
}

/*
 * Builds São Paulo's entry in the current-account catalogue from a table of forms, one or more per
 * type, that linhasDaTabela turns into catalogue rows. linhasDaTabela groups only consecutive
 * forms, so every form of one type must sit next to the others. When a type has several forms,
 * their year ranges split the exercises between them. The state reads its exercise per row
 * (LeituraAno::NaLinha), and the "*ISF" name resolves through the expression map built here.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// São Paulo, whose rows also answer for every entity that falls back to the
// standard chart of accounts: parts "A" and "S" only, so part "G" answers
// nothing for every type. The exercise is read when a row with year forms is
// selected, before its parts are looked at.

EstadoContaCorrente ContaCorrenteSP()
{
    // Only type 0 selects through this map: its "*ISF" column becomes ExpressaoISF, while its key
    // list keeps the bare name ISF.
    const ExpressoesEstado expressoes = {
        {"ISF", ExpressaoISF},
    };
    // A form valid in every exercise; a type with this single form yields parts with a single
    // variant.
    const VigenciaAno sempre = todosOsAnos();
    // Key lists shared by several types. Since "=" makes the select list repeat the keys, types
    // sharing a list get identical parts "A" and "S". For example, types 10, 11, 15, 16, 17 and 29
    // all use documento.
    const char *const despesa = "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                                "FONGRUPO, VINGRUPO, VINCODIGO";
    const char *const documento = "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC";
    const char *const convenio = "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT";
    // Where a type has two forms, such as type 2 (anosAte(2017) and anosDesde(2018)), their texts
    // differ. For type 2 the later form appends the source-group columns, and for type 27 the
    // later form adds CONVENIO_TIPO. Because the texts differ, parts "A" and "S" keep one year
    // variant per form instead of collapsing to a fixed text.
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF"},
        {1, sempre, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO", "="},
        {2, anosAte(2017), "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML", "="},
        {2, anosDesde(2018), "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, "
                             "VINCODIGO", "="},
        {3, sempre, "UG, BALCO, FORN_TIPO, FORN_IDENT", "="},
        {4, sempre, "UG, BALCO, CODRE", "="},
        {5, sempre, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO", "="},
        {6, sempre, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES", "="},
        {7, sempre, despesa, "="},
        {8, anosAte(2013), "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, "
                           "VINGRUPO, VINCODIGO, DATA_XML", "="},
        {8, anosDesde(2014), "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                             "FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO", "="},
        {9, anosAte(2019), "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, "
                           "VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, "
                           "FORN_TIPO, FORN_IDENT", "="},
        {9, anosDesde(2020), "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                             "FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, "
                             "REGIMEDESPESA, CONVENIO_TIPO, FORN_TIPO, FORN_IDENT", "="},
        {10, sempre, documento, "="},
        {11, sempre, documento, "="},
        {12, sempre, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, GRUPO_DES, MES", "="},
        {13, sempre, "UG, BALCO", "="},
        {14, sempre, "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC", "="},
        {15, sempre, documento, "="},
        {16, sempre, documento, "="},
        {17, sempre, documento, "="},
        {18, sempre, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, DATA_XML", "="},
        {19, sempre, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO", "="},
        {20, sempre, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT", "="},
        {21, sempre, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT", "="},
        {22, sempre, convenio, "="},
        {23, sempre, convenio, "="},
        {24, sempre, convenio, "="},
        {25, sempre, "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT", "="},
        {26, sempre, "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, "
                     "VINGRUPO, VINCODIGO, PROCESSO, DATA_XML", "="},
        {27, anosAte(2019), despesa, "="},
        {27, anosDesde(2020), "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                              "FONGRUPO, VINGRUPO, VINCODIGO, CONVENIO_TIPO", "="},
        {28, sempre, "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC", "="},
        {29, sempre, documento, "="},
        {30, anosAte(2019), "UG, BALCO, ORGAORECEBEDOR", "="},
        {30, anosDesde(2020), "UG, BALCO, ORGAORECEBEDOR, BALCOC, BALCOC_NAT, DATA_XML", "="},
        {31, sempre, "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO", "="},
        {32, sempre, "UG, BALCO, ORGAOCONCESSOR", "="},
        {33, sempre, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES", "="},
        {34, sempre, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, "
                     "CODCONTRIBUICAO", "="},
        {35, sempre, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, "
                     "DATA_XML", "="},
        {36, sempre, "UG, BALCO, BALCOC, BALCOC_NAT, DATA_XML", "="},
    };
    // The entry holds the state code, the per-row year reading and the rows built from the table.
    return {QStringLiteral("SP"), LeituraAno::NaLinha, linhasDaTabela(tabela, expressoes)};
}

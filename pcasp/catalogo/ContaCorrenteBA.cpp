/*
 * Describes Bahia's conta-corrente rows as a table of type number, exercise range, key list and
 * select list, and hands it with the shared ISF expression to linhasDaTabela, which builds the
 * rows returned under the code "BA". Most types carry different rows before and after the
 * 2015/2016 boundary, and type 8 has three ranges, so which row applies depends on the exercise.
 * Column lists that recur across rows are held once in named pointers. Only types 2, 5 and 99 keep
 * one row for all years.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Bahia: parts "A" and "S" only. Two tables, up to 2015 and from 2016; the
// exercise is read on every call, before the type is looked at.

EstadoContaCorrente ContaCorrenteBA()
{
    // ISF is the only name defined, so "*ISF" is the only starred reference the table can use.
    const ExpressoesEstado expressoes = {
        {"ISF", ExpressaoISF},
    };
    // Types 0 and 19 to 35 have only an ate2015 row, and types 9, 10, 11, 14, 17 and 18 only a
    // desde2016 row, so in the other range those types have no Bahia row at all.
    const VigenciaAno sempre = todosOsAnos(), ate2015 = anosAte(2015), desde2016 = anosDesde(2016);
    const char *const fonte = "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO";
    const char *const fornecedor = "UG, BALCO, FORN_TIPO, FORN_IDENT";
    const char *const despesa = "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                                "FONGRUPO, VINGRUPO, VINCODIGO";
    const char *const receita = "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO";
    const char *const documento = "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT";
    const char *const convenio = "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT";
    // Lists move between types at 2016: fonte goes from type 1 to type 3, fornecedor from type 3
    // to types 6 and 7, and despesa from types 7 and 27 to type 4. Editing one of the shared
    // pointers therefore changes rows on both sides of the boundary.
    const std::vector<FormaTabela> tabela = {
        {0, ate2015, "UG, BALCO, ISF", "UG, BALCO, *ISF"},
        {1, ate2015, fonte, "="},
        {1, desde2016, "UG, BALCO, ISF", "UG, BALCO, *ISF"},
        {2, sempre, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML", "="},
        {3, ate2015, fornecedor, "="},
        {3, desde2016, fonte, "="},
        {4, ate2015, "UG, BALCO, CODRE", "="},
        {4, desde2016, despesa, "="},
        {5, sempre, receita, "="},
        {6, ate2015, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES", "="},
        {6, desde2016, fornecedor, "="},
        {7, ate2015, despesa, "="},
        {7, desde2016, fornecedor, "="},
        {8, anosAte(2013), "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, "
                           "VINGRUPO, VINCODIGO, DATA_XML", "="},
        {8, anosEntre(2014, 2015), "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
                                   "FONGRUPO, VINGRUPO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO", "="},
        {8, desde2016, "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC", "="},
        {9, desde2016, "UG, BALCO, FONGRUPO, ISF", "="},
        {10, desde2016, "UG, BALCO, FONGRUPO", "="},
        {11, desde2016, "UG, BALCO, FONGRUPO", "="},
        {14, desde2016, "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET", "="},
        {17, desde2016, receita, "="},
        {18, desde2016, receita, "="},
        {19, ate2015, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO", "="},
        {20, ate2015, documento, "="},
        {21, ate2015, documento, "="},
        {22, ate2015, convenio, "="},
        {23, ate2015, convenio, "="},
        {24, ate2015, convenio, "="},
        {25, ate2015, "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT", "="},
        {27, ate2015, despesa, "="},
        {28, ate2015, "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC", "="},
        {29, ate2015, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC", "="},
        {30, ate2015, "UG, BALCO, ORGAORECEBEDOR", "="},
        {31, ate2015, "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO", "="},
        {32, ate2015, "UG, BALCO, ORGAOCONCESSOR", "="},
        {33, ate2015, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES", "="},
        {34, ate2015, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, "
                      "CODCONTRIBUICAO", "="},
        {35, ate2015, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, "
                      "DATA_XML", "="},
        {99, sempre, "UG, BALCO, FICHA_DES", "="},
    };
    // The table and the map are local, so each call builds the rows afresh.
    return {QStringLiteral("BA"), LeituraAno::NaChamada, linhasDaTabela(tabela, expressoes)};
}

/*
 * Builds Paraíba's rows for types 0 to 10 by hand, without a table. linha gives each row a fixed
 * key list "A", a fixed select text "S" and a "G" whose variants hold the SQL expression that
 * assembles the code. sempre yields one variant for all years and ate2016Desde2017 yields two
 * variants split at PrimeiroAnoCodigoNovo; only types 4, 5 and 6 use the split. The expressions
 * name CONDIA_TCE, CONPLA_TCE, VINCODIGO, DESCON and DESCON_DETALHE, so the query they are placed
 * in needs those names in scope.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"

namespace {

// From 2017 the codes of types 4, 5 and 6 take the court's resource code and
// the bank account's kind; only part "G" of those types reads the year.
constexpr int PrimeiroAnoCodigoNovo = 2017;

std::vector<VarianteContaCorrente> sempre(const QString &codigo)
{
    return {{todosOsAnos(), codigo}};
}

std::vector<VarianteContaCorrente> ate2016Desde2017(const QString &antes, const QString &depois)
{
    // Both bounds come from the one constant: 2017 gives anosAte(2016) for `antes` and
    // anosDesde(2017) for `depois`, so changing it moves both together.
    return {{anosAte(PrimeiroAnoCodigoNovo - 1), antes}, {anosDesde(PrimeiroAnoCodigoNovo), depois}};
}

LinhaContaCorrente linha(int tipo, const QStringList &chaves, const QString &selecao,
                         std::vector<VarianteContaCorrente> codigo)
{
    // Parts are built in the order A, S, G. A and S are the same in every year, and `codigo` is
    // moved into G.
    return {tipo,
            {parteFixa(QStringLiteral("A"), chaves), parteFixa(QStringLiteral("S"), selecao),
             {QStringLiteral("G"), std::move(codigo)}}};
}

} // namespace

// Padding is done by concatenation. LEFT(x||'00000',5) pads on the right and RIGHT('0…'||x,n) pads
// on the left. Because || with a null gives null, the surrounding COALESCE supplies 'XXXXX' for a
// missing CODLO. Types 2 and 9 pad differently: a CODLO of '123' becomes '12300' in type 2 but
// '00123' in type 9.
EstadoContaCorrente ContaCorrentePB()
{
    // For type 2, CODLO '123' and NDOC '45' give '12300' and '0000045', so the code is
    // '123000000045'. From 2017, type 4 looks CODRE up in RECORC_DEDUCOES when it starts with
    // '95', and otherwise in RECDIS through RECTAB, falling back to its first eight characters
    // without dots. Type 5 joins the bank, then the agency and account with dashes removed and
    // padded to 6 and 13 characters, then a digit chosen by a CASE on DESCON_DETALHE.BALCO_TCE (1
    // when none matches), then ISF. Type 6 cuts CDCATEC to nine characters and appends
    // VINCODIGO_TCE.
    return {QStringLiteral("PB"), LeituraAno::NaParte, {
        linha(0, {"UG", "BALCO"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO ",
              sempre("'Sem conta corrente'")),
        linha(1, {"UG", "BALCO", "ISF"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
              sempre("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")),
        linha(2, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.NDOC ",
              sempre("COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||"
                     "CONDIA_TCE.NDOC,7)")),
        linha(3, {"UG", "BALCO", "VINGRUPO", "VINCODIGO"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ",
              sempre("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")),
        linha(4, {"UG", "BALCO", "CODRE", "VINCODIGO_TCE"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, VINCODIGO.VINCODIGO_TCE",
              ate2016Desde2017("REPLACE(CONDIA_TCE.CODRE,'.','') ",
                               "case  when CONDIA_TCE.CODRE like '95%' then (select first 1                         "
                               "               left(replace(D.CODRE, '.', ''), 8)                                   "
                               "      from RECORC_DEDUCOES D                                         where "
                               "D.COD_TCE = CONDIA_TCE.CODRE)  else coalesce((select first 1 RECDIS.COD_TCE         "
                               "        from RECDIS                 inner join RECTAB on RECDIS.CODRE = "
                               "RECTAB.CODRE                 where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), "
                               "(replace(left(CONDIA_TCE.CODRE, 8), '.', ''))) end || VINCODIGO.VINCODIGO_TCE || "
                               "VINCODIGO.VINCODIGO_TCE")),
        linha(5, {"UG", "BALCO", "CONTA", "ISF"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CONTA,COALESCE(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
              ate2016Desde2017("RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||COALESCE(CONDIA_TCE.ISF, "
                               "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ",
                               "DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)||"
                               "RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)||CASE "
                               "DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN "
                               "'111115002' THEN 4 WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' "
                               "THEN 7 ELSE 1 END|| COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ")),
        linha(6, {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
                  "VINCODIGO_TCE"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
              "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
              "CONDIA_TCE.CDCATEC, VINCODIGO.VINCODIGO_TCE ",
              ate2016Desde2017("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||"
                               "CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||"
                               "CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||"
                               "CONDIA_TCE.CDCATEC,'.','') ",
                               "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||"
                               "CONDIA_TCE.CDFUNCAO,2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||"
                               "CONDIA_TCE.CDPROGRAMA,4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||"
                               "LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE")),
        linha(7, {"UG", "BALCO", "FORN_IDENT", "ISF"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_IDENT,COALESCE(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
              sempre("COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), '00000000000000')||"
                     "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ")),
        linha(8, {"UG", "BALCO", "CODLO", "NDOC", "NUMLIQ", "ISF"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, "
              "CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ,COALESCE(CONDIA_TCE.ISF, "
              "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
              sempre("CONDIA_TCE.ANO_DOC||COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||"
                     "RIGHT('0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||"
                     "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")),
        linha(9, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ",
              sempre("COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||"
                     "CONDIA_TCE.ANO_DOC ")),
        linha(10, {"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, "
              "CONDIA_TCE.EXERC_COMPET",
              sempre("CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV ")),
    }};
}

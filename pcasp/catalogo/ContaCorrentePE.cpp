/*
 * Turns Pernambuco's table into rows through linhasDaTabela, with every row pointing its "G" at a
 * named expression. A type split by year points each range at a different name, and the earlier
 * ones carry the suffix _2014 or _2017. Isf is ordinary text, concatenated into G0, G1 and G6 when
 * the map is built. Type 3 has three ranges, and types 0, 1 and 6 have one.
 */
#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"

// Pernambuco: as in Paraíba, part "G" is one expression that builds the code.
// Up to 2014 the codes take the court's resource code; from 2015 the entry's
// own link group and code. Only part "G" reads the year.

namespace {

// Yields '1' when the entry's ISF (or CONPLA_TCE.IDENTIFICADOR_SUP_FINAN if that is null) is 'F',
// and '2' when it is 'P'. Anything else, including a null from both, gives '99', because a
// comparison with null is never true.
const QString Isf = QStringLiteral(
    "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN "
    "coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END");

} // namespace

EstadoContaCorrente ContaCorrentePE()
{
    // The G3 variants differ in how CODRE is cut. With CODRE '1234567890', G3_2017 pads it to
    // '1234567890000' and keeps the right 11 characters, '34567890000'. G3 first takes eight
    // characters, giving '12345678000'. Dots are removed afterwards in both.
    const ExpressoesEstado expressoes = {
        {"ISF", ExpressaoISF},
        // The code of type 0 is an expression like every other: it carries no
        // alias, which inside the caller's "(...) AS CONTACORRENTE" the
        // database would refuse.
        {"G0", "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + Isf + "   "},
        {"G1", Isf},
        {"G2_2014", "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for "
                    "9)||VINCODIGO.VINCODIGO_TCE),'.','') "},
        {"G2", "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for "
               "9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "},
        {"G3_2014", "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"},
        {"G3_2017", "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', "
                    "'')"},
        {"G3", "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.VINGRUPO||"
               "CONDIA_TCE.VINCODIGO)), '.', '')"},
        {"G4_2014", "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||"
                    "SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') "},
        {"G4", "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC "
               "from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "},
        {"G5_2014", "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for "
                    "9)||VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','') "},
        {"G5", "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for "
               "9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'.','') "},
        {"G6", "REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || "
               "RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || "
               "RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || " + Isf + "),'.','') "},
        {"G7_2014", "VINCODIGO.VINCODIGO_TCE "},
        {"G7", "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "},
    };
    // Type 3 uses neither desde2015 nor a named range of its own: it splits at anosEntre(2015,
    // 2017) and anosDesde(2018).
    const VigenciaAno sempre = todosOsAnos(), ate2014 = anosAte(2014), desde2015 = anosDesde(2015);
    const char *const natureza = "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO";
    // naturezaAno is natureza with ANO_DOC after BALCO and serves types 4 and 5, while natureza
    // serves type 2.
    const char *const naturezaAno = "UG, BALCO, ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO";
    const char *const receita = "UG, BALCO, CODRE, VINGRUPO, VINCODIGO";
    // Each type keeps the same key list across its ranges; only the starred G name changes.
    const std::vector<FormaTabela> tabela = {
        {0, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF", "*G0"},
        {1, sempre, "UG, BALCO, ISF", "UG, BALCO, *ISF", "*G1"},
        {2, ate2014, natureza, "=", "*G2_2014"},
        {2, desde2015, natureza, "=", "*G2"},
        {3, ate2014, receita, "=", "*G3_2014"},
        {3, anosEntre(2015, 2017), receita, "=", "*G3_2017"},
        {3, anosDesde(2018), receita, "=", "*G3"},
        {4, ate2014, naturezaAno, "=", "*G4_2014"},
        {4, desde2015, naturezaAno, "=", "*G4"},
        {5, ate2014, naturezaAno, "=", "*G5_2014"},
        {5, desde2015, naturezaAno, "=", "*G5"},
        {6, sempre, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF",
         "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, *ISF", "*G6"},
        {7, ate2014, "UG, BALCO, VINGRUPO, VINCODIGO", "=", "*G7_2014"},
        {7, desde2015, "UG, BALCO, VINGRUPO, VINCODIGO", "=", "*G7"},
    };
    return {QStringLiteral("PE"), LeituraAno::NaParte, linhasDaTabela(tabela, expressoes)};
}

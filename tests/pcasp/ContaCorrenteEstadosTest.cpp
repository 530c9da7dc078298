/*
 * Checks the system catalogue's answers for the twelve states besides Paraíba. Every state, type,
 * part and exercise listed in contacorrente_estados.json is compared with its expected answer, and
 * samples of each state are compared byte for byte. Further tests cover the standard chart filed
 * under SP, Pernambuco's type-zero code, where each state reads the exercise as a number, and the
 * Minas parts that take the source expression. Answers are compared as text: "<nenhum>" for none,
 * lists in brackets joined by "|", and texts in quotes.
 */
#include "CasosDeOuro.h"

// The rows of the twelve states besides Paraíba. contacorrente_estados.json
// holds every state's answer for every type (one past the last and -1
// included), part and exercise 2012 to 2021, read from the states' tables:
// null where the catalogue must answer nothing.

namespace {

const CatalogoContaCorrente &catalogo() { return CatalogoContaCorrente::sistema(); }

QString texto(const std::optional<ValorContaCorrente> &valor) { return testsupport::textoValor(valor); }

// Answers a system lookup as std::string, so that it compares directly with the literals in the
// sample tables.
std::string texto(const char *uf, int tipo, const char *parte, const char *exercicio)
{
    return texto(catalogo().consulta(uf, tipo, parte, exercicio)).toStdString();
}

} // namespace

TEST(ContaCorrenteEstados, everyStateTypePartAndExerciseGivesItsTablesText)
{
    const QJsonArray todos = testsupport::casosDeOuro("contacorrente_estados.json");
    // 1070 is the number of cases in the file; a short or unreadable file fails here instead of
    // checking too few cases.
    ASSERT_EQ(todos.size(), 1070);
    testsupport::confereCasosDeOuro(todos);
}

TEST(ContaCorrenteEstados, samplesOfEachStateByteForByte)
{
    // The samples pin down details a loose comparison would miss. PA type 7 keeps two empty list
    // items ("||]"), and AC type 0 answers an empty text, which is not the same as no answer. RO
    // type 6 starts answering in 2017, MT type 28 in 2016, and MT type 10 answers even for
    // exercise "abc", so that row does not read the year. Repeated keys such as ANO_DOC in RR type
    // 10 are kept as they stand.
    const struct { const char *uf; int tipo; const char *parte; const char *exercicio; const char *valor; } casos[] = {
        {"AM", 33, "G", "2019", "\"CONDIA_TCE.UG, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO\""},
        {"AM", 2, "A", "2019", "[FONCODIGO|BANCO|AGENCIA|CONTA]"},
        {"AM", 0, "G", "2019", "<nenhum>"},
        {"AM", 22, "G", "2019",
         "\"CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, COALESCE(DESFOR.NOME, DF_CONC.NOME)\""},
        {"MG", 5, "S", "2019", "<nenhum>"},
        {"MG", 0, "TCES", "2019", "<nenhum>"},
        {"MG", 16, "G", "2019",
         "\"CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), "
         "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.VINGRUPO \""},
        {"RO", 6, "A", "2016", "<nenhum>"},
        {"RO", 6, "A", "2017", "[UG|BALCO|FORN_TIPO|FORN_IDENT|ISF]"},
        {"RO", 1, "S", "2016",
         "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO, "
         "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
         "COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF\""},
        {"MT", 28, "A", "2015", "<nenhum>"},
        {"MT", 28, "A", "2016", "[UG|BALCO|CODDIVIDA_FUNDADA|PROCESSO]"},
        {"MT", 10, "A", "abc",
         "[UG|BALCO|CODLO|CDFUNCAO|CDSUBFUNCAO|CDPROGRAMA|CDPROJATIV|CDCATEC|SUBDESDOBRO|FONINDUSO|FONGRUPO|"
         "FONCODIGO|FONRO|DECRETO_TIPOALT]"},
        {"PA", 7, "A", "2019", "[UG|BALCO|FORN_TIPO|FORN_IDENT||]"},
        {"PA", 16, "A", "2019", "<nenhum>"},
        {"AC", 0, "S", "2019", "\"\""},
        {"AC", 0, "G", "2019", "\"\""},
        {"PI", 0, "G", "2019", "<nenhum>"},
        {"PI", 2, "G", "2019",
         "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, "
         "CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA, CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM "
         "1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END, COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), CONDIA_TCE.TIPO_MOV, "
         "CONDIA_TCE.IE\""},
        {"PE", 7, "G", "2014", "\"VINCODIGO.VINCODIGO_TCE \""},
        {"PE", 7, "G", "2015", "\"(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) \""},
        {"PE", 3, "G", "2016",
         "\"REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')\""},
        {"RR", 10, "A", "2019", "[UG|BALCO|CODLO|UO|DATA_XML|ANO_DOC|NDOC|ANO_DOC]"},
        {"RR", 1, "A", "2018", "[UG|BALCO|FONGRUPO|ISF]"},
        {"RR", 1, "A", "2019", "[UG|BALCO|FONINDUSO|FONGRUPO|FONRO|ISF]"},
        {"SP", 30, "A", "2020", "[UG|BALCO|ORGAORECEBEDOR|BALCOC|BALCOC_NAT|DATA_XML]"},
        {"BA", 19, "A", "2016", "<nenhum>"},
        {"BA", 9, "A", "2015", "<nenhum>"},
        {"BA", 99, "A", "2013", "[UG|BALCO|FICHA_DES]"},
        {"PR", 0, "G", "2019",
         "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)\""},
        {"PR", 2, "G", "2019", "<nenhum>"},
    };
    // Each sample is compared whole, quotes and spacing included, and a failure names the state,
    // type and part.
    for (const auto &c : casos)
        EXPECT_EQ(texto(c.uf, c.tipo, c.parte, c.exercicio), c.valor) << c.uf << " " << c.tipo << " " << c.parte;
}

TEST(ContaCorrenteEstados, standardPlanEntitiesGetNoCodeExpression)
{
    // A Paraíba plan before 2014 falls back to the standard chart, filed under SP.
    for (int tipo = -1; tipo <= 40; ++tipo)
        EXPECT_EQ(texto("SP", tipo, "G", "2013"), "<nenhum>") << tipo;
    // The same chart still answers part A with its key list.
    EXPECT_EQ(texto("SP", 0, "A", "2013"), "[UG|BALCO|ISF]");
}

TEST(ContaCorrenteEstados, pernambucosTypeZeroCodeIsAnExpressionWithoutAlias)
{
    // The whole quoted answer is checked, so the starts-with test below includes the opening quote
    // that textoValor adds.
    const std::string codigo = texto("PE", 0, "G", "2019");
    // Unlike other states' expressions, this code must carry no " AS ISF" alias anywhere in it.
    EXPECT_EQ(codigo.find(" AS ISF"), std::string::npos) << codigo;
    // rfind starting at position 0 can only match at the start, so this tests whether the text
    // begins with that prefix.
    EXPECT_EQ(codigo.rfind("\"CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE ", 0), 0u) << codigo;
}

// Where each state reads the exercise as an integer shows in where a
// non-numeric exercise fails.
TEST(ContaCorrenteEstados, eachStateReadsTheYearWhereItsTablesDo)
{
    // Each case calls with exercise "20x9". falha marks the calls that must throw
    // std::invalid_argument because the state reads the year at that point; the others must
    // answer, or answer nothing, without throwing.
    const struct { const char *uf; int tipo; const char *parte; bool falha; } casos[] = {
        {"RO", 99, "X", true},  {"BA", -3, "A", true},   // on every call
        {"SP", 2, "X", true},   {"SP", 3, "A", false},   // on selecting a row with year forms
        {"PI", 11, "A", true},  {"PI", 12, "S", false},
        {"RR", 1, "A", true},   {"RR", 1, "X", false},   // once the part matched
        {"PE", 2, "G", true},   {"PE", 2, "A", false},   {"PE", 2, "S", false},
        {"MT", 10, "S", false}, {"PA", 4, "S", false},   {"AM", 13, "G", false},
        {"MG", 14, "TCEG", false}, {"AC", 3, "G", false}, {"PR", 0, "G", false},
    };
    // EXPECT_THROW and EXPECT_NO_THROW each run the call once, and a failure names the state and
    // type.
    for (const auto &c : casos) {
        if (c.falha)
            EXPECT_THROW(catalogo().consulta(c.uf, c.tipo, c.parte, "20x9"), std::invalid_argument) << c.uf << c.tipo;
        else
            EXPECT_NO_THROW(catalogo().consulta(c.uf, c.tipo, c.parte, "20x9")) << c.uf << c.tipo;
    }
}

TEST(ContaCorrenteEstados, minasResourceSourcePartsCarryTheServicesExpression)
{
    // The spaces around FONTE make it visible in the expected texts where the expression is
    // inserted as it is.
    const QString fonte = QStringLiteral(" FONTE ");
    // The lambda passes the source expression as the fifth argument and prints the answer as text.
    const auto tce = [&](int tipo, const char *parte) {
        return texto(catalogo().consulta("MG", tipo, parte, "2019", fonte)).toStdString();
    };
    // Type 13 has no marker, so its TCES and TCEG answers equal those of parts S and G.
    EXPECT_EQ(tce(13, "TCES"), texto("MG", 13, "S", "2019"));
    EXPECT_EQ(tce(13, "TCEG"), texto("MG", 13, "G", "2019"));
    // The marker follows "BALCO, ", so the leading space of " FONTE " makes a double space.
    EXPECT_EQ(tce(18, "TCEG"), "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO,  FONTE \"");
    // Part TCES appends " AS FONTERECURSO" after the expression, while TCEG (at 417) inserts the
    // bare expression.
    EXPECT_EQ(tce(12, "TCES"), "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE,  FONTE  AS FONTERECURSO\"");
    EXPECT_EQ(tce(11, "TCES"),
              "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
              "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO,  FONTE  AS "
              "FONTERECURSO\"");
    EXPECT_EQ(tce(11, "TCEG"),
              "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
              "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO,  FONTE \"");
    EXPECT_EQ(tce(16, "TCEG"),
              "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN),  "
              "FONTE \"");
    // Type 20's TCES also replaces ANO_DOC with a CASE giving TIPORECURSO, while its TCEG keeps
    // the plain CONDIA_TCE.ANO_DOC.
    EXPECT_EQ(tce(20, "TCES"),
              "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
              "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO,  FONTE  AS "
              "FONTERECURSO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT "
              "CADCLI.MEXER FROM CADCLI)) OR (NULLIF(CONDIA_TCE.ANO_DOC, '')) IS NULL) THEN '10000' ELSE "
              "'2'||CONDIA_TCE.ANO_DOC END AS  TIPORECURSO\"");
    EXPECT_EQ(tce(20, "TCEG"),
              "\"CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
              "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO,  FONTE , "
              "CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.ANO_DOC\"");
    // Paraíba has no TCES part, so passing a source expression still gives no answer.
    EXPECT_EQ(texto(catalogo().consulta("PB", 12, "TCES", "2019", fonte)).toStdString(), "<nenhum>");
}

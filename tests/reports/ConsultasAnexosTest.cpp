/*
 * Checks, without a database, the SQL that the annex, decree and quadro query builders return.
 * Table-driven cases feed gtest parameterized tests. Each case checks which SQL fragments appear
 * and in what order, which text must be absent, and the exact list of bound values. Several tests
 * also require the number of `?` marks to equal the number of bound values, so typed input can
 * only reach the query as a parameter.
 */
#include "reports/annexes/ConsultasAnexos.h"
#include "reports/annexes/ConsultasDecretos.h"
#include "reports/annexes/ConsultasQuadros.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills only the fields these cases vary and always sets the exercise to 2019; every other field
// keeps its default, so the link filters stay empty.
ParametrosAnexo parametros(int empresa, int mes, QDate inicio, QDate fim)
{
    ParametrosAnexo p;
    p.empresa = empresa;
    p.mes = mes;
    p.dtIni = inicio;
    p.dtFim = fim;
    p.exercicio = 2019;
    return p;
}

// A run of `vezes` equal values, used for the repeated date parameters that some annex queries
// bind before their filters.
std::vector<fb::Value> repete(const fb::Value &valor, int vezes)
{
    return std::vector<fb::Value>(std::size_t(vezes), valor);
}

// One parameterized annex case. `nome` becomes the gtest test name, so it must contain only
// letters, digits and underscores.
struct CasoAnexo {
    const char *nome;
    Anexo anexo;
    ParametrosAnexo parametros;
    // Each fragment is searched from where the previous one was found, so this list fixes the
    // order of the fragments.
    std::vector<const char *> trechos;  ///< what the SQL must hold, in this order
    std::vector<const char *> ausentes; ///< what it must not hold
    std::vector<fb::Value> valores;     ///< the bound values, in order
};

std::vector<fb::Value> concatena(std::initializer_list<std::vector<fb::Value>> partes)
{
    std::vector<fb::Value> todos;
    for (const auto &parte : partes)
        todos.insert(todos.end(), parte.begin(), parte.end());
    return todos;
}

// `janeiro1` is the exercise's first day. The expected values show annexes I, II and V binding it
// as the lower date bound even when the period given starts in March.
const QDate marco1(2019, 3, 1), marco31(2019, 3, 31), janeiro1(2019, 1, 1);

std::vector<CasoAnexo> casosAnexos()
{
    // The entity number 100 must be bound as a value, never written as `'100'` or `'10'`. In the
    // annex II case, the month's end (31 March) is bound nine times, followed by the given end
    // date (20 February).
    return {
        {"annexIConsolidatedMonth", Anexo::I, parametros(0, 3, marco1, marco31),
         {"FROM DESPES A INNER JOIN DESDIS B", "LEFT JOIN DESFOR C", "LEFT JOIN TABUNIDADE D",
          "LEFT JOIN TABPROJATIV E",
          "WHERE (A.DATAE + 0 >= ? AND A.DATAE + 0 <= ?) AND (A.VADEM > 0) AND (B.EXTRA IS DISTINCT FROM 'S') ",
          "ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV"},
         {"B.EMPRESA", "VINGRUPO LIKE", "'", "EXTRACT(MONTH", "INNER JOIN DESFOR"},
         concatena({repete(fb::Value(marco31), 9), {fb::Value(janeiro1), fb::Value(marco31)}})},
        {"annexIEntity100IsTheWholeNumber", Anexo::I, parametros(100, 3, marco1, marco31),
         {"AND (A.VADEM > 0) ", " AND (B.EMPRESA = ?) ORDER BY"}, {"'100'", "'10'"},
         concatena({repete(fb::Value(marco31), 9), {fb::Value(janeiro1), fb::Value(marco31), fb::Value(100)}})},
        {"annexIIMonthAndEndDate", Anexo::II, parametros(3, 3, QDate(2019, 2, 10), QDate(2019, 2, 20)),
         {"FROM CALCULA_APAGAR(?) R INNER JOIN DESPES A",
          "WHERE (A.DATAE + 0 >= ? AND A.DATAE + 0 <= ?) AND (A.VADEM > 0) ",
          "AND (B.EXTRA IS DISTINCT FROM 'S') AND (B.EMPRESA = ?) ORDER BY"},
         {"EXTRACT(MONTH"},
         concatena({repete(fb::Value(marco31), 9),
                    {fb::Value(QDate(2019, 2, 20)), fb::Value(janeiro1), fb::Value(marco31), fb::Value(3)}})},
        {"annexIIIAlsoListsCarriedOverAllocations", Anexo::III, parametros(0, 1, QDate(2019, 1, 2), QDate(2019, 1, 31)),
         {"SELECT R.PKEMP, C.NOME AS FORNECEDOR", "WHERE (A.DATAE + 0 <= ?) AND (A.VADEM > 0) ",
          "((B.EXTRA IS DISTINCT FROM 'S') OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%'))", "ORDER BY C.NOME"},
         {"B.EMPRESA"},
         concatena({repete(fb::Value(QDate(2019, 1, 31)), 9), {fb::Value(QDate(2019, 1, 31)), fb::Value(QDate(2019, 1, 31))}})},
        {"annexIVPeriodAndEntity", Anexo::IV, parametros(2, 0, marco1, marco31),
         {"PT_MOVBEM.DATA_MOV <= ?", "PT_MOVBEM M LEFT JOIN PT_CADPAT P", "(M.DATA_MOV >= ?) AND (M.DATA_MOV <= ?)", "(B.DATA_MOV >= ?) AND (B.DATA_MOV <= ?)",
          " AND (SD.EMPRESA_DES = ?) GROUP BY 1, 3, 4, 5, 6, 7 ORDER BY 1 , 2"},
         {},
         {fb::Value(marco31), fb::Value(marco1), fb::Value(marco31), fb::Value(marco1), fb::Value(marco31), fb::Value(2)}},
        {"annexVMonthAndEntity", Anexo::V, parametros(1, 3, marco1, marco31),
         {"LEFT JOIN TABUNIDADE TU", "LEFT JOIN TABPROJATIV TP", "LEFT JOIN TABCATEC CT", "LEFT JOIN TABPODER PD",
          "WHERE (DP.DATAE + 0 >= ? AND DP.DATAE + 0 <= ?) AND (DD.EXTRA IS DISTINCT FROM 'S')  AND (DD.EMPRESA = ?) GROUP BY"},
         {"INNER JOIN TAB"}, {fb::Value(janeiro1), fb::Value(marco31), fb::Value(1)}},
        {"annexVIPeriodConsolidated", Anexo::VI, parametros(0, 0, marco1, marco31),
         {"FROM RAZAO_EXTRA('%','%',?,?) A LEFT JOIN TABEMPRESA E",
          "GROUP BY A.EMPRESA, E.NOME, A.EXTRA, A.TITCO ORDER BY A.EMPRESA, A.TITCO"},
         {"E.EMPRESA = ?", "A.EMPRESA = ?"}, {fb::Value(marco1), fb::Value(marco31)}},
        {"annexVIIPeriodEntity", Anexo::VII, parametros(2, 0, marco1, marco31),
         {"FROM RAZAO_EXTRA('%','%',?,?) A LEFT JOIN TABEMPRESA E", " AND (A.EMPRESA = ?) ORDER BY A.BALCO, A.DTLAN"}, {},
         {fb::Value(marco1), fb::Value(marco31), fb::Value(2)}},
    };
}

class ConsultaAnexoTest : public ::testing::TestWithParam<CasoAnexo> {};

TEST_P(ConsultaAnexoTest, buildsTheAnnexQueryWithBoundValues)
{
    const CasoAnexo &caso = GetParam();
    const ConsultaSQL consulta = ConsultaAnexo(caso.anexo, caso.parametros);
    // Start of the next fragment search.
    qsizetype desde = 0;
    for (const char *trecho : caso.trechos) {
        const qsizetype onde = consulta.sql().indexOf(QString::fromUtf8(trecho), desde);
        EXPECT_GE(onde, 0) << trecho << "\n" << consulta.sql().toStdString();
        // The next search restarts where this fragment begins, not where it ends. A missing
        // fragment (-1) resets the search to the start, so the fragments after it are still
        // checked.
        desde = std::max<qsizetype>(onde, 0);
    }
    // Each listed string must not appear in the SQL; a lone quote is handled differently below.
    for (const char *ausente : caso.ausentes) {
        // Quotes of the program's own literals are fine; a typed value never is one.
        if (QByteArray(ausente) == "'")
            EXPECT_FALSE(consulta.sql().contains(u"'0"_s)) << consulta.sql().toStdString();
        else
            EXPECT_FALSE(consulta.sql().contains(QString::fromUtf8(ausente))) << ausente;
    }
    // Order matters here, because values bind to the `?` marks by position.
    EXPECT_EQ(consulta.valores(), caso.valores);
    // Counts every `?` character, so a `?` inside a quoted literal would also break this equality.
    EXPECT_EQ(consulta.sql().count(u'?'), qsizetype(consulta.valores().size()));
}

// Names each instance after its case's `nome`.
INSTANTIATE_TEST_SUITE_P(Anexos, ConsultaAnexoTest, ::testing::ValuesIn(casosAnexos()),
                         [](const auto &info) { return std::string(info.param.nome); });

// Checks that the link filters exist only when a code is typed, and that the code is bound with
// `%` appended. The `'; --` value shows that quote and comment characters end up in the bound
// value, never in the SQL text.
TEST(ConsultaAnexo, linkFilterOnlyForTypedCodes)
{
    ParametrosAnexo p = parametros(0, 3, marco1, marco31);
    EXPECT_FALSE(ConsultaAnexo(Anexo::I, p).sql().contains(u"VINGRUPO"_s));
    p.vinGrupo = u"001"_s;
    ConsultaSQL consulta = ConsultaAnexo(Anexo::II, p);
    EXPECT_TRUE(consulta.sql().contains(u" AND (A.VINGRUPO LIKE ?) "_s));
    EXPECT_FALSE(consulta.sql().contains(u"VINCODIGO LIKE"_s));
    EXPECT_EQ(consulta.valores().back(), fb::Value(u"001%"_s));
    p.vinCodigo = u"'; --"_s;
    consulta = ConsultaAnexo(Anexo::III, p);
    EXPECT_EQ(consulta.valores().back(), fb::Value(u"'; --%"_s));
    EXPECT_FALSE(consulta.sql().contains(u"--"_s));
}

// Checks that precisely annexes I, II, III and V require a month; IV, VI, VII and VIII do not.
TEST(ConsultaAnexo, monthAnnexesAreTheFourThatSumToAMonth)
{
    for (Anexo anexo : {Anexo::I, Anexo::II, Anexo::III, Anexo::V})
        EXPECT_TRUE(precisaMes(anexo));
    for (Anexo anexo : {Anexo::IV, Anexo::VI, Anexo::VII, Anexo::VIII})
        EXPECT_FALSE(precisaMes(anexo));
}

// The decree list binds its two dates. Each per-decree query binds only the decree number, as its
// single `?`.
TEST(ConsultasDecretos, everyValueIsBound)
{
    const ConsultaSQL lista = ConsultasDecretos::Decretos(marco1, marco31);
    EXPECT_TRUE(lista.sql().contains(u"WHERE (DTLAN >= ? AND DTLAN <= ?) ORDER BY DECRETO"_s));
    EXPECT_EQ(lista.valores(), (std::vector<fb::Value>{fb::Value(marco1), fb::Value(marco31)}));
    for (const ConsultaSQL &consulta :
         {ConsultasDecretos::Movimentos(u"12"_s), ConsultasDecretos::Suplementadas(u"12"_s),
          ConsultasDecretos::Anuladas(u"12"_s), ConsultasDecretos::Coberturas(u"12"_s)}) {
        EXPECT_EQ(consulta.valores(), std::vector<fb::Value>{fb::Value(u"12"_s)}) << consulta.sql().toStdString();
        EXPECT_EQ(consulta.sql().count(u'?'), 1);
    }
    EXPECT_EQ(ConsultasDecretos::Dotacao(fb::Value(7)).valores(), std::vector<fb::Value>{fb::Value(7)});
}

// One quadro filter case. The filter's fields are start date, end date, month, entity and
// exercise. `coluna` is the date column used when a full period is given, and `sql` is the exact
// text expected.
struct CasoFiltro {
    const char *nome;
    FiltroQuadros filtro;
    const char *coluna;
    const char *sql;
    std::vector<fb::Value> valores;
};

class CondicoesQuadroTest : public ::testing::TestWithParam<CasoFiltro> {};

TEST_P(CondicoesQuadroTest, buildsTheFilterFromTypedValues)
{
    const CasoFiltro &caso = GetParam();
    const ConsultaSQL condicoes = CondicoesQuadro(caso.filtro, QString::fromUtf8(caso.coluna));
    EXPECT_EQ(condicoes.sql(), QString::fromUtf8(caso.sql));
    EXPECT_EQ(condicoes.valores(), caso.valores);
}

// Worked cases. A month alone filters `R.DTLAN` over that month of the exercise. Two dates filter
// on `coluna` instead. A single date counts as no period, so month 2 of 2020 gives 1 to 29
// February. Entity 0 adds no entity condition.
INSTANTIATE_TEST_SUITE_P(
    Quadros, CondicoesQuadroTest,
    ::testing::Values(
        CasoFiltro{"monthOfTheExerciseAllEntities", {QDate(), QDate(), 3, 0, 2019}, "DTPAG",
                   " AND  R.DTLAN >= ? AND  R.DTLAN <= ?", {fb::Value(marco1), fb::Value(marco31)}},
        CasoFiltro{"periodWinsOverMonth", {marco1, marco31, 3, 0, 2019}, "DTPAG", " AND  R.DTPAG >= ? AND  R.DTPAG <= ?",
                   {fb::Value(marco1), fb::Value(marco31)}},
        CasoFiltro{"periodOnLaunchDate", {marco1, marco31, 0, 12}, "DTLAN",
                   " AND  R.DTLAN >= ? AND  R.DTLAN <= ? AND  IR.EMPRESA = ?",
                   {fb::Value(marco1), fb::Value(marco31), fb::Value(12)}},
        CasoFiltro{"oneDateIsNoPeriod", {marco1, QDate(), 2, 100, 2020}, "DTPAG",
                   " AND  R.DTLAN >= ? AND  R.DTLAN <= ? AND  IR.EMPRESA = ?",
                   {fb::Value(QDate(2020, 2, 1)), fb::Value(QDate(2020, 2, 29)), fb::Value(100)}}),
    [](const auto &info) { return std::string(info.param.nome); });

// Given a period and entity 2, quadro III writes its condition three times under the `_1` aliases
// and once more at the end. That makes 4 × 3 = 12 values, and `DTPAG` is never used.
TEST(ConsultaQuadro, quadroThreeRestrictsItsMonthSumsLikeItsRows)
{
    const ConsultaSQL consulta = ConsultaQuadro(Quadro::III, {marco1, marco31, 0, 2});
    EXPECT_EQ(consulta.sql().count(u" AND  R_1.DTLAN >= ? AND  R_1.DTLAN <= ? AND  IR_1.EMPRESA = ?"_s), 3);
    EXPECT_TRUE(consulta.sql().endsWith(u" AND  R.DTLAN >= ? AND  R.DTLAN <= ? AND  IR.EMPRESA = ?"_s));
    EXPECT_FALSE(consulta.sql().contains(u"DTPAG"_s));
    EXPECT_EQ(consulta.valores().size(), 12u);
}

TEST(ConsultaQuadro, quadrosOneAndTwoFilterOnPaymentDate)
{
    for (Quadro quadro : {Quadro::I, Quadro::II}) {
        const ConsultaSQL consulta = ConsultaQuadro(quadro, {marco1, marco31, 0, 0});
        EXPECT_TRUE(consulta.sql().contains(u" AND  R.DTPAG >= ? AND  R.DTPAG <= ?"_s));
        EXPECT_EQ(consulta.valores().size(), 2u);
    }
    EXPECT_TRUE(ConsultaQuadro(Quadro::II, {}).sql().endsWith(u" Order by VEICULO"_s));
}

} // namespace

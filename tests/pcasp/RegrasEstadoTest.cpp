/*
 * Checks the state rules without a database. Expense natures and revenue codes go through their
 * own classes. Per-state answers go through `servico`, a TPCASP over DataAccessFalso holding one
 * ESTADOS_PCASP row. Resource-source helpers go through `ListaFalsa`, which keeps the captions a
 * helper lists and lets a test choose the ticked indices. Each test is a table of inputs with the
 * expected text, length or count, and it streams the state or group into the failure message.
 */
#include "DataAccessFalso.h"
#include "pcasp/FiltrosFonteRecurso.h"
#include "pcasp/TCatec.h"
#include "pcasp/TCodre.h"
#include "pcasp/TPCASP.h"
#include "pcasp/catalogo/InfoComplementarMSC.h"

#include <gtest/gtest.h>

// Decision tables of the state rules: the forms of expense natures and
// revenue codes, the revenue code's structure, the resource-source predicates
// and the MSC complementary information.

namespace {

// Only the given state gets a row: expense and plan standards off, initial exercise 2014.
// `receitaPadrao` is the one flag callers vary, as GO's revenue levels need.
TPCASP servico(const QString &uf, const QString &exercicio, const QString &receitaPadrao = QStringLiteral("N"))
{
    auto acesso = std::make_shared<DataAccessFalso>();
    acesso->estados.insert(uf, {receitaPadrao, "N", "N", "2014"});
    return TPCASP(uf, exercicio, acesso);
}

// Implements both list interfaces the helpers take. `acrescenta` and `defineOpcoes` fill `itens`,
// `marcados` holds the indices reported as ticked, and `valores` keeps the values passed with the
// captions.
class ListaFalsa : public ListaMarcavel, public ListaComValores {
public:
    QStringList itens;
    std::vector<int> marcados;
    QStringList valores;

    void limpa() override { itens.clear(); }
    void acrescenta(const QString &legenda) override { itens << legenda; }
    int quantidade() const override { return int(itens.size()); }
    // An index counts as ticked only when it appears in `marcados`.
    bool marcado(int i) const override { return std::find(marcados.begin(), marcados.end(), i) != marcados.end(); }
    // Replaces the captions wholesale, whereas `acrescenta` appends one at a time.
    void defineOpcoes(const QStringList &legendas, const QStringList &v) override
    {
        itens = legendas;
        valores = v;
    }
};

} // namespace

TEST(RegrasEstado, expenseNaturesSplitIntoLevelsAndTakeTheStatesDefault)
{
    // Seven parts: the last two, 02 and 03, are joined into `Subdesdobro` and printed as a single
    // sixth level.
    const TCatec completa("3.1.90.11.01.02.03");
    EXPECT_EQ(completa.Subdesdobro, "0203");
    EXPECT_EQ(completa.ToString(), "3.1.90.11.01.0203");
    // With four parts, `ToString` adds no empty levels.
    const TCatec curta("3.1.90.11");
    EXPECT_EQ(curta.ToString(), "3.1.90.11");
    // Expected lengths of the four-part nature's key in 2019: 8 digits for PB and SP, 10 for MT,
    // PA and PR, 12 for RS and RO, 14 for AL and TO.
    const struct { TPCASPUF uf; const char *chave; } casos[] = {
        {TPCASPUF::UfPB, "31901100"}, {TPCASPUF::UfAL, "31901100000000"}, {TPCASPUF::UfTO, "31901100000000"},
        {TPCASPUF::UfRS, "319011000000"}, {TPCASPUF::UfRO, "319011000000"}, {TPCASPUF::UfMT, "3190110000"},
        {TPCASPUF::UfPA, "3190110000"}, {TPCASPUF::UfPR, "3190110000"}, {TPCASPUF::UfSP, "31901100"}};
    for (const auto &c : casos)
        EXPECT_EQ(curta.ToString(c.uf, "2019"), c.chave) << SiglaUF(c.uf).toStdString();
    // Given a desdobro, RS gives 14 digits, where the bare nature gave 12: 31901101 followed by
    // zeros.
    EXPECT_EQ(TCatec("3.1.90.11.01").ToString(TPCASPUF::UfRS, "2019"), "31901101000000") << "RS: six zeros";
    // No state gives the 8-digit form, the same as PB and SP.
    EXPECT_EQ(curta.ToString(std::nullopt, "2019"), "31901100") << "a state outside the list";
    // The parts read 3, 1, 90, 1.1 and x, so `Elemento`, the fourth part, keeps its dot.
    EXPECT_EQ(TCatec("3.1 90.\"1.1\".x").Elemento, "1.1") << "blanks split, quotes hold";
    // An empty nature still prints the three dots between four empty levels.
    EXPECT_EQ(TCatec("").ToString(), "...");
    // The answer depends only on the state passed: 8 for AL and TO, 6 for RS given in lower case,
    // 4 for PA and 2 for PB.
    for (const char *uf : {"AL", "TO"})
        EXPECT_EQ(servico("PB", "2019").GetSubdesdobroPadrao(uf), 8);
    EXPECT_EQ(servico("PB", "2019").GetSubdesdobroPadrao("rs"), 6);
    EXPECT_EQ(servico("PB", "2019").GetSubdesdobroPadrao("PA"), 4);
    EXPECT_EQ(servico("RS", "2019").GetSubdesdobroPadrao("PB"), 2) << "the state given, not the service's";
}

// The eighteen-part code is longer than any state's length, so each size is the state's cut length
// for 2017, 2018 and 2021.
TEST(RegrasEstado, revenueCodesKeepTheStatesLengthOfTheExercise)
{
    const struct { TPCASPUF uf; int ate2017, em2018, desde2019; } casos[] = {
        {TPCASPUF::UfAC, 8, 10, 10}, {TPCASPUF::UfAL, 16, 14, 14}, {TPCASPUF::UfBA, 8, 12, 12},
        {TPCASPUF::UfCE, 8, 10, 10}, {TPCASPUF::UfMT, 10, 14, 14}, {TPCASPUF::UfPA, 10, 10, 10},
        {TPCASPUF::UfPB, 8, 8, 8},   {TPCASPUF::UfPR, 12, 14, 14}, {TPCASPUF::UfRN, 8, 10, 10},
        {TPCASPUF::UfRO, 14, 14, 14}, {TPCASPUF::UfRS, 14, 14, 14}, {TPCASPUF::UfSP, 8, 8, 10},
        {TPCASPUF::UfTO, 16, 16, 16}, {TPCASPUF::UfGO, 8, 8, 8}};
    const TCodre longo("1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6.7.8");
    for (const auto &c : casos) {
        EXPECT_EQ(longo.ToString(c.uf, "2017").size(), c.ate2017) << SiglaUF(c.uf).toStdString();
        EXPECT_EQ(longo.ToString(c.uf, "2018").size(), c.em2018) << SiglaUF(c.uf).toStdString();
        EXPECT_EQ(longo.ToString(c.uf, "2021").size(), c.desde2019) << SiglaUF(c.uf).toStdString();
    }
    // SP keeps 8 digits in 2018, and from 2019 the same code is filled out with zeros to 10.
    EXPECT_EQ(TCodre("1.1.1.2.02.00.00").ToString(TPCASPUF::UfSP, "2018"), "11120200");
    EXPECT_EQ(TCodre("1.1.1.2.02.00.00").ToString(TPCASPUF::UfSP, "2019"), "1112020000");
    // A three-part code is not filled out: 111 stays as given, even for SP in 2019.
    EXPECT_EQ(TCodre("1.1.1").ToString(TPCASPUF::UfSP, "2019"), "111");
    // An exercise that is not a number is refused with `invalid_argument` rather than read as some
    // year.
    EXPECT_THROW(TCodre("1").ToString(TPCASPUF::UfSP, "dois mil"), std::invalid_argument);
}

// Levels depend on state and exercise, and for GO also on the standard-revenue flag: in 2019, S
// gives 9 and N gives 8.
TEST(RegrasEstado, revenueLevelsAndMasksByStateAndExercise)
{
    const struct { const char *uf, *exercicio; const char *receitaPadrao; int niveis; } casos[] = {
        {"PB", "2017", "N", 7}, {"PB", "2018", "N", 8}, {"RS", "2019", "N", 11}, {"AL", "2018", "N", 11},
        {"BA", "2019", "N", 10}, {"CE", "2019", "N", 9}, {"SP", "2019", "N", 9}, {"SP", "2018", "N", 8},
        {"GO", "2019", "S", 9},  {"GO", "2019", "N", 8}, {"MA", "2019", "N", 9}, {"TO", "2018", "N", 11},
        {"TO", "2017", "N", 11}, {"RO", "2017", "N", 10}, {"PR", "2017", "N", 9}, {"MT", "2017", "N", 8},
        {"AC", "2017", "N", 8},
    };
    for (const auto &c : casos)
        EXPECT_EQ(servico(c.uf, c.exercicio, c.receitaPadrao).GetNiveisReceita(), c.niveis) << c.uf << c.exercicio;
    // Each mask is digits with escaped dots, followed by ;1;_. The 2019 masks start 0000.00.0.0
    // and add one 00 group per level beyond the fourth. The 2017 masks start 0000.00 and then
    // repeat 00.
    const struct { const char *uf, *exercicio, *mascara; } mascaras[] = {
        {"RS", "2019", R"(0000\.00\.0\.0\.00\.00\.00\.00;1;_)"},
        {"BA", "2019", R"(0000\.00\.0\.0\.00\.00\.00;1;_)"},
        {"CE", "2019", R"(0000\.00\.0\.0\.00\.00;1;_)"},
        {"PB", "2019", R"(0000\.00\.0\.0\.00;1;_)"},
        {"TO", "2017", R"(0000\.00\.00\.00\.00\.00\.00\.00;1;_)"},
        {"RO", "2017", R"(0000\.00\.00\.00\.00\.00\.00;1;_)"},
        {"PR", "2017", R"(0000\.00\.00\.00\.00\.00;1;_)"},
        {"MT", "2017", R"(0000\.00\.00\.00\.00;1;_)"},
        {"PB", "2017", R"(0000\.00\.00\.00;1;_)"},
    };
    for (const auto &m : mascaras)
        EXPECT_EQ(servico(m.uf, m.exercicio).GetMascaraReceita(), m.mascara) << m.uf << m.exercicio;
}

TEST(RegrasEstado, freeResourcesByState)
{
    // Each predicate is built on the alias passed. Most states test one column against a list of
    // codes, GO joins two conditions with OR, and the last six states have no predicate and give
    // an empty text.
    const struct { const char *uf, *filtro; } casos[] = {
        {"PB", " ( CAST(R.FONCODIGO AS INTEGER) IN (00,001,111) ) "},
        {"SP", " ( CAST(R.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
        {"MG", " ( CAST(R.VINGRUPO AS INTEGER) IN (000,001) ) "},
        {"MS", " ( CAST(R.FONCODIGO AS INTEGER) IN (0,1) ) "},
        {"RR", " ( CAST(R.FONGRUPO AS INTEGER) IN (1,901) ) "},
        {"GO", " ((CAST(R.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(R.FONCODIGO AS INTEGER) IN "
               "(90,91,92,93) AND R.VINGRUPO IN ('024','028','032'))) "},
        {"PE", ""}, {"AC", ""}, {"DF", ""}, {"ES", ""}, {"SC", ""}, {"SE", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(servico(c.uf, "2019").GetFiltroRecursoLivre("R"), c.filtro) << c.uf;
    // An alias that is not a plain name is refused with `invalid_argument` instead of being placed
    // into the text.
    EXPECT_THROW(FiltroRecursoLivre("PB", "R) OR (1=1"), std::invalid_argument);
}

TEST(RegrasEstado, resourceSourceGroupsAloneCombinedAndListed)
{
    ListaFalsa lista;
    // Group 8 only fills the list with its seven captions and returns an empty predicate.
    EXPECT_EQ(FiltroFonteRecurso("D", 8, &lista), "");
    ASSERT_EQ(lista.itens.size(), 7);
    EXPECT_EQ(lista.itens[4], QString::fromUtf8("Saúde R.Próprios (15%)"));
    EXPECT_EQ(FiltroFonteRecurso("D", 7, &lista), "") << "nothing ticked gives no predicate, not ()";
    const QString grupo0 = FiltroFonteRecurso("D", 0, nullptr);
    const QString grupo4 = FiltroFonteRecurso("D", 4, nullptr);
    // A single group comes wrapped in one extra pair of parentheses around its own.
    EXPECT_EQ(grupo0, "(((D.FONTE_STN LIKE '_.111%') OR (D.FONTE_STN LIKE '_.001%' AND D.TIPO_MSC = 'ED')))");
    lista.marcados = {0, 4};
    // Group 7 takes each ticked group (here 0 and 4), strips one outer pair of parentheses from
    // it, joins the results with OR and wraps the whole once.
    EXPECT_EQ(FiltroFonteRecurso("D", 7, &lista), "(" + grupo0.mid(1, grupo0.size() - 2) + " OR "
                                                      + grupo4.mid(1, grupo4.size() - 2) + ")");
    // Group 7 without a list, like group 9, yields no predicate.
    EXPECT_EQ(FiltroFonteRecurso("D", 7, nullptr), "");
    EXPECT_EQ(FiltroFonteRecurso("D", 9, &lista), "");
}

TEST(RegrasEstado, detailedGroupsTakeOnePartPerAlias)
{
    ListaFalsa lista;
    // Group 14 lists thirteen captions, indices 0 to 12, and returns nothing.
    EXPECT_EQ(FiltroFonteRecursoDetalhado("A", "B", 14, &lista), "");
    ASSERT_EQ(lista.itens.size(), 13);
    EXPECT_EQ(lista.itens[12], QString::fromUtf8("Recurso não Vinculado"));
    // With both aliases empty, every single group gives an empty text.
    for (int grupo = 0; grupo <= 12; ++grupo)
        EXPECT_EQ(FiltroFonteRecursoDetalhado("", "", grupo, nullptr), "") << grupo;
    EXPECT_EQ(FiltroFonteRecursoDetalhado("A", "", 10, nullptr),
              "((A.funcao = '10' and (A.fonte_stn like '_.211%' or (A.fonte_stn like '_.001%' and A.tipo_msc = "
              "'SD'))))");
    // With a second alias, group 10 adds an OR part on it: a BALCO prefix on the first alias and
    // CFPRO_ANT and the source tests on the second.
    EXPECT_EQ(FiltroFonteRecursoDetalhado("A", "B", 10, nullptr),
              "((A.funcao = '10' and (A.fonte_stn like '_.211%' or (A.fonte_stn like '_.001%' and A.tipo_msc = "
              "'SD'))) OR (A.BALCO LIKE '3211%' AND B.CFPRO_ANT LIKE '10%' and (B.fonte_stn like '_.211%' or "
              "(B.fonte_stn like '_.001%' and B.tipo_msc = 'SD'))))");
    // Without the first alias the second part would read ".BALCO": refused.
    EXPECT_THROW(FiltroFonteRecursoDetalhado("", "B", 10, nullptr), std::invalid_argument);
    // Group 13 joins the ticked groups 3 and 12 with OR. These combined parts are written in
    // capitals, unlike group 10 alone.
    lista.marcados = {3, 12};
    const QString combinados = FiltroFonteRecursoDetalhado("A", "", 13, &lista);
    EXPECT_TRUE(combinados.startsWith("((A.FUNCAO = '12' AND")) << combinados.toStdString();
    EXPECT_TRUE(combinados.contains(") OR (A.FUNCAO IS NOT NULL")) << combinados.toStdString();
}

TEST(RegrasEstado, sourcesWithDetailOptions)
{
    ListaFalsa lista;
    // With a list, the detail options' values are handed to it: four for 1.410 and two for 2.550.
    // The source matches with or without dots and the trailing four digits, while 1.500 and an
    // empty source have no options.
    EXPECT_TRUE(DetalhamentoFonte(&lista, "1.410.0000"));
    EXPECT_EQ(lista.valores, (QStringList{"1111", "1121", "1123", "0000"}));
    EXPECT_TRUE(DetalhamentoFonte(nullptr, "1410"));
    EXPECT_TRUE(DetalhamentoFonte(&lista, "2.550.0000"));
    EXPECT_EQ(lista.valores, (QStringList{"3110", "3120"}));
    EXPECT_TRUE(DetalhamentoFonte(nullptr, "1.940"));
    EXPECT_TRUE(DetalhamentoFonte(nullptr, "1.420"));
    EXPECT_FALSE(DetalhamentoFonte(nullptr, "1.500.0000"));
    EXPECT_FALSE(DetalhamentoFonte(nullptr, ""));
}

TEST(RegrasEstado, complementaryInformationByTypePartAndExercise)
{
    const auto msc = [](int tipo, const char *parte, const char *exercicio = "2019", int niveis = 8,
                        const char *uf = "PB") { return InfoComplementarMSC(tipo, parte, exercicio, niveis, uf); };
    // An unknown type (10) or part (X) gives nullopt. A known type with nothing for the part gives
    // an empty text, as type 0's select does.
    EXPECT_EQ(msc(0, "S"), QString());
    EXPECT_FALSE(msc(10, "S"));
    EXPECT_FALSE(msc(1, "X"));
    EXPECT_EQ(msc(1, "L"), " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");
    // Type 3's 2018 select ends without the trailing comma that the 2019 text has, and type 9 has
    // no select before 2019.
    EXPECT_TRUE(msc(3, "S", "2018")->endsWith("'0' DC "));
    EXPECT_TRUE(msc(3, "S", "2019")->endsWith("'0' DC, "));
    EXPECT_FALSE(msc(6, "L", "2019", 7));
    EXPECT_FALSE(msc(9, "S", "2018"));
    EXPECT_TRUE(msc(9, "S", "2019")->endsWith(" A.ANO_DOC AS AI, "));
    // Type 6's revenue join depends on state and levels: RECORC_DEDUCOES appears only for PB, and
    // the substring cut of A.CODRE follows the level count.
    EXPECT_TRUE(msc(6, "L", "2019", 8, "PB")->contains("RECORC_DEDUCOES Z"));
    EXPECT_FALSE(msc(6, "L", "2019", 8, "SP")->contains("RECORC_DEDUCOES"));
    EXPECT_TRUE(msc(6, "L", "2019", 9)->contains("substring(A.CODRE from 1 for 8)||'0000' END AND F.VALIDO = 'S' "
                                                 "LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM"));
    EXPECT_TRUE(msc(6, "L", "2019", 11)->contains("substring(A.CODRE from 2 for 14) ||'00'"));
    EXPECT_TRUE(msc(6, "L", "2018", 10)->contains("substring(A.CODRE FROM 1 FOR 12)||'00'"));
    // The service passes its own exercise, its state and its revenue levels (8 for PB in 2019) to
    // the same function.
    EXPECT_EQ(servico("PB", "2019").GetInfoComplementarMSC(6, "L"), msc(6, "L", "2019", 8, "PB"));
}

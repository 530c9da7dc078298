/*
 * Tests the conta-corrente catalogue's `consulta(state, type, part, exercise[, source
 * expression])`, which answers a key list, a text, or nothing. The system catalogue is checked
 * against golden JSON cases and Paraíba's edges. A small catalogue built by hand then covers each
 * LeituraAno way of reading the year, exact state matching with the default entry, and the source
 * marker. Answers are compared through textoValor, so a list, a text and no answer each print
 * differently on failure.
 */
#include "CasosDeOuro.h"

namespace {

const CatalogoContaCorrente &catalogo() { return CatalogoContaCorrente::sistema(); }

QString texto(const std::optional<ValorContaCorrente> &valor) { return testsupport::textoValor(valor); }

// A small catalogue whose states read the year in each of the ways the
// states' rows do.
CatalogoContaCorrente catalogoDePoliticas()
{
    // Each row gets a fixed part "A" keyed by UG and a part "S" whose value is picked by the given
    // year variants, so only "S" depends on the exercise.
    const auto linha = [](int tipo, std::vector<VarianteContaCorrente> variantes) {
        return LinhaContaCorrente{tipo, {parteFixa("A", QStringList{"UG"}), {"S", std::move(variantes)}}};
    };
    // The three ranges cover every year with no gap: 2014 gives "ate 2014", 2016 gives "2015 a
    // 2017" and 2020 gives "desde 2018".
    std::vector<VarianteContaCorrente> faixas = {
        {anosAte(2014), QStringLiteral("ate 2014")},
        {anosEntre(2015, 2017), QStringLiteral("2015 a 2017")},
        {anosDesde(2018), QStringLiteral("desde 2018")}};
    // These variants compare the exercise as text with "2015", so a non-numeric exercise such as
    // "abc" goes to the main table without being read as a number.
    std::vector<VarianteContaCorrente> porTexto = {
        {exercicioIgual("2015"), QStringLiteral("tabela 2015")},
        {exercicioDiferente("2015"), QStringLiteral("tabela principal")}};
    // P1, L1 and C1 read the year on the part, the row and the call, and T1 compares text only.
    // The default entry has an empty state name and a row with no type; the test at 271 expects
    // that row to answer any type, even -5.
    return CatalogoContaCorrente(
        {{"P1", LeituraAno::NaParte, {linha(1, faixas), linha(2, {{anosAte(2015), QStringLiteral("so ate 2015")}})}},
         {"L1", LeituraAno::NaLinha, {linha(1, faixas), linha(2, {{todosOsAnos(), QStringLiteral("fixo")}})}},
         {"C1", LeituraAno::NaChamada, {linha(1, faixas)}},
         {"T1", LeituraAno::NaParte,
          {linha(1, porTexto), linha(28, {{exercicioDiferente("2015"), QStringLiteral("so principal")}})}}},
        {QString(), LeituraAno::NaParte, {{std::nullopt, {parteFixa("G", QStringLiteral("padrao"))}}}});
}

} // namespace

TEST(CatalogoContaCorrente, paraibaAndDefaultRowsGiveTheExactTexts)
{
    const QJsonArray casos = testsupport::casosDeOuro("contacorrente_golden.json");
    // The count guards against a truncated or unreadable file, which would otherwise pass with no
    // case checked.
    ASSERT_EQ(casos.size(), 84);
    testsupport::confereCasosDeOuro(casos);
}

TEST(CatalogoContaCorrente, paraibaAnswersNothingOutsideItsTypesAndParts)
{
    // Types 11, -1 and 99 have no Paraíba row, so every part answers nothing.
    for (int tipo : {11, -1, 99})
        for (const char *parte : {"A", "S", "G"})
            EXPECT_FALSE(catalogo().consulta("PB", tipo, parte, "2019")) << tipo << parte;
    // Parts are matched exactly, so lower case, empty, space-padded and the TCE parts all answer
    // nothing.
    for (const char *parte : {"g", "a", "TCES", "TCEG", "", " G"})
        EXPECT_FALSE(catalogo().consulta("PB", 2, parte, "2019")) << parte;
}

TEST(CatalogoContaCorrente, paraibaReadsTheYearOnlyForTheCodeOfTypesFourToSix)
{
    // "20x9" is not a number. Parts A and S answer without reading it, and part G throws only for
    // types 4 to 6, which shows that only those codes have year variants.
    for (int tipo = 0; tipo <= 10; ++tipo) {
        EXPECT_TRUE(catalogo().consulta("PB", tipo, "A", "20x9"));
        EXPECT_TRUE(catalogo().consulta("PB", tipo, "S", "20x9"));
        if (tipo >= 4 && tipo <= 6)
            EXPECT_THROW(catalogo().consulta("PB", tipo, "G", "20x9"), std::invalid_argument) << tipo;
        else
            EXPECT_TRUE(catalogo().consulta("PB", tipo, "G", "20x9")) << tipo;
    }
    // An unknown part of type 4 does not throw, so the year is read only after the part has
    // matched.
    EXPECT_NO_THROW(catalogo().consulta("PB", 4, "X", "20x9"));
}

TEST(CatalogoContaCorrente, paraibaKeyListsHaveTheirLengths)
{
    // std::get assumes part A answers a list; a text answer would throw std::bad_variant_access.
    const auto chaves = [](int tipo) { return std::get<QStringList>(*catalogo().consulta("PB", tipo, "A", "2019")); };
    EXPECT_EQ(chaves(0), (QStringList{"UG", "BALCO"}));
    EXPECT_EQ(chaves(6).size(), 9);
    EXPECT_EQ(chaves(6).last(), "VINCODIGO_TCE");
}

TEST(CatalogoContaCorrente, yearRangesPickTheirVariant)
{
    const CatalogoContaCorrente c = catalogoDePoliticas();
    // Each range is probed at both of its bounds, so an off-by-one in any comparison would fail.
    const struct { const char *exercicio; const char *texto; } casos[] = {
        {"2013", "ate 2014"}, {"2014", "ate 2014"}, {"2015", "2015 a 2017"},
        {"2017", "2015 a 2017"}, {"2018", "desde 2018"}, {"2020", "desde 2018"}};
    for (const auto &caso : casos)
        EXPECT_EQ(texto(c.consulta("P1", 1, "S", caso.exercicio)), texto(QString::fromLatin1(caso.texto)))
            << caso.exercicio;
    EXPECT_TRUE(c.consulta("P1", 2, "S", "2015"));
    // Type 2 has only a variant up to 2015, so 2016 finds no variant and gives no answer.
    EXPECT_FALSE(c.consulta("P1", 2, "S", "2016")) << "a type of the older table only";
}

TEST(CatalogoContaCorrente, textComparedExercisesNeverFail)
{
    const CatalogoContaCorrente c = catalogoDePoliticas();
    EXPECT_EQ(texto(c.consulta("T1", 1, "S", "2015")), texto(QStringLiteral("tabela 2015")));
    EXPECT_EQ(texto(c.consulta("T1", 1, "S", "2016")), texto(QStringLiteral("tabela principal")));
    EXPECT_EQ(texto(c.consulta("T1", 1, "S", "abc")), texto(QStringLiteral("tabela principal")));
    // Type 28's only variant excludes "2015", so that exercise answers nothing while 2016 answers.
    EXPECT_FALSE(c.consulta("T1", 28, "S", "2015"));
    EXPECT_TRUE(c.consulta("T1", 28, "S", "2016"));
}

TEST(CatalogoContaCorrente, aNonNumericExerciseFailsWhereTheStateReadsTheYear)
{
    const CatalogoContaCorrente c = catalogoDePoliticas();
    // Read on the part: only a part with year variants fails.
    EXPECT_THROW(c.consulta("P1", 1, "S", "abc"), std::invalid_argument);
    // Part A is fixed, and part X is absent, so neither reads the year.
    EXPECT_NO_THROW(c.consulta("P1", 1, "A", "abc"));
    EXPECT_NO_THROW(c.consulta("P1", 1, "X", "abc"));
    // Read on the row: any part of a row with year variants fails.
    EXPECT_THROW(c.consulta("L1", 1, "A", "abc"), std::invalid_argument);
    EXPECT_THROW(c.consulta("L1", 1, "X", "abc"), std::invalid_argument);
    // Row 2's single all-years variant does not read the year, and type 7 has no row at all.
    EXPECT_NO_THROW(c.consulta("L1", 2, "S", "abc"));
    EXPECT_NO_THROW(c.consulta("L1", 7, "S", "abc"));
    // Read on the call: every call fails, even for a type without a row.
    EXPECT_THROW(c.consulta("C1", 7, "S", "abc"), std::invalid_argument);
    // With a valid year the same call to C1 succeeds and answers nothing, because type 7 has no
    // row.
    EXPECT_FALSE(c.consulta("C1", 7, "S", "2019"));
}

TEST(CatalogoContaCorrente, statesAreMatchedExactlyElseTheDefaultAnswers)
{
    const CatalogoContaCorrente c = catalogoDePoliticas();
    // "p1" does not match "P1", so the default answers; its row has no type, so -5 matches too.
    EXPECT_EQ(texto(c.consulta("p1", 1, "G", "2019")), texto(QStringLiteral("padrao")));
    EXPECT_EQ(texto(c.consulta("ZZ", -5, "G", "2019")), texto(QStringLiteral("padrao")));
    // The default has only part G, so part S gives nothing.
    EXPECT_FALSE(c.consulta("ZZ", 0, "S", "2019"));
    EXPECT_FALSE(c.consulta("P1", 1, "G", "2019")) << "a state with rows never falls back to the default";
}

TEST(CatalogoContaCorrente, theResourceSourceMarkerTakesTheServicesExpression)
{
    // The marker sits in the part's text and is replaced by the call's fifth argument.
    const CatalogoContaCorrente c(
        {{"MG", LeituraAno::NaParte,
          {{12, {parteFixa("TCEG", "CONDIA_TCE.UG, " + MarcadorFiltroFonte)}}}}},
        {});
    // The argument is inserted as it is, untrimmed: after "UG, " it leaves two spaces before X and
    // keeps its trailing space.
    EXPECT_EQ(texto(c.consulta("MG", 12, "TCEG", "2019", " X || Y ")), texto(QStringLiteral("CONDIA_TCE.UG,  X || Y ")));
}

/*
 * Tests the data module of the budget-revenue list. The static Filtro turns a typed code and
 * description into an optional filter expression, and the static FocoNaDescricao decides where
 * focus starts. The instance methods _Pesquisar, ContaSintetica, LinhaSintetica and _Close work
 * over cdsOrc. The filter cases run on a four-row in-memory dataset and need no file; the other
 * tests use a TabdefTeste folder, empty or holding the demo revenue table.
 */
#include "registers/picklists/TDM_ListaOrc.h"

#include "registers/courttables/TabelaTCE.h"
#include "tests/registers/TabdefTeste.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;
using testsupport::TabdefTeste;
using testsupport::valoresColuna;


TEST(TDM_ListaOrc, theFilterDecisionTable)
{
    struct Caso {
        const char *codigo;
        const char *descricao;
        QStringList esperado;
    };
    // Every row in insertion order, which is what a case without a filter must show.
    const QStringList todos{u"90000000"_qs, u"91718011"_qs, u"11180111"_qs, u"11180231"_qs};
    // With code "9", the row 90000000 drops out because its description is missing. A code that
    // ends in an apostrophe, or a percent sign used as a code, matches nothing.
    const Caso casos[] = {
        {"1118", "", {u"11180111"_qs, u"11180231"_qs}},      // code, no description: the code alone
        {"9", "", {u"91718011"_qs}},                          // "9": the combined filter, empty description
        {"9", "fpm", {u"91718011"_qs}},                       // code and description
        {"1118", "ISS", {u"11180231"_qs}},
        {"", "iptu", {u"11180111"_qs}},                       // the description alone
        {"", "", todos},                                      // no filter
        {"", "5%", {u"11180231"_qs}},                         // typed characters match as themselves
        {"", "%", {u"11180231"_qs}},
        {"1118'", "", {}},
        {"%", "", {}},
    };
    data::DataSet dados;
    for (const char *campo : {"CODIGO", "DESCRICAO", "SUPERIOR", "ESCRITURADA"})
        dados.addField(data::FieldDef(QString::fromLatin1(campo), data::FieldType::String, 256));
    dados.createDataSet();
    // This is the one synthetic row ("N") and the one without a description.
    dados.appendRecord({fb::Value(u"90000000"_qs), fb::Value(), fb::Value(), fb::Value(u"N"_qs)});
    dados.appendRecord({fb::Value(u"91718011"_qs), fb::Value(u"DEDUÇÃO DO FPM"_qs), fb::Value(), fb::Value(u"S"_qs)});
    dados.appendRecord({fb::Value(u"11180111"_qs), fb::Value(u"IPTU - PRINCIPAL"_qs), fb::Value(), fb::Value(u"S"_qs)});
    // The only description with a percent sign, which the "5%" and "%" cases must find.
    dados.appendRecord({fb::Value(u"11180231"_qs), fb::Value(u"ISS - ALÍQUOTA 5%"_qs), fb::Value(), fb::Value(u"S"_qs)});
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string("[") + caso.codigo + "] [" + caso.descricao + "]");
        const auto filtro = TDM_ListaOrc::Filtro(QString::fromUtf8(caso.codigo), QString::fromUtf8(caso.descricao));
        // Filtering is switched off before each case, so a case with no filter shows every row
        // instead of keeping the previous case's filter.
        dados.setFiltered(false);
        if (filtro) {
            dados.setFilter(*filtro);
            dados.setFiltered(true);
        }
        EXPECT_EQ(valoresColuna(dados, u"CODIGO"_qs), caso.esperado);
    }
    // Empty code and empty description give no filter at all, rather than an empty expression.
    EXPECT_FALSE(TDM_ListaOrc::Filtro(QString(), QString()).has_value());
}

TEST(TDM_ListaOrc, theFocusGoesToTheDescriptionOnlyFor9)
{
    // Only exactly "9" moves focus to the description; "91" and an empty code keep it on the code
    // box.
    EXPECT_TRUE(TDM_ListaOrc::FocoNaDescricao(u"9"_qs));
    EXPECT_FALSE(TDM_ListaOrc::FocoNaDescricao(u"91"_qs));
    EXPECT_FALSE(TDM_ListaOrc::FocoNaDescricao(QString()));
}

TEST(TDM_ListaOrc, aMissingFileIsReportedAndTheListStaysEmpty)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    TDM_ListaOrc dm;
    // Without a file, _Pesquisar returns false, shows an error and leaves cdsOrc empty.
    // ContaSintetica on that empty dataset then answers false.
    EXPECT_FALSE(dm._Pesquisar(u"1118"_qs, QString()));
    EXPECT_EQ(interacao.lastText(), u"Erro, Arquivo não Encontrado!"_qs);
    EXPECT_TRUE(dm.cdsOrc.isEmpty());
    EXPECT_FALSE(dm.ContaSintetica());
}

TEST(TDM_ListaOrc, syntheticAccountsAreKnownAndTheListNeitherInsertsNorDeletes)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    instalacao.copiaDemo(tabelas_tce::ReceitaOrcamentaria.arquivo);
    TDM_ListaOrc dm;
    ASSERT_TRUE(dm._Pesquisar(u"1118"_qs, QString()));
    // In the demo table, 1118 gives the synthetic 11180000 first, then three analytic accounts.
    EXPECT_EQ(valoresColuna(dm.cdsOrc, u"CODIGO"_qs), (QStringList{u"11180000"_qs, u"11180111"_qs, u"11180141"_qs, u"11180231"_qs}));
    dm.cdsOrc.first();
    EXPECT_TRUE(dm.ContaSintetica());
    // LinhaSintetica asks about a row by its zero-based number: row 0 is 11180000, which is
    // synthetic, and row 1 is not.
    EXPECT_TRUE(dm.LinhaSintetica(0));
    EXPECT_FALSE(dm.LinhaSintetica(1));
    dm.cdsOrc.next();
    EXPECT_FALSE(dm.ContaSintetica());
    EXPECT_THROW(dm.cdsOrc.append(), data::Abort);
    EXPECT_THROW(dm.cdsOrc.remove(), data::Abort);
    EXPECT_EQ(dm.cdsOrc.recordCount(), 4);
    // _Close leaves cdsOrc inactive.
    dm._Close();
    EXPECT_FALSE(dm.cdsOrc.isActive());
}

/*
 * Runs TPCASP over its real data access against two temporary Firebird databases built from the
 * fixture schemas. One holds the ESTADOS_PCASP reference rows and the other holds the entity's
 * CADCLI row, and the fixture seeds both before each test. `acesso` builds a new data access over
 * the open base connection and the reference database's options.
 */
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataKOVA.h"
#include "platform/fb/Connection.h"
#include "platform/fb/ScriptRunner.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

// The service over its real data access and the two databases' schemas: the
// questions it sends must run on them and give the same answers.

namespace {

class TPCASPBancoTest : public ::testing::Test {
protected:
    // The reference database uses the WIN1252 character set. `conexaoBase` is opened in the
    // initialiser list from `base`, so `base` must stay declared before it.
    TPCASPBancoTest()
        : pcasp({testsupport::fixturePath("pcasp_schema.sql")}, QStringLiteral("WIN1252")),
          base({testsupport::fixturePath("kova_schema.sql")}), conexaoBase(base.connect())
    {
        fb::Connection conexao = pcasp.connect();
        fb::ScriptRunner(conexao).runText(QStringLiteral(
            "INSERT INTO ESTADOS_PCASP VALUES ('PB', 'N', 'N', 'N', '2014');"
            "INSERT INTO ESTADOS_PCASP VALUES ('CE', 'S', 'N', 'S', '2015');"
            "INSERT INTO ESTADOS_PCASP VALUES ('MG', 'N', 'N', 'N', '2014');"));
        fb::ScriptRunner(conexaoBase).runText(QStringLiteral(
            "INSERT INTO CADCLI (CGC, MEXER, EST, PCASP) VALUES ('12.345.678/0001-90', '2019', 'PB', 'S');"));
    }

    std::shared_ptr<IPCASPDataAccess> acesso()
    {
        return std::make_shared<TPCASPDataKOVA>(conexaoBase, pcasp.options());
    }

    testsupport::TempDatabase pcasp;
    testsupport::TempDatabase base;
    fb::Connection conexaoBase;
};

} // namespace

TEST_F(TPCASPBancoTest, resolvesAParaibaEntityFromItsDatabases)
{
    TPCASP servico("PB", "2019", acesso());
    EXPECT_EQ(servico.GetUF_PLANO(), "PB");
    EXPECT_FALSE(servico.GetUtilizaPlanoPadrao());
    EXPECT_TRUE(servico.GetUtilizaPcasp());
    EXPECT_FALSE(servico.GetUtilizaPcaspGrupoUF());
    EXPECT_EQ(std::get<QString>(*servico.GetContaCorrente(0, "G")), "'Sem conta corrente'");
}

TEST_F(TPCASPBancoTest, readsTheStandardTableColumnsAndTheInitialExercise)
{
    TPCASP servico("CE", "2014", acesso());
    // CE has the revenue and plan standard flags set, so those answers come from SP while expense
    // stays CE. Its initial exercise, 2015, lies after 2014, so PCASP is not in force.
    EXPECT_EQ(servico.GetUF_RECEITA(), "SP");
    EXPECT_EQ(servico.GetUF_DESPESA(), "CE");
    EXPECT_EQ(servico.GetUF_PLANO(), "SP");
    EXPECT_FALSE(servico.GetUtilizaPcasp());
    EXPECT_TRUE(TPCASP("RN", "2014", acesso()).GetUtilizaPcasp()) << "a state without a row is in force";
}

TEST_F(TPCASPBancoTest, readsTheRegistrationNumberOfAMinasGeraisEntity)
{
    // A catalogue with only MG and one type, 18, whose TCEG part is the resource-source marker.
    // With the registration number in the configuration, the service returns the first of the two
    // resource-source forms.
    const CatalogoContaCorrente catalogo({{"MG", LeituraAno::NaParte, {{18, {parteFixa("TCEG", MarcadorFiltroFonte)}}}}},
                                         {});
    TPCASP servico("MG", "2017", acesso(), TPCASPConfiguracao{"12.345.678/0001-90"}, catalogo);
    EXPECT_EQ(std::get<QString>(*servico.GetContaCorrente(18, "TCEG")), " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
}

/*
 * Seeds a reference database and an accounting base, then asks a TPCASP built per test over the
 * real data access. The reference side holds states, state and national expense natures, a revenue
 * code, event groups and an auxiliary file. The base side holds the client, sub-natures, entities,
 * and cash, commitment and revenue entries. Each case is chosen to hit one branch: found,
 * fallback, absent, or a value carrying a quote.
 */
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataKOVA.h"
#include "platform/fb/Connection.h"
#include "platform/fb/ScriptRunner.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

// The translation's lookups over its real data access and the two databases'
// schemas: expense and revenue tables, the national natures, the paired
// accounts of an event, auxiliary files and the movement test.

namespace {

const char *const Referencia = R"(
INSERT INTO ESTADOS_PCASP VALUES ('PB', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RS', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('GO', 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('CE', 'S', 'S', 'S', '2014');
INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
    VALUES ('3190110100', 'PB', '2019', '/*CONTA*/ LIKE ''3%''', '/*CONTA*/ = ''2'' OR /*CONTA*/ = ''3''', '311110101', '211110101');
INSERT INTO TABCATEC (CATEC, UF, ANO, CONTA_VARIACAO) VALUES ('31901101000000', 'RS', '2019', 'DO ESTADO');
INSERT INTO TABCATEC (CATEC, UF, ANO, CONTA_VARIACAO) VALUES ('3190110100', 'SP', '2019', 'PADRAO');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('3190110000', 'ZZ', '2019', '3', '1', '90', '11', '00', 'S');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('3190110100', 'ZZ', '2019', '3', '1', '90', '11', '01', 'A');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('3190940100', 'ZZ', '2019', '3', '1', '90', '94', '01', 'A');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('3390300100', 'ZZ', '2019', '3', '3', '90', '30', '01', 'A');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('4490510000', 'ZZ', '2019', '4', '4', '90', '51', '00', 'S');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('9999999999', 'ZZ', '2019', '9', '9', '99', '99', '99', 'A');
INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN)
    VALUES ('11120200', 'PB', '2019', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ LIKE ''1%''', '411120200', '112120200');
INSERT INTO GRUPO VALUES (1, 'PB', '2018', '8.13-22', 10, 'D', '21111');
INSERT INTO GRUPO VALUES (2, 'PB', '2018', '8.13-22', 10, 'C', '21888');
INSERT INTO GRUPO VALUES (3, 'PB', '2018', '8.13-22', 20, 'D', '22222');
INSERT INTO GRUPO VALUES (4, 'PB', '2019', '8.13-22', 30, 'D', '23333');
INSERT INTO GRUPO VALUES (5, 'PB', '2019', '8.13-22', 30, 'C', '23999');
INSERT INTO ARQ_AUX VALUES (1, 'MODELO.TXT', x'4F4C41');
)";

// Entity 2 has an extinction date in mid-2018 and entity 3 no journal opening. Entries fall in
// months 1 to 6, and the 1 January cash line and the April extra-budget commitment are the ones
// expected not to count.
const char *const Contabil = R"(
INSERT INTO CADCLI (CGC, MEXER, EST, PCASP) VALUES ('1', '2019', 'PB', 'S');
INSERT INTO TABCATEC_SUB (CATECSUB, EMPENHO_DEBITO, CONTA_VARIACAO, VALIDO, IMPORTADO)
    VALUES ('3.1.90.11.02', '/*CONTA*/ LIKE ''3%''', 'DO MUNICIPIO', 'S', 'N');
INSERT INTO TABCATEC_SUB (CATECSUB, CONTA_VARIACAO, VALIDO, IMPORTADO) VALUES ('3.1.90.11.03', 'IMPORTADA', 'S', 'S');
INSERT INTO TABEMPRESA (EMPRESA, NOME, ABERTURA_DIARIO, DATA_INICIO, DATA_EXT) VALUES (1, 'PREFEITURA', NULL, NULL, NULL);
INSERT INTO TABEMPRESA (EMPRESA, NOME, ABERTURA_DIARIO, DATA_INICIO, DATA_EXT) VALUES (2, 'EXTINTA', 'S', NULL, '2018-06-30');
INSERT INTO TABEMPRESA (EMPRESA, NOME, ABERTURA_DIARIO, DATA_INICIO, DATA_EXT) VALUES (3, 'SEM ABERTURA', 'N', NULL, NULL);
INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('100', '001', '111', 1);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('100', 1);
INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN) VALUES (1, '100', 1, '2019-01-01');
INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN) VALUES (2, '100', 1, '2019-03-10');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (11, 2, 'S');
INSERT INTO DESPES (PKEMP, FICHA, DATAE) VALUES (1, 10, '2019-02-01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE) VALUES (2, 11, '2019-04-01');
INSERT INTO DESALD (NLANC, FICHA, DTLAN) VALUES (1, 10, '2019-05-20');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'N');
INSERT INTO RECALP (NLANC, FICHA, DTLAN) VALUES (1, 20, '2019-06-15');
)";

class TPCASPConsultasTest : public ::testing::Test {
protected:
    // Google Test builds the fixture anew for every test, so each test starts from fresh, freshly
    // seeded databases.
    TPCASPConsultasTest()
        : pcasp({testsupport::fixturePath("pcasp_schema.sql")}, QStringLiteral("WIN1252")),
          base({testsupport::fixturePath("kova_schema.sql")}), conexaoBase(base.connect())
    {
        fb::Connection conexao = pcasp.connect();
        fb::ScriptRunner(conexao).runText(QString::fromLatin1(Referencia));
        fb::ScriptRunner(conexaoBase).runText(QString::fromLatin1(Contabil));
    }

    TPCASP servico(const char *uf, const char *exercicio = "2019")
    {
        return TPCASP(uf, exercicio, std::make_shared<TPCASPDataKOVA>(conexaoBase, pcasp.options()));
    }

    testsupport::TempDatabase pcasp;
    testsupport::TempDatabase base;
    fb::Connection conexaoBase;
};

} // namespace

TEST_F(TPCASPConsultasTest, anExpenseNatureTakesItsStatesAccountsAndFilters)
{
    // The debit and credit filters come from EMPENHO_DEBITO and EMPENHO_CREDITO. The accounts come
    // from CONTA_VARIACAO and CONTA_COMPETEN.
    const auto despesa = servico("PB").GetDespesa("3.1.90.11.01");
    EXPECT_EQ(despesa->GetFiltroDebito(), "BALCO LIKE '3%'");
    EXPECT_EQ(despesa->GetFiltroCredito(), "BALCO = '2' OR BALCO = '3'");
    EXPECT_EQ(despesa->GetContaDebito(), "311110101");
    EXPECT_EQ(despesa->GetContaCredito(), "211110101");
    EXPECT_EQ(servico("CE").GetDespesa("3.1.90.11.01")->GetContaDebito(), "PADRAO") << "standard tables under SP";
    // An unknown desdobro still returns a result whose texts are empty.
    EXPECT_EQ(servico("PB").GetDespesa("3.1.90.11.09")->GetContaDebito(), "");
    // A quote in the nature is a value like any other.
    EXPECT_EQ(servico("PB").GetDespesa("3.1'.90")->GetContaDebito(), "");
}

TEST_F(TPCASPConsultasTest, rioGrandeDoSulFallsBackToTheMunicipalitysSubNatures)
{
    // RS reads its own state rows first. Failing those, it reads the base's TABCATEC_SUB rows that
    // are valid and not imported.
    TPCASP rs = servico("RS");
    EXPECT_EQ(rs.GetDespesa("3.1.90.11.01")->GetContaDebito(), "DO ESTADO");
    const auto propria = rs.GetDespesa("3.1.90.11.02");
    EXPECT_EQ(propria->GetContaDebito(), "DO MUNICIPIO");
    EXPECT_EQ(propria->GetFiltroDebito(), "BALCO LIKE '3%'");
    EXPECT_EQ(rs.GetDespesa("3.1.90.11.03")->GetContaDebito(), "") << "an imported sub-nature does not count";
    EXPECT_EQ(servico("PB").GetDespesa("3.1.90.11.02")->GetContaDebito(), "") << "only RS looks there";
}

TEST_F(TPCASPConsultasTest, aRevenueCodeTakesItsPatrimonialAccounts)
{
    // The variation filter and account come from FILTRO_VARIACAO and CONTA_VARIACAO, the accrual
    // ones from FILTRO_COMPETEN and CONTA_COMPETEN.
    const auto receita = servico("PB").GetReceita("1.1.1.2.02.00.00");
    EXPECT_EQ(receita->GetFILTRO_BALCO_PATRIM_V(), "BALCO LIKE '4%'");
    EXPECT_EQ(receita->GetFILTRO_BALCO_PATRIM_C(), "BALCO LIKE '1%'");
    EXPECT_EQ(receita->GetCONTA_BALCO_PATRIM_V(), "411120200");
    EXPECT_EQ(receita->GetCONTA_BALCO_PATRIM_C(), "112120200");
    EXPECT_EQ(servico("PB").GetReceita("9.9")->GetCONTA_BALCO_PATRIM_V(), "");
}

TEST_F(TPCASPConsultasTest, theNationalNaturesAnswerExistenceAndTheLongestKnownPrefix)
{
    TPCASP pb = servico("PB");
    // With the second argument true, only an analytic row (TIPO A) counts. 3.1.90.11.00 exists
    // only as a synthetic S row.
    EXPECT_TRUE(pb.ExisteNaturezaDespesa("3.1.90.11.00", false));
    EXPECT_FALSE(pb.ExisteNaturezaDespesa("3.1.90.11.00", true)) << "synthetic";
    EXPECT_TRUE(pb.ExisteNaturezaDespesa("3.1.90.11.01", true));
    EXPECT_FALSE(pb.ExisteNaturezaDespesa("3.1.90.12.01", false));

    // The filter is the longest key prefix found in the national list, trying 6, 4, 2 and 1
    // digits: 3.1.90.11.05 gives 319011, an unknown element gives 3190, an unknown modality 31 and
    // an unknown group 3. A quote ends the nature, so 3'.1 gives 3.
    const struct { const char *uf, *natureza, *filtro; } casos[] = {
        {"PB", "3.1.90.11.05", " TABCATEC.CATEC LIKE '319011%' "},
        {"PB", "3.1.90.77", " TABCATEC.CATEC LIKE '3190%' "},
        {"PB", "3.1.71.01", " TABCATEC.CATEC LIKE '31%' "},
        {"PB", "3.2.90.01", " TABCATEC.CATEC LIKE '3%' "},
        {"PB", "5.1.90.01", " TABCATEC.CATEC LIKE '-1%' "},
        {"PB", "7.1.90.01", " TABCATEC.CATEC LIKE '99999999%' "},
        {"PB", "3.3.90.94.01", " TABCATEC.CATEC LIKE '3390%' "},
        {"GO", "3.3.90.94.01", " TABCATEC.CATEC LIKE '319094%' "},
        {"PB", "3'.1", " TABCATEC.CATEC LIKE '3%' "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(servico(c.uf).GetFiltroNaturezaDespesa(c.natureza), c.filtro) << c.uf << " " << c.natureza;
    EXPECT_EQ(servico("PB", "2020").GetFiltroNaturezaDespesa("3.1.90.11"), "") << "no national list that year";
}

TEST_F(TPCASPConsultasTest, theEventPairIsTheCreditLineOfTheSamePairOfThePreviousYear)
{
    TPCASP pb = servico("PB");
    // The pair is the credit row that shares the debit row's fifth value within the previous
    // exercise's rows: in 2019 the lookup reads 2018, where 21111 and 21888 share 10.
    EXPECT_EQ(pb.GetContaParEvento("21111"), "21888");
    EXPECT_EQ(pb.GetContaParEvento("21888"), "") << "a credit line";
    EXPECT_EQ(pb.GetContaParEvento("22222"), "") << "the last debit line is not its own pair";
    EXPECT_EQ(pb.GetContaParEvento("23333"), "") << "2019 rows belong to 2020";
    EXPECT_EQ(servico("PB", "2020").GetContaParEvento("23333"), "23999");
}

TEST_F(TPCASPConsultasTest, anAuxiliaryFileIsLookedUpInCapitals)
{
    // The name is upper-cased before the lookup, so modelo.txt finds MODELO.TXT and its content
    // comes back as bytes.
    EXPECT_EQ(servico("PB").GetArquivoAuxiliar("modelo.txt"), QByteArray("OLA"));
    EXPECT_FALSE(servico("PB").GetArquivoAuxiliar("outro.txt"));
    // A name holding quotes is only a value, so it matches no row.
    EXPECT_FALSE(servico("PB").GetArquivoAuxiliar("x' or '1'='1"));
}

TEST_F(TPCASPConsultasTest, movementIsFoundByMonthAndEntity)
{
    TPCASP pb = servico("PB");
    // Month 0 means any month, and the entity is compared as a number, so 01 finds entity 1. Month
    // 2 finds the commitment of form 10, month 3 the cash line, month 5 the DESALD entry and month
    // 6 entity 2's revenue entry. Months past 12 give false.
    const struct { int mes; const char *empresa; bool existe; } casos[] = {
        {0, "", true}, {0, "01", true}, {0, "2", false}, {0, "3", false},
        {1, "", false},                  // the ordcai line of 1 January is the opening
        {2, "", true}, {2, "2", false},
        {3, "", true}, {3, "1", true}, {3, "2", false},
        {4, "", false},                  // an extra-budget commitment
        {5, "1", true}, {6, "2", true}, {6, "1", false}, {7, "", false},
        {13, "", false}, {14, "", false}, {15, "", false}, {255, "", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(pb.ExisteMovimento(c.mes, c.empresa), c.existe) << c.mes << " " << c.empresa;
}

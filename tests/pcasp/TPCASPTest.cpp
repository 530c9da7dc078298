/*
 * Drives TPCASP through a fake data access that keeps at most one reference row per state and
 * records every query with its database name, SQL and parameters. The service works out which
 * state code to use for receita, despesa and plano, whether the default plan applies, whether the
 * PCASP is in force, and SQL fragments for the conta-corrente. It queries during construction, so
 * each case builds a new fake and a new service. Case tables check the resolved codes and flags,
 * failures on a non-numeric year, text comparison of the initial exercise, caching of the in-force
 * answer, bound parameters and the MG source filter.
 */
#include "DataAccessFalso.h"
#include "pcasp/TPCASP.h"

#include <gtest/gtest.h>

namespace {

using EstadoPcasp = DataAccessFalso::EstadoPcasp;

// The row is stored under uf exactly as given. nullopt leaves the state with no reference row.
std::shared_ptr<DataAccessFalso> acessoCom(const QString &uf, std::optional<EstadoPcasp> linha)
{
    auto acesso = std::make_shared<DataAccessFalso>();
    if (linha)
        acesso->estados.insert(uf, *linha);
    return acesso;
}

// Conta-corrente results are a variant, and these tests expect its QString alternative. <nenhum>
// makes "no result" visible in a failed comparison.
QString texto(const std::optional<ValorContaCorrente> &valor)
{
    return valor ? std::get<QString>(*valor) : QStringLiteral("<nenhum>");
}

} // namespace

TEST(TPCASP, resolvesTheTableStatesByStateAndExercise)
{
    // Rows take three S/N flags and then the initial exercise: proprias has every flag off and
    // padrao every flag on.
    const EstadoPcasp proprias{"N", "N", "N", "2014"};
    const EstadoPcasp padrao{"S", "S", "S", "2014"};
    // From the rows: MA 2019 and PB, RR, PI 2013 give SP whatever their flags, while MA 2020 gives
    // MA even under padrao. In PB 2019 a third flag S sends plano alone to SP and sets
    // planoPadrao. In PE 2013 a first flag S also sends receita to SP. Lowercase s in RS counts as
    // off. A state without a row, lowercase pb included, keeps its own code.
    const struct Caso {
        const char *estado, *exercicio;
        std::optional<EstadoPcasp> linha;
        const char *receita, *despesa, *plano;
        bool planoPadrao;
    } casos[] = {
        {"MA", "2019", proprias, "SP", "SP", "SP", true},
        {"MA", "2020", padrao, "MA", "MA", "MA", false},
        {"MA", "2021", std::nullopt, "MA", "MA", "MA", false},
        {"PB", "2013", proprias, "SP", "SP", "SP", true},
        {"RR", "2013", proprias, "SP", "SP", "SP", true},
        {"PI", "2013", proprias, "SP", "SP", "SP", true},
        {"PB", "2014", proprias, "PB", "PB", "PB", false},
        {"PB", "2019", EstadoPcasp{"N", "N", "S", ""}, "PB", "PB", "SP", true},
        {"PE", "2013", proprias, "PE", "PE", "SP", true},
        {"PE", "2013", EstadoPcasp{"S", "N", "N", ""}, "SP", "PE", "SP", true},
        {"PE", "2014", proprias, "PE", "PE", "PE", false},
        {"RS", "2019", EstadoPcasp{"S", "N", "S", ""}, "SP", "RS", "SP", true},
        {"RS", "2019", EstadoPcasp{"s", "", "N", ""}, "RS", "RS", "RS", false},
        {"SP", "2019", proprias, "SP", "SP", "SP", false},
        {"SP", "2019", padrao, "SP", "SP", "SP", true},
        {"GO", "2019", std::nullopt, "GO", "GO", "GO", false},
        {"pb", "2013", std::nullopt, "pb", "pb", "pb", false},
        {"GO", "dois mil", std::nullopt, "GO", "GO", "GO", false},
    };
    // The flags are checked in the same order for every case, and the message shows which state
    // and exercise failed.
    for (const Caso &c : casos) {
        TPCASP servico(c.estado, c.exercicio, acessoCom(c.estado, c.linha));
        const QString caso = QStringLiteral("%1 %2").arg(c.estado, c.exercicio);
        EXPECT_EQ(servico.GetUF_RECEITA(), c.receita) << caso.toStdString();
        EXPECT_EQ(servico.GetUF_DESPESA(), c.despesa) << caso.toStdString();
        EXPECT_EQ(servico.GetUF_PLANO(), c.plano) << caso.toStdString();
        EXPECT_EQ(servico.GetUtilizaPlanoPadrao(), c.planoPadrao) << caso.toStdString();
    }
}

// MA, RR, PI, PB and PE already compare the year in the constructor, so "dois mil" throws there.
// GO constructs fine, and only GetNovaReceita, which compares the year, throws.
TEST(TPCASP, aNonNumericExerciseFailsOnlyWhereARuleComparesTheYear)
{
    for (const char *estado : {"MA", "RR", "PI", "PB", "PE"})
        EXPECT_THROW(TPCASP(estado, "dois mil", acessoCom(estado, std::nullopt)), std::invalid_argument) << estado;
    TPCASP servico("GO", "dois mil", acessoCom("GO", std::nullopt));
    EXPECT_THROW(servico.GetNovaReceita(), std::invalid_argument);
}

// The exercise is in force when it is not below the initial exercise as text: "999" sorts above
// "2019", so PB 2019 is not in force. An empty initial or a missing row counts as in force. PA
// 2014 is in force with the cadcli flag S despite an initial of 2016, but not with N, and PA 2015
// is not.
TEST(TPCASP, inForceComparesTheInitialExerciseAsText)
{
    const struct Caso {
        const char *estado, *exercicio;
        std::optional<QString> inicial; // nothing: the state has no row
        const char *pcasp;
        bool emVigor;
    } casos[] = {
        {"PB", "2014", "2015", "S", false},
        {"PB", "2015", "2015", "S", true},
        {"PB", "2019", "2015", "S", true},
        {"PB", "2019", "", "S", true},
        {"GO", "2019", std::nullopt, "S", true},
        {"PA", "2014", "2016", "S", true},
        {"PA", "2014", "2016", "N", false},
        {"PA", "2015", "2016", "S", false},
        {"PB", "2019", "999", "S", false},
    };
    for (const Caso &c : casos) {
        std::optional<EstadoPcasp> linha;
        if (c.inicial)
            linha = EstadoPcasp{"N", "N", "N", *c.inicial};
        auto acesso = acessoCom(c.estado, linha);
        // pcasp is the fake's answer to the cadcli flag query.
        acesso->pcasp = c.pcasp;
        TPCASP servico(c.estado, c.exercicio, acesso);
        EXPECT_EQ(servico.GetUtilizaPcasp(), c.emVigor) << c.estado << " " << c.exercicio;
    }
}

// The count is taken after construction. Two GetUtilizaPcasp calls and a GetUtilizaPcaspGrupoUF
// then add exactly one PCASP query, so the answer is kept after the first ask.
TEST(TPCASP, asksTheReferenceDatabaseAtMostOnceWhetherThePcaspIsInForce)
{
    auto acesso = acessoCom("PR", EstadoPcasp{"N", "N", "N", "2015"});
    TPCASP servico("PR", "2019", acesso);
    const int naConstrucao = acesso->quantas("PCASP");
    EXPECT_TRUE(servico.GetUtilizaPcasp());
    EXPECT_TRUE(servico.GetUtilizaPcaspGrupoUF());
    EXPECT_TRUE(servico.GetUtilizaPcasp());
    EXPECT_EQ(acesso->quantas("PCASP"), naConstrucao + 1);

    // PA 2014 is answered without any reference query.
    auto acessoPA = acessoCom("PA", EstadoPcasp{"N", "N", "N", "2016"});
    TPCASP servicoPA("PA", "2014", acessoPA);
    const int antes = acessoPA->quantas("PCASP");
    EXPECT_TRUE(servicoPA.GetUtilizaPcasp());
    EXPECT_EQ(acessoPA->quantas("PCASP"), antes) << "PA in 2014 with the flag on needs no query";
}

// The grouped mode needs both: a state from the listed group and the PCASP in force. PB is in
// force in 2019 but outside the group, and group states in 2013 are before the 2014 initial
// exercise.
TEST(TPCASP, groupedStatesOnlyWhenInForce)
{
    EXPECT_FALSE(TPCASP("PB", "2019", acessoCom("PB", EstadoPcasp{"N", "N", "N", "2014"})).GetUtilizaPcaspGrupoUF());
    for (const char *estado : {"PR", "TO", "RO", "MT", "AL", "RS", "PA"}) {
        EXPECT_TRUE(TPCASP(estado, "2019", acessoCom(estado, EstadoPcasp{"N", "N", "N", "2014"})).GetUtilizaPcaspGrupoUF());
        EXPECT_FALSE(TPCASP(estado, "2013", acessoCom(estado, EstadoPcasp{"N", "N", "N", "2014"})).GetUtilizaPcaspGrupoUF());
    }
}

// TO alone still has the old structure in 2018.
TEST(TPCASP, newRevenueStructureFrom2018ExceptTocantinsThatYear)
{
    const struct { const char *estado, *exercicio; bool nova; } casos[] = {
        {"PB", "2017", false}, {"PB", "2018", true}, {"TO", "2018", false}, {"TO", "2019", true}, {"SP", "2019", true}};
    for (const auto &c : casos)
        EXPECT_EQ(TPCASP(c.estado, c.exercicio, acessoCom(c.estado, std::nullopt)).GetNovaReceita(), c.nova)
            << c.estado << " " << c.exercicio;
}

// A state code containing a quote must reach the reference database only as the UF parameter,
// never inside the SQL text.
TEST(TPCASP, stateGoesToTheReferenceDatabaseAsABoundParameter)
{
    auto acesso = acessoCom("P'B", std::nullopt);
    TPCASP servico("P'B", "2019", acesso);
    servico.GetUtilizaPcasp();
    for (const auto &consulta : acesso->consultas) {
        EXPECT_FALSE(consulta.sql.contains("P'B")) << consulta.sql.toStdString();
        if (consulta.base == "PCASP") {
            EXPECT_EQ(consulta.parametros.value("UF").toString(), "P'B");
        }
    }
}

// For PB, structure 2 gives a fragment built on CONDIA_TCE.CODLO and structure 11 gives none. RS
// gives its fragment even for -5.
TEST(TPCASP, contaCorrenteFollowsThePlanState)
{
    TPCASP pb("PB", "2019", acessoCom("PB", EstadoPcasp{"N", "N", "N", "2014"}));
    EXPECT_TRUE(texto(pb.GetContaCorrente(2, "G")).startsWith("COALESCE(LEFT(CONDIA_TCE.CODLO"));
    EXPECT_FALSE(pb.GetContaCorrente(11, "G"));
    TPCASP rs("RS", "2019", acessoCom("RS", EstadoPcasp{"N", "N", "N", "2014"}));
    EXPECT_EQ(texto(rs.GetContaCorrente(-5, "G")),
              "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
}

// The grouped source filter applies only when the entity's registration number equals the
// configured one and the exercise is 2017 or earlier. 2018, a different number or an empty
// configuration give the substring filter.
TEST(TPCASP, minasGeraisResourceSourceDependsOnTheConfiguredEntityAndYear)
{
    const QString agrupada = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
    const QString porSubstring = " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ";
    // A one-entry catalog for MG in which structure 18 under TCEG is just the source-filter
    // marker, so the result is exactly the chosen filter.
    const CatalogoContaCorrente catalogo({{"MG", LeituraAno::NaParte, {{18, {parteFixa("TCEG", MarcadorFiltroFonte)}}}}}, {});
    const TPCASPConfiguracao configurada{"12.345.678/0001-90"};
    const struct { const char *cgc, *exercicio; TPCASPConfiguracao configuracao; QString filtro; } casos[] = {
        {"12.345.678/0001-90", "2017", configurada, agrupada},
        {"12.345.678/0001-90", "2016", configurada, agrupada},
        {"12.345.678/0001-90", "2018", configurada, porSubstring},
        {"99.999.999/0001-99", "2017", configurada, porSubstring},
        {"", "2017", TPCASPConfiguracao{}, porSubstring},
    };
    for (const auto &c : casos) {
        auto acesso = acessoCom("MG", std::nullopt);
        acesso->cgc = c.cgc;
        TPCASP servico("MG", c.exercicio, acesso, c.configuracao, catalogo);
        EXPECT_EQ(texto(servico.GetContaCorrente(18, "TCEG")), c.filtro) << c.cgc << " " << c.exercicio;
    }
    auto acesso = acessoCom("MG", std::nullopt);
    acesso->cgc = "99.999.999/0001-99";
    // With a different registration number the year is never parsed. With the configured number it
    // is parsed, and "dois mil" throws.
    EXPECT_NO_THROW(TPCASP("MG", "dois mil", acesso, configurada, catalogo)) << "the year is read for the configured entity only";
    acesso->cgc = configurada.CnpjFonteAgrupadaMG;
    EXPECT_THROW(TPCASP("MG", "dois mil", acesso, configurada, catalogo), std::invalid_argument);
}

// Outside MG, construction makes one accounting query, the pcasp flag, so the registration number
// is never asked for.
TEST(TPCASP, otherStatesNeverAskForTheRegistrationNumber)
{
    auto acesso = acessoCom("PB", std::nullopt);
    TPCASP servico("PB", "2019", acesso);
    EXPECT_EQ(acesso->quantas("BASE"), 1);
    EXPECT_EQ(acesso->consultas.front().sql, "select pcasp from cadcli");
}

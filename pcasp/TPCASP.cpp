/*
 * Builds the translation service of one entity. The constructor reads the entity's PCASP flag,
 * picks the resource-source expression for MG, and then sets which state files the revenue,
 * expense and plan tables. Whether the regime is in force is asked of the reference database on
 * first demand and cached. Conta-corrente lookups go to the catalogue under the plan state, with
 * the MG expression passed along; for other states it is empty.
 */
#include "pcasp/TPCASP.h"

#include "platform/text/Conversion.h"

namespace {

// The standard tables (revenue, expense, chart of accounts) are filed under SP.
const QString UfPadrao = QStringLiteral("SP");

const QString SqlUfsPadrao = QStringLiteral(
    "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = :UF");
const QString SqlExercicioInicial = QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = :UF");

// Exact, case-sensitive comparison with each listed state.
bool umDe(const QString &estado, std::initializer_list<const char *> estados)
{
    for (const char *e : estados) {
        if (estado == QLatin1String(e))
            return true;
    }
    return false;
}

} // namespace

TPCASP::TPCASP(const QString &Estado, const QString &Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
               const TPCASPConfiguracao &Configuracao, const CatalogoContaCorrente &Catalogo)
    : FDataAccess(std::move(DataAccess)), FCatalogo(Catalogo), FExercicio(Exercicio), FEstado(Estado)
{
    // Only an exact "S" in the first column turns the flag on; it feeds the PA exception of
    // ConsultaUtilizaPcasp.
    FPCASPAtivo = FDataAccess->ConsultaBase(QStringLiteral("select pcasp from cadcli"), {})->field(0).asString() == "S";
    if (FEstado == "MG")
        LeFiltroFonte(Configuracao);
    CarregaUFs();
}

void TPCASP::LeFiltroFonte(const TPCASPConfiguracao &Configuracao)
{
    const QString cnpj =
        FDataAccess->ConsultaBase(QStringLiteral("select cgc from cadcli"), {})->fieldByName(QStringLiteral("CGC")).asString();
    // The non-empty test keeps a blank configured CNPJ from matching an entity without one; the
    // grouped expression applies only up to 2017.
    const bool agrupada = !Configuracao.CnpjFonteAgrupadaMG.isEmpty() && cnpj == Configuracao.CnpjFonteAgrupadaMG
                          && text::toInteger(FExercicio) <= 2017;
    FFiltroFonte = agrupada
                       ? QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ")
                       : QStringLiteral(" SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  "
                                        "SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");
}

void TPCASP::CarregaUFs()
{
    const std::unique_ptr<data::DataSet> estado = Consulta(true, SqlUfsPadrao, {{"UF", FEstado}});
    const auto padrao = [&](const char *coluna) { return estado->fieldByName(QLatin1String(coluna)).asString() == "S"; };

    // MA has had tables of its own since 2020; RR, PI and PB before 2014 took
    // the standard ones whatever their row says; PE before 2014 only its plan.
    if (FEstado == "MA") {
        const bool proprias = text::toInteger(FExercicio) >= 2020;
        // MA still queries its row but ignores it: 2019 gives SP for all three tables, while 2020
        // gives MA.
        F_UF_RECEITA = F_UF_DESPESA = F_UF_PLANO = proprias ? FEstado : UfPadrao;
        FUtilizaPlanoPadrao = !proprias;
        return;
    }
    bool todasPadrao = false;
    bool planoPadrao = false;
    if (umDe(FEstado, {"RR", "PI", "PB"}))
        todasPadrao = text::toInteger(FExercicio) < 2014;
    else if (FEstado == "PE")
        planoPadrao = text::toInteger(FExercicio) < 2014;

    F_UF_RECEITA = todasPadrao || padrao("UTILIZA_RECEITA_PADRAO") ? UfPadrao : FEstado;
    F_UF_DESPESA = todasPadrao || padrao("UTILIZA_DESPESA_PADRAO") ? UfPadrao : FEstado;
    // PE in 2013 takes the plan from SP, while revenue and expense follow its row flags; the plan
    // state always follows the plan flag.
    FUtilizaPlanoPadrao = todasPadrao || planoPadrao || padrao("UTILIZA_PLANO_PADRAO");
    F_UF_PLANO = FUtilizaPlanoPadrao ? UfPadrao : FEstado;
}

bool TPCASP::GetUtilizaPcasp()
{
    if (!FUtilizaPcasp)
        FUtilizaPcasp = ConsultaUtilizaPcasp();
    return *FUtilizaPcasp;
}

bool TPCASP::ConsultaUtilizaPcasp()
{
    // A PA entity that switched the regime on is in force in 2014 whatever the table says.
    if (FExercicio == "2014" && FEstado == "PA" && FPCASPAtivo)
        return true;
    // Example: an initial "2014" against exercise "2015" compares below zero, so the regime is in
    // force.
    const QString inicial = Consulta(true, SqlExercicioInicial, {{"UF", FEstado}})->field(0).asString();
    // Compared as text, as the column is: a state without a year counts as in force.
    return QString::compare(inicial, FExercicio, Qt::CaseSensitive) <= 0;
}

bool TPCASP::GetUtilizaPcaspGrupoUF()
{
    // GetUtilizaPcasp runs first, so even a state outside the list may trigger the reference
    // query.
    return GetUtilizaPcasp() && umDe(FEstado, {"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

bool TPCASP::GetNovaReceita() const
{
    const int ano = text::toInteger(FExercicio);
    // The new revenue structure applies from 2018, except in TO, where it starts in 2019.
    return !(ano < 2018 || (FEstado == "TO" && ano == 2018));
}

std::optional<ValorContaCorrente> TPCASP::GetContaCorrente(int Tipo, const QString &Parte) const
{
    return FCatalogo.consulta(F_UF_PLANO, Tipo, Parte, FExercicio, FFiltroFonte);
}

/*
 * Turns the report screen's reference into the period to print, either the typed dates or the
 * chosen month of the exercise. It also builds the month labels for the selectors and the annex
 * parameters for a month click.
 */
#include "reports/annexes/PeriodoAnexos.h"

#include "core/helpers/Formatadores.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

std::optional<PeriodoAnexos> PeriodoAnexos::DoClique(const ReferenciaTela &tela)
{
    PeriodoAnexos periodo;
    periodo.mes = tela.mes;
    // Typed dates win only when both are valid, and the month is kept even then.
    if (tela.dataIni.isValid() && tela.dataFim.isValid()) {
        periodo.dtIni = tela.dataIni;
        periodo.dtFim = tela.dataFim;
        periodo.porPeriodo = true;
        return periodo;
    }
    if (tela.mes < 1 || tela.mes > 12)
        return std::nullopt;
    // January starts on day 2 and the other months on day 1; each ends on UltimoDiaMes for that
    // month and year.
    periodo.dtIni = QDate(tela.exercicio, tela.mes, tela.mes == 1 ? 2 : 1);
    periodo.dtFim = QDate(tela.exercicio, tela.mes, UltimoDiaMes(tela.mes, tela.exercicio));
    return periodo;
}

QString ItemMes(int mes)
{
    static const std::array<QString, 12> nomes = {u"Janeiro"_s, u"Fevereiro"_s, u"Março"_s,    u"Abril"_s,
                                                  u"Maio"_s,    u"Junho"_s,     u"Julho"_s,    u"Agosto"_s,
                                                  u"Setembro"_s, u"Outubro"_s,  u"Novembro"_s, u"Dezembro"_s};
    // The month is zero-padded to two digits, so 3 gives "03 - Março"; mes must be 1..12 for the
    // name lookup.
    return u"%1 - %2"_s.arg(mes, 2, 10, QChar(u'0')).arg(nomes[std::size_t(mes - 1)]);
}

ParametrosAnexo ParametrosDoMes(int mes, int exercicio)
{
    // With no dates given, DoClique returns a value only for mes 1..12, so callers must pass such
    // a month.
    const PeriodoAnexos periodo = *PeriodoAnexos::DoClique({mes, QDate(), QDate(), exercicio});
    ParametrosAnexo p;
    p.mes = mes;
    // mid(5) drops the five-character "NN - " prefix, leaving only the month's name.
    p.nomeMes = ItemMes(mes).mid(5);
    p.exercicio = exercicio;
    p.dtIni = periodo.dtIni;
    p.dtFim = periodo.dtFim;
    return p;
}

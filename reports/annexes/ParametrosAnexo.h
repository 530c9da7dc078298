#pragma once

#include <QDate>
#include <QString>

/// What the annex screen hands to an annex when the user clicks it: typed
/// values only, so that every one of them reaches the SQL as a bound value.
struct ParametrosAnexo {
    int empresa = 0;        ///< entity code; 0 means all entities ("00 - CONSOLIDADO")
    QString nomeEmpresa;    ///< the entity's name as listed, for "ENTIDADE:"
    int mes = 0;            ///< the reference month 1..12; 0 when none is chosen
    QString nomeMes;        ///< the month's name as listed ("Março")
    int exercicio = 0;      ///< the exercise year (CADCLI.MEXER)
    QDate dtIni, dtFim;     ///< the period: the month's or the one typed
    QString vinGrupo;       ///< link group filter; blank for none
    QString vinCodigo;      ///< link code filter; blank for none

    bool consolidado() const { return empresa == 0; }
    /// 1 January of the exercise: where the annexes of the exercise start.
    QDate inicioExercicio() const { return QDate(exercicio, 1, 1); }
    /// The last day of the month chosen in the exercise: where the annexes
    /// that sum up to a month end.
    QDate fimDoMes() const { return QDate(exercicio, mes, 1).addMonths(1).addDays(-1); }
};

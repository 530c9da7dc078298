#pragma once

#include "reports/annexes/ParametrosAnexo.h"

#include <QDate>
#include <QString>
#include <optional>

/// What the report screens read when an item is clicked: the month chosen
/// (0 for none), the two dates typed (null when blank or incomplete) and the
/// exercise year.
struct ReferenciaTela {
    int mes = 0;
    QDate dataIni, dataFim;
    int exercicio = 0;
};

/// The period a click prints: the dates typed when both are filled, else the
/// month chosen; nothing when neither is complete.
struct PeriodoAnexos {
    QDate dtIni, dtFim;
    int mes = 0;             ///< the month chosen, also when the dates win
    bool porPeriodo = false; ///< the typed dates won

    /// Reads the screen's values at the moment of the click, so that dates
    /// cleared since the last print are never used again. In month mode the
    /// period runs from the 1st (the 2nd in January, as the product opens its
    /// budget on 1 January) to the month's last day.
    static std::optional<PeriodoAnexos> DoClique(const ReferenciaTela &tela);
};

/// The month items of the reference selectors, "01 - Janeiro" .. "12 - Dezembro".
QString ItemMes(int mes);

/// What a month click of the annex screen hands over with no entity chosen:
/// the month, its name and its period (as DoClique gives it).
ParametrosAnexo ParametrosDoMes(int mes, int exercicio);

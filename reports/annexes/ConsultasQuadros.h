#pragma once

#include "reports/annexes/Anexo.h"
#include "core/db/ConsultaSQL.h"

#include <QDate>

/// The reference and entity of the additional reports, as typed values: the
/// filter is built from these, never from the screen's text.
struct FiltroQuadros {
    QDate dtIni, dtFim; ///< the period, used when both are valid dates
    int mes = 0;        ///< 1..12, used when there is no period
    int empresa = 0;    ///< entity code; 0 for all entities
    int exercicio = 0;  ///< the exercise year, the month's year

    bool temPeriodo() const { return dtIni.isValid() && dtFim.isValid(); }
};

/// The conditions of the filter, each preceded by " AND ", on the items
/// `item` and requisitions `requisicao`: the period on `colunaData`, else the
/// month of the exercise on DTLAN, then the entity.
ConsultaSQL CondicoesQuadro(const FiltroQuadros &filtro, const QString &colunaData, const QString &item = QStringLiteral("IR"),
                            const QString &requisicao = QStringLiteral("R"));

/// The query of a quadro with its filter: the period on DTPAG for Quadros I
/// and II and on DTLAN for Quadro III, whose month sums are restricted to the
/// same entity and period as its rows.
ConsultaSQL ConsultaQuadro(Quadro quadro, const FiltroQuadros &filtro);

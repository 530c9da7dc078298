#pragma once

#include "core/db/ConsultaSQL.h"
#include "sagres_files/run/ValoresExecucao.h"

// The filters the writers append to their queries, built from the run values
// with the entity numbers and dates as bound values.

/// "?,?,?": one bound value per entity of the run's entity list (none when
/// the list is empty, which leaves "IN()" that the database refuses: the run
/// then ends at that writer, as it must for a managing unit without entities).
ConsultaSQL ListaEmpresas(const ValoresExecucao &valores);

/// The entity filter: nothing in a consolidated run; `formaTipo1` when the
/// screen's entity is of type 1 and the writer has such a form; otherwise
/// " AND (" + `coluna` + " IN(" + entity list + ")) ".
ConsultaSQL FiltroEmpresa(const ValoresExecucao &valores, const QString &coluna,
                          const QString &formaTipo1 = QString());

/// The insertion-date filter of the register files: nothing in January,
/// otherwise `abertura` + `coluna` + " >= " + period start + " AND " +
/// `coluna` + "<= " + period end + ")".
ConsultaSQL FiltroInsercao(const ValoresExecucao &valores, const QString &coluna,
                           const QString &abertura = QStringLiteral(" AND ("));

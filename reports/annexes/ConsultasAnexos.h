#pragma once

#include "reports/annexes/Anexo.h"
#include "reports/annexes/ParametrosAnexo.h"
#include "core/db/ConsultaSQL.h"

/// The query of annexes I to VII for the chosen values: the month, the dates,
/// the entity code and the link codes all go in as bound values. Annexes I,
/// II, III and V need a month (they sum up to its end); the caller checks
/// that first (precisaMes).
ConsultaSQL ConsultaAnexo(Anexo anexo, const ParametrosAnexo &parametros);

/// Whether the annex reads the month, not only the period.
bool precisaMes(Anexo anexo);

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The revenue files: the budget's revenue forecast, the budget revenue
// collected in the period, the extra-budget revenue and its reversals.

/// "ReceitaPrevista.txt", 45 characters a record; the deductions of the
/// forecast only in January and the budget opening.
DescricaoEscritor EscritorReceitaPrevista();
/// "ReceitaOrcamentaria.txt", 48 characters a record.
DescricaoEscritor EscritorReceitaOrcamentaria();
/// "ReceitaExtra.txt", 601 characters a record; not generated while an
/// exported extra-budget allocation lacks its court revenue code.
DescricaoEscritor EscritorReceitaExtra();
/// "EstornoReceitaExtra.txt", 305 characters a record.
DescricaoEscritor EscritorEstornoReceitaExtra();

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The four register files of the budget opening: budget units, programmes,
// actions and budget allocations. In later months the three registers send
// only the rows inserted in the month and the allocation file the
// allocations first moved in the month.

/// "UnidadeOrcamentaria.txt", 140 characters a record.
DescricaoEscritor EscritorUnidadeOrcamentaria();
/// "Programas.txt", 238 characters a record.
DescricaoEscritor EscritorProgramas();
/// "Acao.txt", 287 characters a record.
DescricaoEscritor EscritorAcao();
/// "Dotacao.txt", 66 characters a record; an allocation whose budget unit is
/// not in the register is rejected.
DescricaoEscritor EscritorDotacao();

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The extra-budget expense files: the payments of money withheld or
// deposited, and the reversals of such expenses.

/// "DespesaExtra.txt", 601 characters a record; not generated while an
/// exported extra-budget allocation lacks its court expense code.
DescricaoEscritor EscritorDespesaExtra();
/// "EstornoDespesaExtra.txt", 305 characters a record.
DescricaoEscritor EscritorEstornoDespesaExtra();

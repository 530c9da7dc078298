#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The retention files: amounts withheld from payments of the year's and of
// carried-over commitments, and their reversals.

/// "Retencao.txt", 52 characters a record.
DescricaoEscritor EscritorRetencao();
/// "RetencaoRestos.txt", 52 characters a record.
DescricaoEscritor EscritorRetencaoRestos();
/// "EstornoRetencao.txt", 59 characters a record.
DescricaoEscritor EscritorEstornoRetencao();
/// "EstornoRetencaoRestos.txt", 187 characters a record.
DescricaoEscritor EscritorEstornoRetencaoRestos();

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The liquidation files: liquidations of the year's and of carried-over
// commitments, their reversals, the payroll grouping codes in use and the
// relation of liquidations to payroll groups.

/// "Liquidacao.txt", 166 characters a record.
DescricaoEscritor EscritorLiquidacao();
/// "LiquidacaoRestos.txt", 156 characters a record.
DescricaoEscritor EscritorLiquidacaoRestos();
/// "EstornoLiquidacao.txt", 186 characters a record.
DescricaoEscritor EscritorEstornoLiquidacao();
/// "EstornoLiquidacaoRestos.txt", 179 characters a record.
DescricaoEscritor EscritorEstornoLiquidacaoRestos();
/// "RelacionamentoLiquidacaoCodigoAgrupamentoFolhaPagamento.txt", 41 characters a record.
DescricaoEscritor EscritorRelacionamentoLiquidacaoFolha();
/// "CodigoAgrupamentoFolhaPagamento.txt", 102 characters a record.
DescricaoEscritor EscritorCodigoAgrupamentoFolha();

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The payment files: payments of the year's and of carried-over commitments
// and their reversals.

/// "Pagamentos.txt", 125 characters a record.
DescricaoEscritor EscritorPagamentos();
/// "EstornoPagamento.txt", 180 characters a record.
DescricaoEscritor EscritorEstornoPagamento();
/// "PagamentosRestos.txt", 125 characters a record.
DescricaoEscritor EscritorPagamentosRestos();
/// "EstornoPagamentoRestos.txt", 187 characters a record.
DescricaoEscritor EscritorEstornoPagamentoRestos();

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The commitment files: the period's commitments, their reversals, and the
// relations of a commitment to a public work and to a bidding process.

/// "Empenhos.txt", 639 characters a record.
DescricaoEscritor EscritorEmpenhos();
/// "Estornos.txt", 180 characters a record.
DescricaoEscritor EscritorEstornos();
/// "RelacionamentoEmpenhoObra.txt", 38 characters a record.
DescricaoEscritor EscritorRelacionamentoEmpenhoObra();
/// "RelacionamentoEmpenhoLicitacao.txt", 41 characters a record.
DescricaoEscritor EscritorRelacionamentoEmpenhoLicitacao();

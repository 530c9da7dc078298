#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The register files of the people the accounting deals with: creditors and
// expense authorisers, both part of the daily delivery.

/// "Fornecedores.txt", 107 characters a record: the creditors registered in
/// the period (in the daily run of 2 January, every creditor up to that day).
DescricaoEscritor EscritorFornecedores();
/// "Ordenador.txt", 73 characters a record: the authorisers whose term
/// overlaps the period.
DescricaoEscritor EscritorOrdenador();

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The files of the carry-over commitments (commitments of earlier years
// still to be paid): their cancellations in the period and the carry-overs
// entered into the year.

/// "CancelamentoRestos.txt", 180 characters a record.
DescricaoEscritor EscritorCancelamentoRestos();
/// "RestosInscritos.txt", 3,329 characters a record: one per commitment with
/// the names of every budget code it uses.
DescricaoEscritor EscritorRestosInscritos();

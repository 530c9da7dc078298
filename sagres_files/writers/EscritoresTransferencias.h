#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The transfers between the municipality's entities, as seen by the
// managing unit of the run: received from and granted to the others.

/// "TransfRecebida.txt", 36 characters a record.
DescricaoEscritor EscritorTransfRecebida();
/// "TransfConcedida.txt", 36 characters a record.
DescricaoEscritor EscritorTransfConcedida();

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <vector>

/// The writers of the commitment, liquidation, payment and retention files.
const std::vector<DescricaoEscritor (*)()> &EscritoresDespesa();

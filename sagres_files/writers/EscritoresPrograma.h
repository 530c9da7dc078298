#pragma once

#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <vector>

/// The descriptions of the program's writers, one per file kind that has one.
std::vector<DescricaoEscritor> DescricoesPrograma();

/// The program's writer of each file kind, by box; the kinds whose writers
/// are not part of the program yet are empty and passed over by the run.
TDM_GeraArquivoTXT::TabelaEscritores EscritoresPrograma();

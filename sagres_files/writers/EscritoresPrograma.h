#pragma once

#include "sagres_files/run/TDM_GeraArquivoTXT.h"

/// The program's writer of each file kind, by box; the kinds whose writers
/// are not part of the program yet are empty and passed over by the run.
TDM_GeraArquivoTXT::TabelaEscritores EscritoresPrograma();

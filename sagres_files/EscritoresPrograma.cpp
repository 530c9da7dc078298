#include "sagres_files/EscritoresPrograma.h"

std::array<TDM_GeraArquivoTXT::Escritor, TTela::quantidadeArquivos> EscritoresPrograma()
{
    return {};
}

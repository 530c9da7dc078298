/*
 * Maps each writer description to its box on the screen. The returned array, indexed by `caixa`,
 * holds a callable that runs that description on the data module given to it. Slots no description
 * names stay as empty functions.
 */
#include "sagres_files/EscritoresPrograma.h"

#include "sagres_files/EscritorDiario.h"
#include "sagres_files/EscritorLancamentos.h"
#include "sagres_files/EscritoresOrcamento.h"

std::array<TDM_GeraArquivoTXT::Escritor, TTela::quantidadeArquivos> EscritoresPrograma()
{
    std::array<TDM_GeraArquivoTXT::Escritor, TTela::quantidadeArquivos> escritores{};
    const DescricaoEscritor descricoes[] = {
        EscritorUnidadeOrcamentaria(), EscritorProgramas(), EscritorAcao(), EscritorDotacao(),
        EscritorDiarioFinanceiro(), EscritorLancamentoContabil(ArgumentoDesign()),
    };
    for (const DescricaoEscritor &descricao : descricoes)
        escritores[descricao.caixa] = [descricao](TDM_GeraArquivoTXT &modulo) { modulo.ExecutaEscritor(descricao); };
    return escritores;
}

/*
 * Gathers the writers of the commitment, liquidation, payment and retention files into one list
 * that callers walk in order. The list holds factory functions, not descriptions, so each call to
 * an entry builds a fresh DescricaoEscritor.
 */
#include "sagres_files/writers/EscritoresDespesa.h"

#include "sagres_files/writers/EscritoresEmpenho.h"
#include "sagres_files/writers/EscritoresLiquidacao.h"
#include "sagres_files/writers/EscritoresPagamento.h"
#include "sagres_files/writers/EscritoresRetencao.h"

const std::vector<DescricaoEscritor (*)()> &EscritoresDespesa()
{
    // The static list is built once, on the first call, and every later call returns the same
    // eighteen entries in this order: commitments, then liquidations, payments and retentions.
    static const std::vector<DescricaoEscritor (*)()> escritores = {
        EscritorEmpenhos, EscritorEstornos, EscritorRelacionamentoEmpenhoObra, EscritorRelacionamentoEmpenhoLicitacao,
        EscritorLiquidacao, EscritorEstornoLiquidacao, EscritorCodigoAgrupamentoFolha, EscritorLiquidacaoRestos,
        EscritorEstornoLiquidacaoRestos, EscritorRelacionamentoLiquidacaoFolha, EscritorPagamentos,
        EscritorEstornoPagamento, EscritorPagamentosRestos, EscritorEstornoPagamentoRestos, EscritorRetencao,
        EscritorRetencaoRestos, EscritorEstornoRetencao, EscritorEstornoRetencaoRestos};
    return escritores;
}

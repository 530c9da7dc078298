#include "sagres_files/writers/EscritoresPrograma.h"

#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/writers/EscritorLancamentos.h"
#include "sagres_files/writers/EscritoresEmpenho.h"
#include "sagres_files/writers/EscritoresLiquidacao.h"
#include "sagres_files/writers/EscritoresPagamento.h"
#include "sagres_files/writers/EscritoresRetencao.h"
#include "sagres_files/writers/EscritoresOrcamento.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"

TDM_GeraArquivoTXT::TabelaEscritores EscritoresPrograma()
{
    TDM_GeraArquivoTXT::TabelaEscritores escritores{};
    const DescricaoEscritor descricoes[] = {
        EscritorUnidadeOrcamentaria(), EscritorProgramas(), EscritorAcao(), EscritorDotacao(),
        EscritorDiarioFinanceiro(), EscritorLancamentoContabil(ArgumentoDesign()),
        EscritorEmpenhos(), EscritorEstornos(), EscritorRelacionamentoEmpenhoObra(),
        EscritorRelacionamentoEmpenhoLicitacao(), EscritorLiquidacao(), EscritorEstornoLiquidacao(),
        EscritorCodigoAgrupamentoFolha(), EscritorLiquidacaoRestos(), EscritorEstornoLiquidacaoRestos(),
        EscritorRelacionamentoLiquidacaoFolha(), EscritorPagamentos(), EscritorEstornoPagamento(),
        EscritorPagamentosRestos(), EscritorEstornoPagamentoRestos(), EscritorRetencao(), EscritorRetencaoRestos(),
        EscritorEstornoRetencao(), EscritorEstornoRetencaoRestos(),
    };
    for (const DescricaoEscritor &descricao : descricoes)
        escritores[descricao.caixa] = [descricao](TDM_GeraArquivoTXT &modulo) { ExecutaEscritor(modulo, descricao); };
    return escritores;
}

/*
 * Assembles the program's writers. DescricoesPrograma builds the description of each file kind:
 * the fixed list first, then those made by each factory that EscritoresDespesa returns.
 * EscritoresPrograma turns that list into a table keyed by each description's box, where each
 * entry runs ExecutaEscritor on the module with that description.
 */
#include "sagres_files/writers/EscritoresPrograma.h"

#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/writers/EscritorLancamentos.h"
#include "sagres_files/writers/EscritoresAtualizacaoOrcamentaria.h"
#include "sagres_files/writers/EscritoresDespesa.h"
#include "sagres_files/writers/EscritoresDespesaExtra.h"
#include "sagres_files/writers/EscritoresOrcamento.h"
#include "sagres_files/writers/EscritoresReceita.h"
#include "sagres_files/writers/EscritoresRestos.h"
#include "sagres_files/writers/EscritoresContasBancarias.h"
#include "sagres_files/writers/EscritoresPessoas.h"
#include "sagres_files/writers/EscritoresTransferencias.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"

std::vector<DescricaoEscritor> DescricoesPrograma()
{
    std::vector<DescricaoEscritor> descricoes = {
        EscritorUnidadeOrcamentaria(), EscritorProgramas(), EscritorAcao(), EscritorDotacao(),
        EscritorDiarioFinanceiro(), EscritorLancamentoContabil(ArgumentoDesign()),
        EscritorReceitaPrevista(), EscritorReceitaOrcamentaria(), EscritorReceitaExtra(), EscritorEstornoReceitaExtra(),
        EscritorAtualizacaoOrcamentaria(), EscritorDecretoseOficios(), EscritorDespesaExtra(), EscritorEstornoDespesaExtra(),
        EscritorTransfRecebida(), EscritorTransfConcedida(),
        EscritorFornecedores(), EscritorOrdenador(),
        EscritorCadastroContaBancaria(), EscritorRelacionamentoCCorrenteFontePagadora(), EscritorConciliacaoBancaria(),
        EscritorSaldoInicial(), EscritorSaldoMensal(),
        EscritorCancelamentoRestos(), EscritorRestosInscritos(),
    };
    // Each expense factory is called here, so its description is added after the fixed ones, in
    // the order EscritoresDespesa gives.
    for (auto escritor : EscritoresDespesa())
        descricoes.push_back(escritor());
    return descricoes;
}

TDM_GeraArquivoTXT::TabelaEscritores EscritoresPrograma()
{
    TDM_GeraArquivoTXT::TabelaEscritores escritores{};
    // The closure captures the description by value because the vector from DescricoesPrograma()
    // is a temporary that is gone once the loop ends. If two descriptions share a box, the later
    // one replaces the earlier.
    for (const DescricaoEscritor &descricao : DescricoesPrograma())
        escritores[descricao.caixa] = [descricao](TDM_GeraArquivoTXT &modulo) { ExecutaEscritor(modulo, descricao); };
    return escritores;
}

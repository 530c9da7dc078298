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

TDM_GeraArquivoTXT::TabelaEscritores EscritoresPrograma()
{
    TDM_GeraArquivoTXT::TabelaEscritores escritores{};
    const DescricaoEscritor descricoes[] = {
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
    for (const DescricaoEscritor &descricao : descricoes)
        escritores[descricao.caixa] = [descricao](TDM_GeraArquivoTXT &modulo) { ExecutaEscritor(modulo, descricao); };
    for (auto escritor : EscritoresDespesa())
        escritores[escritor().caixa] = [descricao = escritor()](TDM_GeraArquivoTXT &modulo) {
            ExecutaEscritor(modulo, descricao);
        };
    return escritores;
}

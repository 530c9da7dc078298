/*
 * Holds the fixed catalogue of the 43 file kinds that the screen can select, along with the list
 * of periods offered in the month combo. Each catalogue entry is built from positional values: its
 * number, a short label carrying the order number shown to the user, an identifier beginning with
 * "Gerar", a file name, an upper-case caption and, on three entries, a trailing true. The entry at
 * position k carries the number k, which lines up with box Ch k of TTela and with its
 * quantidadeArquivos of 43. Both lists are function-local statics, built once on their first use
 * and returned by reference.
 */
#include "sagres_files/run/TiposArquivo.h"

using namespace Qt::Literals::StringLiterals;

// Works by replacing the last four characters. With extensaoMaiuscula set, a nomeBase of
// "Acao.txt" loses ".txt" to chopped(4) and becomes "Acao.TXT"; otherwise nomeBase is returned
// unchanged. The method expects nomeBase to end in a four-character extension, because any other
// ending would lose different characters.
QString TipoArquivo::nomeStatus() const
{
    if (!extensaoMaiuscula)
        return nomeBase;
    return nomeBase.chopped(4) + QStringLiteral(".TXT");
}

// The static is initialised once, on the first call, and that initialisation is thread-safe under
// C++11. The returned reference stays valid for the rest of the program.
const std::vector<TipoArquivo> &TiposArquivo()
{
    // Each row's first value equals its position in the vector. Inserting or removing a row would
    // shift every later kind against its box Ch k, and the row count must stay equal to
    // TTela::quantidadeArquivos. The labels number from one, so entry 0 reads "01." and entry 42
    // reads "43.".
    static const std::vector<TipoArquivo> tipos = {
        {0, u"01. Unid. Orçamentária"_s, u"GerarUnidadeOrcamentaria"_s, u"UnidadeOrcamentaria.txt"_s,
         u"1. UNIDADE ORCAMENTARIA"_s},
        {1, u"02. Programas"_s, u"GerarProgramas"_s, u"Programas.txt"_s, u"2. PROGRAMAS"_s},
        {2, u"03. Ações"_s, u"GerarAcao"_s, u"Acao.txt"_s, u"3. AÇÃO"_s},
        {3, u"04. Dotação"_s, u"GerarDotacao"_s, u"Dotacao.txt"_s, u"4. DOTAÇÃO"_s},
        {4, u"05. Contas Bancárias"_s, u"GerarCadastroContaBancaria"_s, u"CadastroContaBancaria.txt"_s,
         u"5. CADASTRO DE CONTA BANCÁRIA"_s},
        {5, u"06. Rel. CC Fonte Pagadora"_s, u"GerarRelacionamentoCCorrenteFontePagadora"_s,
         u"RelacionamentoCCorrenteFontePagadora.txt"_s, u"6. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA"_s},
        {6, u"07. Estorno Rec. Extra Orç."_s, u"GerarEstornoReceitaExtra"_s, u"EstornoReceitaExtra.txt"_s,
         u"07. ESTORNO RECEITA EXTRA ORÇAMENTÁRIA"_s, true},
        {7, u"08. Estorno Desp. Extra Orç."_s, u"GerarEstornoDespesaExtra"_s, u"EstornoDespesaExtra.txt"_s,
         u"08. ESTORNO DESPESA EXTRA ORÇAMENTÁRIA"_s, true},
        {8, u"09. Receita Prevista"_s, u"GerarReceitaPrevista"_s, u"ReceitaPrevista.txt"_s,
         u"9. RECEITA PREVISTA "_s},
        {9, u"10. Atualiz. Orçamentária"_s, u"GerarAtualizacaoOrcamentaria"_s, u"AtualizacaoOrcamentaria.txt"_s,
         u"10. ATUALIZACAO ORCAMENTARIA "_s},
        {10, u"11. Decretos"_s, u"GerarDecretoseOficios"_s, u"DecretoseOficios.txt"_s,
         u"11. DECRETOS E OFICIOS"_s},
        {11, u"12. Empenhos"_s, u"GerarEmpenhos"_s, u"Empenhos.txt"_s, u"12. EMPENHOS "_s},
        {12, u"13. Estorno Empenho"_s, u"GerarEstornos"_s, u"Estornos.txt"_s, u"13. ESTORNO "_s},
        {13, u"14. Liquidação"_s, u"GerarLiquidacao"_s, u"Liquidacao.txt"_s, u"14. LIQUIDACAO "_s},
        {14, u"15. Estorno Liquidação"_s, u"GerarEstornoLiquidacao"_s, u"EstornoLiquidacao.txt"_s,
         u"15. ESTORNO LIQUIDACAO"_s},
        {15, u"16. Pagamento"_s, u"GerarPagamentos"_s, u"Pagamentos.txt"_s, u"16. PAGAMENTOS "_s},
        {16, u"17. Estorno Pagamento"_s, u"GerarEstornoPagamento"_s, u"EstornoPagamento.txt"_s,
         u"17. ESTORNO DE PAGAMENTO"_s},
        {17, u"18. Retenção"_s, u"GerarRetencao"_s, u"Retencao.txt"_s, u"18. RETENCAO "_s},
        {18, u"19. Receita Orçamentária"_s, u"GerarReceitaOrcamentaria"_s, u"ReceitaOrcamentaria.txt"_s,
         u"19. RECEITAORCAMENTARIA"_s},
        {19, u"20. Receita Extra"_s, u"GerarReceitaExtra"_s, u"ReceitaExtra.txt"_s, u"20. ReceitaExtra"_s},
        {20, u"21. Despesa Extra"_s, u"GerarDespesaExtra"_s, u"DespesaExtra.txt"_s, u"21. DespesaExtra"_s},
        {21, u"22. Transf. Recebida"_s, u"GerarTransfRecebida"_s, u"TransfRecebida.txt"_s,
         u"22. TRANSFRECEBIDA"_s},
        {22, u"23. Transf. Concedida"_s, u"GerarTransfConcedida"_s, u"TransfConcedida.txt"_s,
         u"23. TRANSFCONCEDIDA"_s},
        {23, u"24. Cancelamento Restos"_s, u"GerarCancelamentoRestos"_s, u"CancelamentoRestos.txt"_s,
         u"24. CANCELAMENTORESTO"_s},
        {24, u"25. Pagamento Restos"_s, u"GerarPagamentosRestos"_s, u"PagamentosRestos.txt"_s,
         u"25. PAGAMENTOSRESTOS"_s},
        {25, u"26. Estorno Pag. Restos"_s, u"GerarEstornoPagamentoRestos"_s, u"EstornoPagamentoRestos.txt"_s,
         u"26. ESTORNO PAGAMENTOS RESTO "_s},
        {26, u"27. Retenção Restos"_s, u"GerarRetencaoRestos"_s, u"RetencaoRestos.txt"_s,
         u"27. RETENCAO RESTOS"_s},
        {27, u"28. Conciliação Bancária"_s, u"GerarConciliacaoBancaria"_s, u"ConciliacaoBancaria.txt"_s,
         u"28. CONCILIACAOBANCARIA"_s},
        {28, u"29. Saldo Inicial"_s, u"GerarSaldoInicial"_s, u"SaldoInicial.txt"_s, u"29. SALDOINICIAL"_s},
        {29, u"30. Saldo Mensal"_s, u"GerarSaldoMensal"_s, u"SaldoMensal.txt"_s, u"30. SALDOMENSAL"_s},
        {30, u"31. Diário Financeiro"_s, u"GerarDiarioFinanceiro"_s, u"DiarioFinanceiro.txt"_s,
         u"31. DIARIOFINANCEIRO"_s},
        {31, u"32. Lançamento Contábil"_s, u"GerarLancamentoContabil"_s, u"LancamentoContabil.txt"_s,
         u"32. LANCAMENTO CONTABIL"_s},
        {32, u"33. Fornecedores"_s, u"GerarFornecedores"_s, u"Fornecedores.txt"_s, u"33. FORNECEDORES"_s},
        {33, u"34. Ordenador"_s, u"GerarOrdenador"_s, u"Ordenador.txt"_s, u"34. ORDENADORES "_s},
        {34, u"35. Código Folha Pag."_s, u"GerarCodigoAgrupamentoFolhaPagamento"_s,
         u"CodigoAgrupamentoFolhaPagamento.txt"_s, u"35. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO "_s},
        {35, u"36. Rel. Empenho/Obras"_s, u"GerarRelacionamentoEmpenhoObra"_s,
         u"RelacionamentoEmpenhoObra.txt"_s, u"36. EMPENHOS OBRA "_s},
        {36, u"37. Rel. Empenho/Licitação"_s, u"GerarRelacionamentoEmpenhoLicitacao"_s,
         u"RelacionamentoEmpenhoLicitacao.txt"_s, u"37. EMPENHO LICITAÇÃO "_s},
        {37, u"38. Estorno de Retenção"_s, u"GerarEstornoRetencao"_s, u"EstornoRetencao.txt"_s,
         u"38. ESTORNO RETENCAO "_s},
        {38, u"39. Est. de Ret. de Restos"_s, u"GerarEstornoRetencaoRestos"_s, u"EstornoRetencaoRestos.txt"_s,
         u"39. ESTORNO RETENCAO RESTOS"_s},
        {39, u"40. Liquidação de Restos"_s, u"GerarLiquidacaoRestos"_s, u"LiquidacaoRestos.txt"_s,
         u"39. LIQUIDACAORESTOS "_s},
        {40, u"41. Estorno Liq. de Restos"_s, u"GerarEstornoLiquidacaoRestos"_s,
         u"EstornoLiquidacaoRestos.txt"_s, u"40. ESTORNOLIQUIDACAORESTOS "_s},
        {41, u"42. Rel. Liq. Cod. Agrup. Folha"_s, u"GerarRelacionamentoLiquidacaoCodigoAgrupamentoFolhaPagamento"_s,
         u"RelacionamentoLiquidacaoCodigoAgrupamentoFolhaPagamento.txt"_s,
         u"41. RELACIONAMENTO LIQUIDACAO AGRUP FOLHA PAGAMENTO"_s, true},
        {42, u"43. Restos Inscritos"_s, u"GerarRestosInscritos"_s, u"RestosInscritos.txt"_s,
         u"17. RESTOS INSCRITOS "_s},
    };
    return tipos;
}

// Returns 13 entries. The budget entry "01 - Orçamento" comes before January, so index 0 is the
// budget and index n, for n from 1 to 12, is month n.
const QStringList &MesesSAGRES()
{
    // Two entries share the prefix "01", so only the position in this list tells the budget entry
    // from January.
    static const QStringList meses = {
        u"01 - Orçamento"_s, u"01 - Janeiro"_s,  u"02 - Fevereiro"_s, u"03 - Março"_s,    u"04 - Abril"_s,
        u"05 - Maio"_s,      u"06 - Junho"_s,    u"07 - Julho"_s,     u"08 - Agosto"_s,   u"09 - Setembro"_s,
        u"10 - Outubro"_s,   u"11 - Novembro"_s, u"12 - Dezembro"_s,
    };
    // The reference is to a single static list, and TelaMemoria's constructor copies its items
    // into the combo in this order.
    return meses;
}

// The source side of conservation: each money family's rows summed straight
// from the base tables, with only the period, the entity and the flag that
// splits two files, against what the files carry, rejected rows included;
// then each shape a join, a flag or a closing once dropped without a word
// (the rows of linhas_dificeis/80_origem_receita_bancos.sql, town hall).
#include "tests/sagres_files/writers/Conservacao.h"

#include "sagres_files/writers/EscritoresAtualizacaoOrcamentaria.h"
#include "sagres_files/writers/EscritoresContasBancarias.h"
#include "sagres_files/writers/EscritoresEmpenho.h"
#include "sagres_files/writers/EscritoresLiquidacao.h"
#include "sagres_files/writers/EscritoresOrcamento.h"
#include "sagres_files/writers/EscritoresPagamento.h"
#include "sagres_files/writers/EscritoresReceita.h"
#include "sagres_files/writers/EscritoresRetencao.h"
#include "sagres_files/writers/EscritoresRestos.h"

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

/// The town hall's entities in a run of its type-1 form.
const QString entidadesTipo1 = u"(SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.TIPO IN (1, 2))"_s;

// One money family to conserve: the writer to run and the month it covers, the file it writes,
// where each record's amount begins, and an SQL that returns a single sum for that family.
struct Familia {
    const char *nome;
    DescricaoEscritor (*escritor)();
    // The month of 2019 passed to the run; the family's source SQL hard-codes the matching cut
    // date (31 January for month 1, 31 March for month 3), so the two must change together.
    int mes;
    QString arquivo;
    int inicioValor; ///< the 16 characters of the amount start here
    QString fonte;   ///< the plain sum of the source rows
    /// Only the records carrying this text at `filtro.first` count (empty: all).
    std::pair<int, QString> filtro = {};
};

// Builds the four families checked by the first test. The forecast and allocation sums read every
// entity in `entidadesTipo1`, while the opening balances and carry-overs read entity 1 only.
std::vector<Familia> familias()
{
    // Every detail's opening balance, of the accounts opened by the end of
    // January and not closed by then; a bank account also registered by then.
    const QString saldoInicial =
        u"SELECT SUM(W.SALDOINICIAL) FROM DESCON_DETALHE W JOIN DESCON B ON B.CONTA = W.CONTA WHERE B.EMPRESA = 1 "
        "AND (B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA > '31.01.2019') AND (B.DTLAN IS NULL OR B.DTLAN <= '31.01.2019') "
        "AND (B.BALCO LIKE '3111%' OR B.DT_INSERIR IS NULL OR B.DT_INSERIR <= '31.01.2019')"_s;
    // Every forecast but the deduction codes' own (9510), and the deductions
    // of the allocations not extra-budget, negative.
    const QString receitaPrevista =
        u"SELECT SUM(V) FROM (SELECT R.ORCADA AS V FROM RECDIS R WHERE R.EMPRESA IN "_s + entidadesTipo1
        + u" AND R.ORCADA <> 0 AND (R.CODRE IS NULL OR R.CODRE NOT LIKE '9510%') UNION ALL "
          "SELECT -D.VALOR FROM RECORC_DEDUCOES D JOIN RECDIS R ON R.FICHA = D.FICHA WHERE R.EMPRESA IN "_s
        + entidadesTipo1 + u" AND D.CODRE_REF LIKE '9510%' AND R.EXTRA IS DISTINCT FROM 'S')"_s;
    // The initial amounts of every allocation not extra-budget.
    const QString dotacao = u"SELECT SUM(D.DOTAC) FROM DESDIS D WHERE D.EMPRESA IN "_s + entidadesTipo1
                            + u" AND D.EXTRA IS DISTINCT FROM 'S'"_s;
    // The balance still to be paid at the end of March of every budget
    // commitment of an earlier year (the carry-overs).
    const QString restos =
        u"SELECT SUM(Z.VADEM) FROM CALCULA_APAGAR(CAST('31.03.2019' AS DATE)) Z JOIN DESPES A ON A.PKEMP = Z.PKEMP "
        "JOIN DESDIS B ON B.FICHA = Z.FICHA WHERE B.EMPRESA = 1 AND EXTRACT(YEAR FROM A.DATAE) < 2019 "
        "AND (B.EXTRA IS DISTINCT FROM 'S' OR B.BALCO LIKE '3211%') AND A.TPEM IS DISTINCT FROM 'EX'"_s;
    // Only the carry-overs run in March, read their amount as far in as column 3275, and keep only
    // records with "2018" at column 256; the other three families run in January and count every
    // record.
    return {
        {"opening balances", EscritorSaldoInicial, 1, u"SaldoInicial.txt"_s, 28, saldoInicial},
        {"revenue forecast", EscritorReceitaPrevista, 1, u"ReceitaPrevista.txt"_s, 23, receitaPrevista},
        {"allocations", EscritorDotacao, 1, u"Dotacao.txt"_s, 44, dotacao},
        {"carry-overs", EscritorRestosInscritos, 3, u"RestosInscritos.txt"_s, 3275, restos, {256, u"2018"_s}},
    };
}

// Fixture that runs a single writer as the town hall, always entity "1" with unit "201045", on top
// of the shared conservation helpers.
class ConservacaoOrigem : public Conservacao {
protected:
    void rodaPrefeitura(int mes, DescricaoEscritor (*escritor)())
    {
        // The writer is passed as a one-element list, so each run produces only that writer's
        // file.
        rodaEntidade(mes, u"1"_s, u"201045"_s, {escritor});
    }
};

// For each family, runs its writer, keeps the records that match its filter, and requires the
// written amounts to add up exactly to the plain source sum.
TEST_F(ConservacaoOrigem, eachFamilysFilesCarryTheSumOfItsSourceRows)
{
    for (const Familia &f : familias()) {
        // Tags any failure inside this loop pass with the family's name.
        SCOPED_TRACE(f.nome);
        rodaPrefeitura(f.mes, f.escritor);
        QStringList registros;
        for (const QString &r : gerados(f.arquivo)) {
            // With the default filter {0, ""}, `mid(0, 0)` is empty and equals the empty text, so
            // every record is kept. For the carry-overs, `mid(256, 4)` must equal "2018".
            if (r.mid(f.filtro.first, f.filtro.second.size()) == f.filtro.second)
                registros << r;
        }
        // Every kept record must carry a filled 16-character amount, so the sum below covers an
        // amount for each kept record.
        EXPECT_EQ(valoresEmBranco(registros, f.inicioValor, 16), 0);
        // Both sums are compared as text, so a failure prints the two amounts side by side.
        EXPECT_EQ(somaCampo(registros, f.inicioValor, 16).toString().toStdString(),
                  somaFonte(f.fonte).toString().toStdString());
    }
}

/// A shape of the awkward rows: its record (texts at places) in the file,
/// or not there, and the error log's row that rejects it.
struct Forma {
    // Names the shape in the failure trace.
    const char *nome;
    DescricaoEscritor (*escritor)();
    int mes;
    QString arquivo;
    // Pairs of (start column, expected text); one record must match all of them at once for the
    // shape to count as present.
    std::vector<std::pair<int, QString>> registro;
    QString erro = {}; ///< "TIPO|ID|ERRO"; empty: not checked
    // When true, the shape must have no matching record in the file, for example an account opened
    // and closed within the month.
    bool ausente = false;
};

// The reason logged for a revenue allocation flagged neither budget nor extra-budget; it is
// appended after "TIPO|ID|" in the expected log rows.
const QString semIndicacaoReceita = u"FICHA DA RECEITA SEM INDICAÇÃO DE ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s;
// The same reason for an expense allocation. Commitments, liquidations, payments, their reversals
// and retentions all expect it under ID 5302.
const QString semIndicacaoDespesa = u"FICHA DA DESPESA SEM INDICAÇÃO DE ORÇAMENTÁRIA OU EXTRAORÇAMENTÁRIA"_s;

// Each entry runs its writer once, as the town hall, in its month. Several entries expect both a
// record in the file and a rejection in the log, so a shape can be written and rejected at the
// same time. Example: the budget revenue shape of allocation 5302 expects a record of 600,00 and
// also the "FICHA: 5302" row.
const Forma formas[] = {
    {"an account closed after the month keeps its balance", EscritorSaldoMensal, 3, u"SaldoMensal.txt"_s,
     {{6, u"0000000530011"_s}, {28, u"0000000005000,00"_s}}},
    {"an account whose one detail is closed keeps its balance", EscritorSaldoMensal, 3, u"SaldoMensal.txt"_s,
     {{6, u"0000000530022"_s}, {28, u"0000000000800,00"_s}}},
    {"an account opened and closed in the month stays out", EscritorSaldoMensal, 3, u"SaldoMensal.txt"_s,
     {{6, u"0000000530044"_s}}, {}, true},
    {"an opening balance of an account closed later", EscritorSaldoInicial, 1, u"SaldoInicial.txt"_s,
     {{6, u"0000000530011"_s}, {28, u"0000000005000,00"_s}}},
    {"an opening balance with a detail closed later", EscritorSaldoInicial, 1, u"SaldoInicial.txt"_s,
     {{6, u"0000000530033"_s}, {28, u"0000000001500,00"_s}}},
    {"an opening balance whose one detail is closed", EscritorSaldoInicial, 1, u"SaldoInicial.txt"_s,
     {{6, u"0000000530022"_s}, {28, u"0000000000800,00"_s}}},
    {"an extra-budget receipt on a code with no nature row", EscritorReceitaExtra, 3, u"ReceitaExtra.txt"_s,
     {{6, u"0005301"_s}, {13, u"218810102"_s}, {71, u"0000000000350,00"_s}}},
    {"an extra-budget receipt without court account", EscritorReceitaExtra, 3, u"ReceitaExtra.txt"_s,
     {{6, u"0005304"_s}},
     u"RELACIONAMENTO RECEITA EXTRA|FICHA: 5303|CODIGO DA CONTA CONTABIL INVALIDO"_s},
    {"a receipt of an allocation without flag, in the extra-budget file", EscritorReceitaExtra, 3,
     u"ReceitaExtra.txt"_s, {{6, u"0005303"_s}}, u"RELACIONAMENTO RECEITA EXTRA|FICHA: 5302|"_s + semIndicacaoReceita},
    {"a receipt of an allocation without flag, in the budget file", EscritorReceitaOrcamentaria, 3,
     u"ReceitaOrcamentaria.txt"_s, {{6, u"11215302"_s}, {20, u"0000000000600,00"_s}},
     u"RECEITA ORCAMENTARIA|FICHA: 5302|"_s + semIndicacaoReceita},
    {"the reversal of a receipt sent", EscritorEstornoReceitaExtra, 3, u"EstornoReceitaExtra.txt"_s,
     {{6, u"0005301"_s}, {13, u"0005302"_s}, {28, u"0000000000035,00"_s}}},
    {"the reversal of a receipt of account 3211", EscritorEstornoReceitaExtra, 3, u"EstornoReceitaExtra.txt"_s,
     {{6, u"0005305"_s}, {13, u"0005306"_s}},
     u"RELACIONAMENTO RECEITA EXTRA|5306|RECEITA EXTRA ESTORNADA (LANCAMENTO 5305) NAO E ENVIADA AO TCE"_s},
    {"the reversal of a receipt not marked for export", EscritorEstornoReceitaExtra, 3, u"EstornoReceitaExtra.txt"_s,
     {{6, u"0005307"_s}, {13, u"0005308"_s}},
     u"RELACIONAMENTO RECEITA EXTRA|5308|RECEITA EXTRA ESTORNADA (LANCAMENTO 5307) NAO E ENVIADA AO TCE"_s},
    {"a forecast on a code with no nature row", EscritorReceitaPrevista, 1, u"ReceitaPrevista.txt"_s,
     {{10, u"11125306"_s}, {23, u"0000000090000,00"_s}},
     u"RECEITA PREVISTA|FICHA: 5306|CÓDIGO DA RECEITA DA FICHA INEXISTENTE NA TABELA DA RECEITA"_s},
    {"a forecast of an allocation without flag", EscritorReceitaPrevista, 1, u"ReceitaPrevista.txt"_s,
     {{10, u"17180121"_s}, {22, u"1"_s}, {23, u"0000000070000,00"_s}},
     u"RECEITA PREVISTA|FICHA: 5307|"_s + semIndicacaoReceita},
    {"the deduction of an allocation without flag", EscritorReceitaPrevista, 1, u"ReceitaPrevista.txt"_s,
     {{10, u"17180121"_s}, {22, u"3"_s}, {23, u"-000000014000,00"_s}},
     u"RECEITA PREVISTA|FICHA: 5307|"_s + semIndicacaoReceita},
    {"an allocation flagged neither way", EscritorDotacao, 1, u"Dotacao.txt"_s,
     {{38, u"36"_s}, {44, u"0000000008000,00"_s}}, u"DOTACAO|FICHA: 5302|"_s + semIndicacaoDespesa},
    {"an allocation without flag first moved in the month", EscritorDotacao, 3, u"Dotacao.txt"_s,
     {{38, u"36"_s}, {44, u"0000000000000,00"_s}}, u"DOTACAO|FICHA: 5301|"_s + semIndicacaoDespesa},
    {"the update of an allocation the court never received", EscritorAtualizacaoOrcamentaria, 3,
     u"AtualizacaoOrcamentaria.txt"_s, {{55, u"0000000003000,00"_s}},
     u"ATUALIZACAO ORCAMENTARIA|FICHA: 5301|"_s + semIndicacaoDespesa},
    {"a commitment of an allocation flagged neither way", EscritorEmpenhos, 3, u"Empenhos.txt"_s,
     {{53, u"0005302"_s}}, u"EMPENHOS|5302|"_s + semIndicacaoDespesa},
    {"its liquidation", EscritorLiquidacao, 3, u"Liquidacao.txt"_s, {{15, u"0005302"_s}},
     u"LIQUIDACAO|FICHA: 5302|"_s + semIndicacaoDespesa},
    {"the reversal of its liquidation", EscritorEstornoLiquidacao, 3, u"EstornoLiquidacao.txt"_s,
     {{15, u"0005302"_s}}, u"ESTORNO LIQUIDACAO|FICHA: 5302|"_s + semIndicacaoDespesa},
    {"its payment", EscritorPagamentos, 3, u"Pagamentos.txt"_s, {{15, u"0005302"_s}},
     u"PAGAMENTOS|FICHA: 5302|"_s + semIndicacaoDespesa},
    {"the reversal of its payment", EscritorEstornoPagamento, 3, u"EstornoPagamento.txt"_s, {{15, u"0005302"_s}},
     u"ESTORNO PAGAMENTO|FICHA: 5302|"_s + semIndicacaoDespesa},
    {"a payment reversed on an account and order not registered", EscritorEstornoPagamento, 3,
     u"EstornoPagamento.txt"_s, {{15, u"0005303"_s}, {158, u"0000000000050,00"_s}}},
    {"the retention of its payment", EscritorRetencao, 3, u"Retencao.txt"_s, {{15, u"0005302"_s}},
     u"RETENCAO|FICHA: 5302|"_s + semIndicacaoDespesa},
    {"a carry-over never liquidated, its whole balance not processed", EscritorRestosInscritos, 3,
     u"RestosInscritos.txt"_s,
     {{1942, u"0005301"_s}, {3275, u"0000000002500,00"_s}, {3291, u"0000000000000,00"_s},
      {3307, u"0000000002500,00"_s}}},
};

// For each shape, checks that its record is present (or absent when `ausente` is set) and, when an
// error row is given, that the log holds exactly that row.
TEST_F(ConservacaoOrigem, everyShapeIsWrittenOrRejectedNamingIt)
{
    for (const Forma &f : formas) {
        SCOPED_TRACE(f.nome);
        rodaPrefeitura(f.mes, f.escritor);
        const QStringList registros = gerados(f.arquivo);
        // True when at least one record matches every (column, text) pair. An empty `registro`
        // would make `all_of` true for any record, so any non-empty file would count as present.
        const bool tem = std::any_of(registros.cbegin(), registros.cend(), [&f](const QString &r) {
            return std::all_of(f.registro.cbegin(), f.registro.cend(),
                               [&r](const auto &c) { return r.mid(c.first, c.second.size()) == c.second; });
        });
        // On failure, prints the whole file so the maintainer can see which columns differ.
        EXPECT_EQ(tem, !f.ausente) << registros.join(u'\n').toStdString();
        // An empty `erro` means the log is not checked for this shape, not that the log must be
        // free of it.
        if (!f.erro.isEmpty()) {
            // The log must contain the full "TIPO|ID|ERRO" row as one entry; on failure, every
            // logged row is printed.
            EXPECT_TRUE(erros().contains(f.erro)) << erros().join(u'\n').toStdString();
        }
    }
}

} // namespace

#include "sagres_files/writers/NumeracaoSagres.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/ReadAhead.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/writers/TravaNumeracao.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// One read of the period gives both the lines to number and the lines whose
// old number must go (no account: not numbered any more), LIMPA = 1: the
// period is walked once, not once to clear and once to read.
// A reversal mark left NULL is the same event as "N": the journal file writes
// both as "N", so two numbers would give two identical records.
const QString sqlLinhas =
    u" SELECT    A.SEQUENCIA,    CASE WHEN (A.BALCO IS NULL) THEN 1 ELSE 0 END AS LIMPA,    A.UG,"
    "    CASE      WHEN (A.IE < 4) THEN '1'      WHEN ((A.IE >=4) AND (A.IE < 32)) THEN '2'      WHEN (A.IE >= 32) THEN '3'"
    "    ELSE '0'    END AS \"TIPO\",    A.DATAE,    A.EVENTO,    COALESCE(A.ESTORNO, 'N') AS ESTORNO,    A.CHAVE"
    "  FROM CONDIA_TCE A  WHERE (A.DATAE >= ? AND A.DATAE <= ?)"
    "    AND   (A.BALCO IS NOT NULL OR A.SEQ_SAGRES IS NOT NULL)    ORDER BY 3,4,5,6,7,8"_s;
// One call reserves the numbers of every entry of the period: the generator
// moves by the count and gives the last one, so the block is ours alone.
const QString sqlGerador = u"SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, CAST(? AS BIGINT)) AS INTEGER) AS COD FROM RDB$DATABASE"_s;
// A batch goes to the server as one block, not one update per line: the
// lines' keys packed in a text, each with a mark saying whether it starts a
// new entry, the first line taking the number given (NULL: the lines lose
// their number). The key is cut out once, not once per look at the line.
const QString sqlGrava =
    u"EXECUTE BLOCK (PRIMEIRO INTEGER = ?, LISTA VARCHAR(32000) CHARACTER SET NONE = ?) AS "
    "DECLARE I INTEGER = 1; DECLARE N INTEGER; DECLARE NUMERO INTEGER; "
    "DECLARE CHAVE INTEGER; "
    "BEGIN N = CHAR_LENGTH(LISTA); NUMERO = PRIMEIRO; "
    "WHILE (I < N) DO BEGIN "
    "IF (SUBSTRING(LISTA FROM I FOR 1) = '+') THEN NUMERO = NUMERO + 1; "
    "CHAVE = CAST(SUBSTRING(LISTA FROM I + 1 FOR 11) AS INTEGER); "
    "UPDATE CONDIA_TCE SET SEQ_SAGRES = :NUMERO WHERE SEQUENCIA = :CHAVE; "
    "I = I + 12; END END"_s;
constexpr int larguraLinha = 12;
// A termination signal is looked for this often while the period is read.
constexpr std::size_t linhasPorVerificacao = 4096;
constexpr std::size_t linhasPorBloco = 32000 / larguraLinha;

/// The columns whose values make one entry: TIPO, DATAE, EVENTO, ESTORNO, CHAVE.
constexpr std::array<int, 5> colunasChave{3, 4, 5, 6, 7};

} // namespace

QString NumeracaoSagres::listaBloco(const std::vector<Linha> &linhas, std::size_t inicio, std::size_t fim)
{
    QString lista;
    lista.reserve(int((fim - inicio) * larguraLinha));
    for (std::size_t i = inicio; i < fim; ++i) {
        lista += i > inicio && linhas[i].numero != linhas[i - 1].numero ? u'+' : u' ';
        lista += QString::number(linhas[i].sequencia).rightJustified(larguraLinha - 1);
    }
    return lista;
}

NumeracaoSagres::Periodo NumeracaoSagres::lePeriodo()
{
    const ValoresExecucao &v = m_modulo.Valores;
    // The period's whole journal, sorted, before any line is saved: a signal
    // cancels it in the engine as it does a writer's query. The numbers are
    // reserved outside that scope, so a cancel never takes a block from the
    // generator without using it.
    m_modulo.VerificarInterrupcao();
    std::optional<fb::cancellation::Cancellable> cancelavel(std::in_place);
    fb::Statement consulta(m_modulo.Conexao(), m_modulo.TransacaoAtiva(), sqlLinhas);
    consulta.setParameters({v.dataInicial(), v.dataFinal()});

    Periodo periodo;
    std::vector<Linha> &linhas = periodo.numeradas;
    std::array<fb::Value, colunasChave.size()> anterior;
    int entradas = 0;
    fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = m_modulo.EsperaBanco()});
    for (std::size_t lidas = 0; leitura.fetch(); ++lidas) {
        if (lidas % linhasPorVerificacao == 0)
            m_modulo.VerificarInterrupcao();
        const long long sequencia = leitura.value(0).toInt64();
        if (leitura.value(1).toInt64() == 1) {
            periodo.semConta.push_back({sequencia, 0});
            continue;
        }
        // The entity takes no part: two entities' lines with the same five
        // values next to each other share a number.
        bool mesma = entradas > 0;
        for (std::size_t i = 0; i < colunasChave.size(); ++i) {
            const fb::Value &valor = leitura.value(colunasChave[i]);
            if (mesma && !(valor == anterior[i]))
                mesma = false;
            anterior[i] = valor;
        }
        if (!mesma)
            ++entradas;
        linhas.push_back({sequencia, entradas - 1});
    }
    cancelavel.reset();
    if (entradas == 0)
        return periodo;

    const auto ultimo = fb::Statement::queryScalar(m_modulo.Conexao(), m_modulo.TransacaoAtiva(), sqlGerador,
                                                   {fb::Value(std::int64_t(entradas))});
    const int primeiro = static_cast<int>(ultimo->toInt64()) - entradas + 1;
    for (Linha &linha : linhas)
        linha.numero += primeiro;
    return periodo;
}

void NumeracaoSagres::aplicaLote(const std::vector<Linha> &linhas, std::size_t inicio, std::size_t fim, bool limpa)
{
    m_modulo._Create(u"AGUARDE_SALVANDO"_s);
    try {
        m_modulo.Transacao(u"BEGIN"_s);
        if (inicio < fim) {
            fb::Statement grava(m_modulo.Conexao(), m_modulo.TransacaoAtiva(), sqlGrava);
            for (std::size_t bloco = inicio; bloco < fim; bloco += linhasPorBloco) {
                const std::size_t fimBloco = std::min(fim, bloco + linhasPorBloco);
                const fb::Value primeiro = limpa ? fb::Value() : fb::Value(std::int64_t(linhas[bloco].numero));
                grava.setParameters({primeiro, listaBloco(linhas, bloco, fimBloco)});
                grava.execute();
            }
        }
        m_modulo.Transacao(u"COMMIT"_s);
    } catch (...) {
        m_modulo.Transacao(u"ROLLBACK"_s);
        m_modulo._Create(u"LIBERA_A"_s);
        throw;
    }
    m_modulo._Create(u"LIBERA_A"_s);
}

std::size_t NumeracaoSagres::fimLote(const std::vector<Linha> &linhas, std::size_t inicio)
{
    // A batch never cuts through an entry: its lines are committed together,
    // so a kill or a refused batch leaves each entry with one number.
    std::size_t fim = std::min(linhas.size(), inicio + tamanhoLote);
    while (fim < linhas.size() && linhas[fim].numero == linhas[fim - 1].numero)
        ++fim;
    return fim;
}

std::vector<int> NumeracaoSagres::Numera()
{
    TravaNumeracao::Obtem(m_modulo);
    const Periodo periodo = lePeriodo();
    if (!periodo.semConta.empty())
        aplicaLote(periodo.semConta, 0, periodo.semConta.size(), true);
    const std::vector<Linha> &linhas = periodo.numeradas;
    BarraTela *barra = m_modulo.Tela.gparte;
    m_modulo.AjustarBarra(barra, 0, false, static_cast<int>(linhas.size()));

    std::vector<int> lotes;
    std::size_t inicio = 0;
    while (inicio < linhas.size()) {
        // Between batches only: a batch is all or nothing.
        m_modulo.VerificarInterrupcao();
        const std::size_t fim = fimLote(linhas, inicio);
        aplicaLote(linhas, inicio, fim);
        lotes.push_back(static_cast<int>(fim - inicio));
        inicio = fim;
        m_modulo.AjustarBarra(barra, static_cast<int>(fim), false, -99);
        m_modulo.AtualizarTela();
    }
    // What is left after the last full batch, possibly nothing.
    if (lotes.empty() || lotes.back() >= tamanhoLote) {
        aplicaLote(linhas, linhas.size(), linhas.size());
        lotes.push_back(0);
    }
    return lotes;
}

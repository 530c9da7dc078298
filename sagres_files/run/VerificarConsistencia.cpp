/*
 * Checks the run's month against database totals and writes each discrepancy into the check
 * window's memo through the module. VerificarConsistencia clears the memo, builds a Verificacao
 * over the module and the inputs, and calls the checks in order. Each check reads its rows through
 * linhas, which first tests for an interruption and then reads ahead while the module's wait
 * callback runs. Any finding sets relatou, which becomes the return value. Any exception other
 * than data::Abort is reported in the memo and also returns true. EntradasDaExecucao derives the
 * inputs from the module's ValoresExecucao.
 */
#include "sagres_files/run/VerificarConsistencia.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Mensagem.h"
#include "platform/data/FieldText.h"
#include "platform/fb/Cancellation.h"
#include "platform/data/DatabaseError.h"
#include "platform/fb/ReadAhead.h"
#include "platform/fb/Statement.h"
#include "platform/text/BrazilianFormat.h"
#include "core/db/ConsultaSQL.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using text::BrazilianFormat;
using text::Decimal;

namespace {

// The closing rule of the V004 and V006 report blocks.
const QString asteriscos112 = QString(112, u'*');

/// Runs the module's checks, one memo line at a time.
class Verificacao {
public:
    // Holds both by reference, so the module and the inputs must outlive the object;
    // VerificarConsistencia keeps it on its own stack for the duration of the call.
    Verificacao(TDM_GeraArquivoTXT &modulo, const EntradasVerificacao &e) : m(modulo), e(e) {}

    void v001();
    void v002();
    void v003();
    void v004();
    void v006();

    // Set by every finding; VerificarConsistencia returns it when no check failed.
    bool relatou = false;

private:
    // Each call appends one memo line through the module's "ADICIONAR" memo command.
    void adiciona(const QString &linha) { m.ComandoMemo(u"ADICIONAR"_s, m.Verifica.Memo1, linha); }
    // A one-line finding followed by two blank lines, which separate it from the next finding.
    void relata(const QString &linha)
    {
        relatou = true;
        adiciona(linha);
        adiciona(QString());
        adiciona(QString());
    }
    /// The query's first column, 0 when it is null or there is no row.
    Decimal total(const ConsultaSQL &sql);
    /// The rows of a query, each a list of values.
    std::vector<std::vector<fb::Value>> linhas(const ConsultaSQL &sql);
    void comparaTotais(const ConsultaSQL &movimento, const ConsultaSQL &diario, const QString &inicio,
                       const QString &conta);
    // Binds the month number right after the given text, so that text must end where the month
    // goes, at "extract(month from ...) = ".
    ConsultaSQL doMes(const QString &texto) const { return ConsultaSQL(texto).valor(fb::Value(e.mes)); }

    TDM_GeraArquivoTXT &m;
    const EntradasVerificacao &e;
};

// A null value counts as a zero Decimal, so a sum over no rows compares as 0.
Decimal Valor(const fb::Value &v) { return v.isNull() ? Decimal() : v.toDecimal(); }

Decimal Verificacao::total(const ConsultaSQL &sql)
{
    const std::vector<std::vector<fb::Value>> resultado = linhas(sql);
    // Only the first column of the first row is used; a result with no row or no column gives 0.
    return resultado.empty() || resultado.front().empty() ? Decimal() : Valor(resultado.front().front());
}

std::vector<std::vector<fb::Value>> Verificacao::linhas(const ConsultaSQL &sql)
{
    // A stop requested between two checks ends the run here, before the next query is sent.
    m.VerificarInterrupcao();
    // Runs on the module's connection and its active transaction, so it sees what that transaction
    // sees.
    fb::Statement consulta(m.Conexao(), m.TransacaoAtiva(), sql.sql());
    consulta.setParameters(sql.valores());
    // Each check scans the month: the screen is not held while it runs.
    fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = m.EsperaBanco()});
    std::vector<std::vector<fb::Value>> resultado;
    while (leitura.fetch()) {
        std::vector<fb::Value> linha;
        // Copies every column of the row, in column order; the checks index the row by query
        // column.
        for (int i = 0; i < int(leitura.columns().size()); ++i)
            linha.push_back(leitura.value(i));
        resultado.push_back(std::move(linha));
    }
    return resultado;
}

void Verificacao::comparaTotais(const ConsultaSQL &movimento, const ConsultaSQL &diario, const QString &inicio,
                                const QString &conta)
{
    // Both sides are rounded to 4 places before the comparison. The report shows each side with
    // two decimals, for example "V001: Total Empenhado R$ 1234,50 diverge ..." followed by the
    // account total.
    const Decimal a = Arredonda(total(movimento), 4);
    const Decimal b = Arredonda(total(diario), 4);
    if (a != b)
        relata(inicio + BrazilianFormat::formatDecimal(a, 2) + conta + BrazilianFormat::formatDecimal(b, 2));
}

// Compares the entity's committed amount for the month, taken only from rows whose desdis.extra is
// 'N', with the journal's debits minus credits on accounts starting with 52292 for the same entity
// (ug). A journal sum of null reads as 0 through total.
void Verificacao::v001()
{
    comparaTotais(doMes(u" select cast(coalesce(sum(a.vadem),0) as numeric(14,2)) as valorempenhado  from despes a  inner join desdis b on b.ficha = a.ficha  where extract(month from a.datae) = "_s)
                      .texto(u"   and b.extra = 'N'    and b.empresa = "_s)
                      .valor(fb::Value(e.empresa)),
                  doMes(u" select cast(sum(debit - credi) as numeric(14,2)) as valordiario from  condia_tce  where balco like '52292%'    and extract(month from datae) = "_s)
                      .texto(u"   and ug = "_s)
                      .valor(fb::Value(e.empresa)),
                  u"V001: Total Empenhado R$ "_s, u" diverge do total da Conta Contábil 52292xx R$ "_s);
}

// Same comparison for revenue: the month's varec of the entity's non-extra rows against the
// journal's credits minus debits on accounts starting with 6212 or 6213.
void Verificacao::v002()
{
    comparaTotais(doMes(u" select cast(coalesce(sum(a.varec),0) as numeric(14,2)) as valorreceita  from receit a  inner join recdis b on b.ficha = a.ficha  where extract(month from a.dtlan) = "_s)
                      .texto(u"   and b.extra = 'N'    and b.empresa = "_s)
                      .valor(fb::Value(e.empresa)),
                  doMes(u" select cast(sum(credi - debit) as numeric(14,2)) as valordiario  from condia_tce  where (balco like '6212%' or balco like '6213%')    and extract(month from datae) = "_s)
                      .texto(u"   and ug = "_s)
                      .valor(fb::Value(e.empresa)),
                  u"V002: Total da Receita Realizada R$ "_s,
                  u" diverge do total da Conta Contábil 6212xx e 6213xx R$ "_s);
}

// Binds the entity before the month, in the order of its own text, so it does not use doMes. A
// null sum (no journal rows for the month) rounds to zero and passes.
void Verificacao::v003()
{
    const ConsultaSQL sql = ConsultaSQL(u" select cast(sum(a.debit) - sum(a.credi) as numeric(14,2)) as saldo  from condia_tce a   where a.ug = "_s)
                                .valor(fb::Value(e.empresa))
                                .texto(u"   and extract(month from a.datae) = "_s)
                                .valor(fb::Value(e.mes));
    if (!Arredonda(total(sql), 2).isZero())
        relata(u"V003: Total da Débito menos o Total de Crédito do Diário Razão deve ser zero"_s);
}

void Verificacao::v004()
{
    // Lists payments whose commitment funding source has a different vincodigo_tce from the paying
    // account's source, sorted by commitment year and then number. Distinct collapses the repeats
    // produced by the joins.
    const auto pagamentos = linhas(
        doMes(u" select distinct a.ordpgseq, b.nempg, extract(year from b.datae) as ano_emp, b.ficha, a.empresa,    emp.vingrupo||'.'||emp.vincodigo as vinculoempenho, pag.vingrupo||'.'||pag.vincodigo as vinculopagamento  from rateio_pagamento a  inner join despes b on b.pkemp = a.pkemp  inner join desdis c on c.ficha = b.ficha  inner join descon_detalhe d on d.conta = a.conta and d.contad = a.contad  inner join tabempresa e on e.empresa = c.empresa  inner join vincodigo emp on emp.vingrupo = b.vingrupo and emp.vincodigo = b.vincodigo  inner join vincodigo pag on pag.vingrupo = d.vingrupo and pag.vincodigo = d.vincodigo  where (c.balco like '3211%' or c.extra = 'N')     and emp.vincodigo_tce <> pag.vincodigo_tce    and extract(month from a.dtlan) = "_s)
            .texto(u"   and a.empresa = "_s)
            .valor(fb::Value(e.empresa))
            .texto(u" order by 3,2 "_s));
    if (pagamentos.empty())
        return;
    // The report is a block rather than a relata line, so the flag is set here.
    relatou = true;
    adiciona(u"V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da Fonte de Empenho "_s + QString(39, u'*'));
    for (const auto &p : pagamentos) {
        // Column i as plain text: 0 payment sequence, 1 commitment number, 2 its year, 3 ficha, 4
        // entity, 5 commitment source, 6 payment source.
        const auto t = [&p](int i) { return data::FieldText::plain(p[std::size_t(i)]); };
        // One memo entry per payment, such as "OP: 15 -- Empenho: 120/2019 -- Ficha: 7 --
        // Entidade: 1", followed by the two sources.
        adiciona(u"OP: "_s + t(0) + u" -- Empenho: "_s + t(1) + u"/"_s + t(2) + u" -- Ficha: "_s + t(3)
                 + u" -- Entidade: "_s + t(4) + u"\r -- Fonte Empenho: "_s + t(5) + u"\r -- Fonte Pagadora: "_s + t(6));
    }
    adiciona(asteriscos112);
}

/// One bank account of the reconciliation check.
struct ContaConciliada {
    QString conta;
    Decimal valorBanco;   ///< the statement balance (group 0)
    Decimal adiciona;     ///< groups 1 and 3
    Decimal deduz;        ///< groups 2 and 4
    Decimal valorExtrato; ///< the accounting balance (group 5), 0 without one
    // The difference is bank + additions − deductions − accounting, rounded to 2 places. For
    // example, 1000,00 + 50,00 − 30,00 − 1020,00 = 0 goes unreported, while an accounting balance
    // of 1000,00 leaves 20,00.
    Decimal dif() const { return Arredonda(valorBanco + adiciona - deduz - valorExtrato, 2); }
};

// Money with two decimals and thousands grouping, as the V006 block prints it.
QString Moeda(const Decimal &v) { return BrazilianFormat::formatDecimal(v, 2, BrazilianFormat::Grouping::Thousands); }

void Verificacao::v006()
{
    // The entity's bank accounts, cash accounts left out.
    const auto conciliacao = [this](const QString &inicio, const QString &fim) {
        // Binds the period end as CONCILIA's argument and joins DESCON for the account's entity.
        // `fim` appends the group filter and the ordering.
        return ConsultaSQL(inicio)
            .valor(e.fim)
            .texto(u") A  INNER JOIN DESCON B ON B.CONTA = A.CONTA  WHERE (B.BALCO NOT LIKE '3111%') and B.empresa = "_s)
            .valor(fb::Value(e.empresa))
            .texto(fim);
    };
    const QString saldo = u" SELECT A.CONTA, B.empresa,  A.GRUPO, CAST(A.SALDO AS NUMERIC(14,2)) AS VALOR  FROM CONCILIA("_s;
    // Three reads: statement balances (group 0), accounting balances (group 5), and per-account
    // sums of groups 1 to 4. In those sums, each group's sign is chosen so the value counts in
    // that group's own direction.
    const auto extratos = linhas(conciliacao(saldo, u"   AND A.GRUPO = 0  ORDER BY B.EMPRESA, A.CONTA "_s));
    const auto contabeis = linhas(conciliacao(saldo, u"   AND A.GRUPO = 5  ORDER BY B.EMPRESA, A.CONTA "_s));
    const auto pendentes = linhas(conciliacao(
        u" SELECT A.CONTA, B.empresa,  A.GRUPO,    CASE      WHEN A.GRUPO = 1 THEN CAST(SUM(A.CREDI - A.DEBIT) AS NUMERIC(14,2))      WHEN A.GRUPO = 2 THEN CAST(SUM(A.DEBIT - A.CREDI) AS NUMERIC(14,2))      WHEN A.GRUPO = 3 THEN CAST(SUM(A.DEBIT - A.CREDI) AS NUMERIC(14,2))      WHEN A.GRUPO = 4 THEN CAST(SUM(A.CREDI - A.DEBIT) AS NUMERIC(14,2))    END VALOR  FROM CONCILIA("_s,
        u"   AND A.GRUPO NOT IN (0,5)  GROUP BY 1,2,3  ORDER BY A.CONTA, A.GRUPO "_s));

    std::vector<ContaConciliada> diferencas;
    // Every group-0 row is one account to check; an account with only a group-5 row is never
    // examined.
    for (const auto &extrato : extratos) {
        ContaConciliada c{data::FieldText::plain(extrato[0]), Arredonda(Valor(extrato[3]), 2), {}, {}, {}};
        // The first accounting row of the same account is used; with no such row, the balance
        // stays 0.
        for (const auto &contabil : contabeis) {
            if (data::FieldText::plain(contabil[0]) == c.conta) {
                c.valorExtrato = Arredonda(Valor(contabil[3]), 2);
                break;
            }
        }
        for (const auto &p : pendentes) {
            if (data::FieldText::plain(p[0]) != c.conta)
                continue;
            const std::int64_t grupo = p[2].toInt64();
            // Groups 1 and 3 add; any other group deducts. Since the query leaves out 0 and 5,
            // that means groups 2 and 4. Each step is rounded to 2 places.
            Decimal &soma = (grupo == 1 || grupo == 3) ? c.adiciona : c.deduz;
            soma = Arredonda(soma + Valor(p[3]), 2);
        }
        // Only accounts whose rounded difference is not zero are reported.
        if (!c.dif().isZero())
            diferencas.push_back(c);
    }
    if (diferencas.empty())
        return;
    relatou = true;
    adiciona(u"V006: As Contas Bancárias abaixo estão com diferença na Conciliação Bancária "_s + QString(49, u'*'));
    for (const ContaConciliada &c : diferencas) {
        adiciona(u"Conta: "_s + c.conta);
        adiciona(u"Vlr. Extrato Bancário: "_s + Moeda(c.valorBanco));
        adiciona(u"Vlr. Compensação (Adicionar): "_s + Moeda(c.adiciona));
        adiciona(u"Vlr. Compensação (Deduzir): "_s + Moeda(c.deduz));
        adiciona(u"Vlr. Contabilidade: "_s + Moeda(c.valorExtrato));
        adiciona(u"Diferença: "_s + Moeda(c.dif()));
        adiciona(QString());
    }
    adiciona(asteriscos112);
    // Three blank lines end the block.
    for (int i = 0; i < 3; ++i)
        adiciona(QString());
}

} // namespace

// The month comes from characters 5–6 of the period start: "'01.03.2019'" gives "03", which
// becomes 3. dataFinal throws text::ConversionError when the end is no date, and that error leaves
// this function. The skip flag needs box indices 32 and 33 both ticked, together with 1 or 2.
EntradasVerificacao EntradasDaExecucao(TDM_GeraArquivoTXT &modulo)
{
    const ValoresExecucao &v = modulo.Valores;
    return {v.mesPeriodo().toInt(), v.dataFinal(), v.diario, v.empresa,
            v.marcada(32) && v.marcada(33) && (v.marcada(1) || v.marcada(2))};
}

bool VerificarConsistencia(TDM_GeraArquivoTXT &modulo, const EntradasVerificacao &entradas)
{
    // Cleared first, so the memo holds only this call's findings.
    modulo.ComandoMemo(u"LIMPAR"_s, modulo.Verifica.Memo1);
    Verificacao v(modulo, entradas);
    try {
        // Reads only: a termination signal may cancel them.
        const fb::cancellation::Cancellable cancelavel;
        // Findings appear in check order; if a check fails, the findings of the earlier checks
        // stay in the memo.
        if (!entradas.diario) {
            v.v001();
            v.v002();
            v.v003();
        }
        if (!entradas.pulaPagamentosConciliacao) {
            v.v004();
            v.v006();
        }
    } catch (const data::Abort &) {
        // "Cancelar" heard while a check waited: the run stops there.
        throw;
    } catch (const std::exception &erro) {
        // A signal that stopped the checks (or cancelled their query) ends the
        // run, without a word.
        modulo.VerificarInterrupcao();
        // The error is shown as a warning and also written into the memo; returning true makes the
        // caller treat the failure as something reported.
        const QString texto = QString::fromUtf8(erro.what());
        Mensagem(u"Erro: "_s + texto + u"\r\rOperação Cancelada!"_s);
        modulo.ComandoMemo(u"ADICIONAR"_s, modulo.Verifica.Memo1, u"Erro: "_s + texto);
        return true;
    }
    // False only when every check ran and none found anything.
    return v.relatou;
}

#include "sagres_files/writers/EscritoresDespesaExtra.h"

#include "core/helpers/Utilitarios.h"
#include "registers/courttables/ConsultaTabelaTCE.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/RegistrosExtraOrcamentarios.h"

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

const QString tipoRelacionamento = u"RELACIONAMENTO DESPESA EXTRA"_s;
const QString solucaoRelacionamento =
    u"INFORME NO MODULO ATUAL > MENU LATERAL RELACIONAMENTO SAGRES > 7. RELACIONAMENTO DE DESPESA EXTRA"_s;

VerificacaoLinha::Chave coluna(const QString &nome)
{
    return [nome](Linha l, Modulo) { return l.texto(nome); };
}

/// The bank account that paid the split `x`: its own cheque's (a discount
/// 'DESCON' is no cheque), else the one the split names.
QString contaDaParte(const QString &x)
{
    return u"COALESCE((SELECT K.CONTA FROM CHEQORD K WHERE K.ORDPG = "_s + x + u".ORDPG AND K.CHEQN = "_s + x
           + u".CHEQN AND K.CHEQN <> 'DESCON'), "_s + x + u".CONTA)"_s;
}

/// The splits J of each liquidation and day summed per bank account
/// (S.CONTA), joined to the day's row A. A share withheld ('DESCONTO') has no
/// cheque of its own: it goes with the day's first split paid (lowest cheque
/// number, then account), and has no account (NULL) on a day without one, as
/// has a split naming neither cheque nor account.
QString partesPorConta()
{
    return u" LEFT JOIN (SELECT P.PKEMP, P.NUMSUB, P.DTLAN, P.CONTA, SUM(P.VALOR) AS VALOR FROM (SELECT J.PKEMP, J.NUMSUB, J.DTLAN, J.VALOR,    CASE WHEN J.CHEQN = 'DESCONTO' THEN (SELECT FIRST 1 "_s
           + contaDaParte(u"Q"_s)
           + u" FROM RATEIO_PAGAMENTO Q WHERE Q.PKEMP = J.PKEMP AND Q.NUMSUB = J.NUMSUB AND Q.DTLAN = J.DTLAN AND Q.VALOR > 0 AND COALESCE(Q.CHEQN, '') <> 'DESCONTO' ORDER BY COALESCE(Q.CHEQN, ''), Q.CONTA)    ELSE "_s
           + contaDaParte(u"J"_s)
           + u" END AS CONTA  FROM RATEIO_PAGAMENTO J) P GROUP BY P.PKEMP, P.NUMSUB, P.DTLAN, P.CONTA) S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.DTLAN = A.DATAE "_s;
}

/// "EXISTS (...)" of the cheques K of the orders that paid the liquidation
/// A.PKEMP / A.NUMSUB on the day A.DATAE, with `condicao` on the cheque.
QString chequesDoDia(const QString &condicao)
{
    return u"EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO J INNER JOIN CHEQORD K ON K.ORDPG = J.ORDPG  WHERE J.PKEMP = A.PKEMP AND J.NUMSUB = A.NUMSUB AND J.DTLAN = A.DATAE AND "_s
           + condicao + u")"_s;
}

/// "EMPENHO (PKEMP): 1900, LIQUIDAÇÃO: 11", as the rejected rows name a pair.
QString parDespesa(const QString &empenho, const QString &liquidacao)
{
    return u"EMPENHO (PKEMP): "_s + empenho + u", LIQUIDAÇÃO: "_s + liquidacao;
}

/// The situation of the exercise's exported extra-budget payments
/// (CALCULA_SITUACAO at its last day), each row with the commitments whose
/// pairs give its expense number in its court unit when they are two or more
/// (EMPENHOS_DO_NUMERO, "6020;60201"): the number is the commitment's key followed
/// by the liquidation's number, so commitment 6020's liquidation 11 and
/// 60201's liquidation 1 are both 602011. The months of the exercise are one
/// file to the court: a pair paid in another month merges as well, and the
/// file's month is taken from these rows.
ConsultaSQL situacaoComPares(const ValoresExecucao &v)
{
    const int ano = v.exercicio.toInt();
    const QString empenho = u"CASE WHEN ZD.EXP_TCE = 'S' THEN Z.PKEMP END"_s;
    const QString porNumero = u" OVER (PARTITION BY ZG.CODAUDESP, Z.PKEMP || Z.NUMSUB)"_s;
    return ConsultaSQL(u"(SELECT Z.PKEMP, Z.NUMSUB, Z.FICHA, Z.CODIF, Z.DATAE, Z.VAPAG, CASE WHEN COUNT(DISTINCT "_s
                       + empenho + u")"_s + porNumero + u" > 1 THEN CAST(LIST(DISTINCT "_s + empenho + u", ';')"_s
                       + porNumero + u" AS VARCHAR(400)) END AS EMPENHOS_DO_NUMERO FROM CALCULA_SITUACAO("_s)
        .valor(QDate(ano, 12, 31))
        .texto(u") Z INNER JOIN DESDIS ZD ON ZD.FICHA = Z.FICHA LEFT JOIN TABEMPRESA ZG ON ZG.EMPRESA = ZD.EMPRESA"
               u" WHERE Z.DATAE >= "_s)
        .valor(QDate(ano, 1, 1))
        .texto(u" AND Z.DATAE <= "_s)
        .valor(QDate(ano, 12, 31))
        .texto(u" AND Z.VAPAG <> 0 AND ZD.EXTRA = 'S' AND ZD.EXP_TCE IS NOT NULL)"_s);
}

// One record per liquidation, payment day and bank account, with that
// account's share of the day: one record on the day's first account put the
// other accounts' money on it. A share without an account (S.CONTA NULL),
// or a day without splits, is kept with the day's amount and rejected.
// Payments made only by discount ('DESCON' cheques) are no bank payment and
// stay out; an expense whose creditor, entity or bank account is missing is
// kept (and rejected by the checks) instead of vanishing in a join.
ConsultaSQL consultaDespesaExtra(const ValoresExecucao &v)
{
    return ConsultaSQL(u" SELECT G.CODAUDESP, (A.PKEMP||A.NUMSUB) AS NUMDESPESA, A.PKEMP, A.NUMSUB,    A.DATAE AS DTLCTO,F.INSMF as CPF_CNPJ_CONT, F.CODIF AS CREDOR,    coalesce(I.VINCODIGO_TCE, '0000') as FONTE, D.PRODU AS HISTORICO, DESDIS.EXP_TCE,    DESDIS.COD_TCE, DESDIS.BALCO, DESDIS.FICHA,    case L.BALCO_TCE      when '111115000' then 2      when '111115001' then 3      when '111115002' then 4      when '111115003' then 5      when '111115004' then 6      when '111115099' then 7      else 1    end as TIPOCONTA,    L.CONTA, L.AGENCIA, L.BANCO, S.CONTA AS CONTA_PARTE,    case      when (substring(DESDIS.BALCO from 1 for 4) = '3211') then        case          when substring(D.CATEC_ANT from 8 for 2) = '91' and D.PRECATORIO = 'E' then '113510800'          when D.BALCO_DEBITO like '1156%' then '213110101'          when D.BALCO_CREDITO not like '2%' then '213110101'          when D.BALCO_CREDITO in ('211110102', '211110103') then '211110101'          else D.BALCO_CREDITO        end      else coalesce(DESDIS.BALCO_TCE,H.BALCO_TCE)    end as \"BALCO_TCE\",    COALESCE(S.VALOR, A.VAPAG) AS VALOR, A.EMPENHOS_DO_NUMERO  FROM "_s)
        .junta(situacaoComPares(v))
        .texto(u" A  INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA  INNER JOIN DESPES D ON D.PKEMP = A.PKEMP  LEFT JOIN DESFOR F ON F.CODIF = A.CODIF  LEFT JOIN TABEMPRESA G ON G.EMPRESA = DESDIS.EMPRESA  LEFT JOIN EXTRA H ON H.EXTRA = DESDIS.FICHA_EXTRA AND H.EMPRESA = DESDIS.EMPRESA  left join VINCODIGO I on (I.VINCODIGO = DESDIS.VINCODIGO and I.VINGRUPO = DESDIS.VINGRUPO) "_s
               + partesPorConta() + u" LEFT JOIN DESCON L ON L.CONTA = S.CONTA  WHERE A.DATAE >= "_s)
        .valor(v.dataInicial())
        .texto(u" AND    A.DATAE <= "_s)
        .valor(v.dataFinal())
        .texto(u" AND    A.VAPAG <> 0 AND    DESDIS.EXTRA = 'S' AND    DESDIS.EXP_TCE IS NOT NULL    AND (S.VALOR IS NULL OR S.VALOR <> 0)    AND ("_s
               + chequesDoDia(u"K.CHEQN <> 'DESCON'"_s) + u" OR NOT "_s + chequesDoDia(u"K.CHEQN = 'DESCON'"_s)
               + u") "_s)
        .junta(FiltroEmpresa(v, u"DESDIS.EMPRESA"_s));
}

/// The pairs that give the row's expense number, its own among them, each
/// commitment with the liquidation the number leaves it; empty when the
/// number is the row's pair alone.
QStringList paresDoNumero(Linha l)
{
    QStringList empenhos = l.texto(u"EMPENHOS_DO_NUMERO"_s).split(u';', Qt::SkipEmptyParts);
    std::sort(empenhos.begin(), empenhos.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    const QString numero = l.texto(u"NUMDESPESA"_s);
    QStringList pares;
    for (const QString &empenho : empenhos)
        pares << parDespesa(empenho, numero.mid(empenho.size()));
    return pares;
}

bool numeroDeOutroPar(Linha l)
{
    return !l.vazio(u"EMPENHOS_DO_NUMERO"_s);
}

/// The check rejecting a row whose number another pair of the exercise gives
/// too, naming the pairs.
VerificacaoLinha numeroRepetido()
{
    VerificacaoLinha v([](Linha l, Modulo) { return numeroDeOutroPar(l); },
                       [](Linha l, Modulo) { return parDespesa(l.texto(u"PKEMP"_s), l.texto(u"NUMSUB"_s)); }, QString(),
                       u"O TCE LÊ O NÚMERO DA DESPESA EXTRA COMO O EMPENHO (PKEMP) SEGUIDO DA LIQUIDAÇÃO: CONFIRA NO "
                       u"MODULO CONTAS OS EMPENHOS E LIQUIDAÇÕES DA DESPESA EXTRA, DOIS PAGAMENTOS NÃO PODEM TER O "
                       u"MESMO NÚMERO"_s);
    v.textoErro = [](Linha l, Modulo) {
        return u"NÚMERO DA DESPESA EXTRA "_s + l.texto(u"NUMDESPESA"_s) + u" DADO A MAIS DE UM EMPENHO E LIQUIDAÇÃO: "_s
               + paresDoNumero(l).join(u"; "_s);
    };
    return v;
}

std::vector<VerificacaoLinha> verificacoesDespesaExtra(const std::shared_ptr<ConsultaTabelaTCE> &tabela)
{
    const VerificacaoLinha::Chave ficha = extra::IdFicha;
    const VerificacaoLinha::Chave balco = extra::IdConta;
    const VerificacaoLinha::Chave despesa = coluna(u"NUMDESPESA"_s);
    return {
        {[](Linha l, Modulo) { return l.vazio(u"BALCO_TCE"_s); }, ficha, u"CODIGO DA CONTA CONTABIL INVALIDO"_s,
         solucaoRelacionamento},
        {[](Linha l, Modulo) { return l.vazio(u"COD_TCE"_s); }, balco, u"CODIGO DA DESPESA EXTRA INVALIDO"_s,
         solucaoRelacionamento},
        {[tabela](Linha l, Modulo) {
             return !l.vazio(u"COD_TCE"_s) && tabela->ArquivoExiste() && tabela->CodigoAusente(l.texto(u"COD_TCE"_s));
         },
         balco, u"CODIGO RELACIONADO DA DESPESA INVALIDO"_s, solucaoRelacionamento},
        {[](Linha l, Modulo) { return l.vazio(u"CODAUDESP"_s); }, coluna(u"FICHA"_s),
         u"ENTIDADE DA FICHA EXTRA ORCAMENTARIA NAO CADASTRADA"_s,
         u"INFORME NA FICHA EXTRA ORÇAMENTÁRIA UMA ENTIDADE CADASTRADA"_s},
        {[](Linha l, Modulo) { return l.vazio(u"CREDOR"_s); }, despesa,
         u"CPF/CNPJ DO CREDOR INVALIDO"_s, u"INFORME NO EMPENHO DA DESPESA EXTRA UM CREDOR COM CPF OU CNPJ"_s},
        {[](Linha l, Modulo) { return l.vazio(u"CONTA_PARTE"_s); },
         [](Linha l, Modulo) {
             return u"PAGAMENTO "_s + l.texto(u"NUMDESPESA"_s) + u" DE "_s
                    + l.data(u"DTLCTO"_s).toString(u"dd/MM/yyyy"_s);
         },
         u"PARTE DO PAGAMENTO SEM CHEQUE NEM CONTA BANCARIA NO DIA"_s,
         u"CONFIRA NO MODULO CONTAS O RATEIO DO PAGAMENTO DA DESPESA EXTRA: CADA PARTE DEVE TER O CHEQUE OU A CONTA BANCÁRIA QUE A PAGOU, E A RETENÇÃO UM CHEQUE DO DIA"_s},
        {[](Linha l, Modulo) { return l.vazio(u"BANCO"_s); }, despesa, u"CONTA BANCARIA INVALIDA"_s,
         u"INFORME NA ORDEM DE PAGAMENTO DA DESPESA EXTRA UM CHEQUE DE CONTA BANCÁRIA CADASTRADA"_s, true},
    };
}

BloqueioArquivo bloqueioDespesaExtra()
{
    return extra::BloqueioSemRelacionamento(
        [](const ValoresExecucao &v) {
            return ConsultaSQL(u" SELECT COUNT(*)  AS TOT  FROM DESDIS B  INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=B.CODLO  WHERE (B.EXTRA='S')    AND (B.EXP_TCE = 'S') "_s)
                .junta(FiltroEmpresa(v, u"B.EMPRESA"_s))
                .texto(u"   AND (B.COD_TCE IS NULL)"_s);
        },
        u"Despesa"_s,
        u"Caso não tenha Relacionado Ainda Será Necessário Relacionar..."_s,
        u"ARQUIVO NAO GERADO: EXISTEM DESPESAS EXTRAS SEM RELACIONAMENTO"_s, solucaoRelacionamento);
}

} // namespace

DescricaoEscritor EscritorDespesaExtra()
{
    DescricaoEscritor d;
    d.caixa = 20;
    d.seq = 10;
    d.tipo = tipoRelacionamento;
    d.bloqueio = bloqueioDespesaExtra();
    auto tabela = std::make_shared<ConsultaTabelaTCE>(tabelas_tce::DespesaExtra);
    d.preparacao = [tabela](Modulo) { tabela->Carrega(); };
    d.consulta = [](Modulo m) { return consultaDespesaExtra(m.Valores); };
    d.ignora = [](Linha l, Modulo) { return l.texto(u"EXP_TCE"_s) != u"S"_s; };
    d.verificacoes = verificacoesDespesaExtra(tabela);
    d.verificacoes.push_back(numeroRepetido());
    d.chave = coluna(u"NUMDESPESA"_s);
    d.solucaoExcesso = u"CORRIJA NO MODULO CONTAS O EMPENHO, A LIQUIDAÇÃO OU O PAGAMENTO DA DESPESA EXTRA"_s;
    // A number two pairs would share is written blank: the record names
    // neither pair's payment as the other's.
    d.campos = extra::CamposLancamento({u"NUMDESPESA"_s, u"DTLCTO"_s, u"VALOR"_s, u"HISTORICO"_s},
                                       [](Linha l, Modulo) { return numeroDeOutroPar(l); });
    return d;
}

DescricaoEscritor EscritorEstornoDespesaExtra()
{
    DescricaoEscritor d;
    d.caixa = 7;
    d.seq = 10;
    d.tipo = tipoRelacionamento;
    // One record per reversal, on the allocation of the extra commitment that
    // points at it; the reversed expense is named by its first payment order.
    // Joining every payment split (and every extra commitment pointing at it)
    // repeated the reversal once per split.
    d.consulta = [](Modulo m) {
        return ConsultaSQL(
                   u" select     C.EMPRESA,     (SELECT MIN(RP.ORDPGSEQ) FROM RATEIO_PAGAMENTO RP WHERE RP.PKEMP = B.PKEMP) AS NUMDESPESA,     B.NEMPG AS NUMESTORNO,     B.DATAE AS DTLCTO,     B.VADEM AS VALLCTO,     B.PRODU AS MOTIVOESTORNO,     E.EXTRA  from despes B  inner JOIN DESDIS C ON C.FICHA = (SELECT FIRST 1 A.FICHA FROM DESPES A WHERE A.PKEMPA = B.PKEMP AND A.TPEM = 'EX' ORDER BY A.PKEMP)  left join EXTRA E on E.EXTRA = C.FICHA_EXTRA and    E.EMPRESA = C.EMPRESA  where (B.DATAE >= "_s)
            .valor(m.Valores.dataInicial())
            .texto(u" AND B.DATAE <=  "_s)
            .valor(m.Valores.dataFinal())
            .texto(u") "_s)
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s));
    };
    const VerificacaoLinha::Chave estorno = coluna(u"NUMESTORNO"_s);
    const QString solucao = u"INFORME NO ESTORNO A DESPESA EXTRA PAGA QUE ELE ESTORNA"_s;
    d.verificacoes = {
        {[](Linha l, Modulo) { return l.vazio(u"NUMDESPESA"_s); }, estorno,
         u"PAGAMENTO DA DESPESA EXTRA ESTORNADA NAO ENCONTRADO"_s, solucao},
        {[](Linha l, Modulo) { return l.vazio(u"EXTRA"_s); }, estorno,
         u"CONTA EXTRA ORCAMENTARIA DA FICHA NAO ENCONTRADA"_s, solucaoRelacionamento},
    };
    d.chave = estorno;
    d.solucaoExcesso = u"CORRIJA NO MODULO CONTAS O ESTORNO DA DESPESA EXTRA"_s;
    d.campos = extra::CamposEstorno({6, FormatoCampo::UnidadeGestora, u"EMPRESA"_s},
                                    {u"NUMDESPESA"_s, u"DTLCTO"_s, u"VALLCTO"_s, u"MOTIVOESTORNO"_s});
    return d;
}

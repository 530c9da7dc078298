#include "sagres_files/writers/EscritoresPagamento.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/CamposDigitos.h"
#include "sagres_files/writers/LinhasRejeitadas.h"

using namespace Qt::Literals::StringLiterals;
using namespace campos;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

QString tipoConta(const QString &coluna)
{
    return u"    CASE "_s + coluna
           + u"      WHEN '111115000' THEN 2      WHEN '111115001' THEN 3      WHEN '111115002' THEN 4      WHEN '111115003' THEN 5      WHEN '111115004' THEN 6      WHEN '111115099' THEN 7      ELSE 1    END AS TIPOCONTA "_s;
}

/// "SELECT 1 ..." of the positive cheques (splits not withheld) of the
/// liquidation and day of the row `alias`.
QString chequesDoDia(const QString &alias)
{
    return u"SELECT 1 FROM RATEIO_PAGAMENTO Q  WHERE Q.PKEMP = "_s + alias + u".PKEMP AND Q.NUMSUB = "_s + alias
           + u".NUMSUB AND Q.DTLAN = "_s + alias + u".DTLAN AND Q.VALOR > 0 AND COALESCE(Q.CHEQN, '') <> 'DESCONTO' "_s;
}

const QString semCheque = u"DESCONTO_SEM_CHEQUE"_s;

// The withheld share ("DESCONTO") of a liquidation and day, counted on the
// record of the day's first positive cheque of that liquidation (lowest
// cheque number, then account) and on no other: a reversal's cheque is not
// a payment and never takes it. A share withheld on a day without such a
// cheque is a record of its own, rejected (REJEICAO), never dropped.
QString valorComDesconto()
{
    return u"   P.VALOR + CASE WHEN P.CHEQN = 'DESCONTO' OR EXISTS ("_s + chequesDoDia(u"P"_s)
           + u"       AND (COALESCE(Q.CHEQN, '') < COALESCE(P.CHEQN, '') OR (COALESCE(Q.CHEQN, '') = COALESCE(P.CHEQN, '') AND Q.CONTA < P.CONTA))) THEN 0 "
             u"     ELSE (SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R  WHERE R.PKEMP = P.PKEMP AND R.NUMSUB = P.NUMSUB AND R.DTLAN = P.DTLAN AND R.CHEQN = 'DESCONTO' AND R.VALOR > 0) END AS VALOR, "
             u"   CASE WHEN P.CHEQN = 'DESCONTO' THEN '"_s
           + semCheque + u"' WHEN P.FICHA_REJEITADA IS NOT NULL THEN '"_s + rejeicao::semIndicacao + u"' END AS "_s
           + rejeicao::coluna + u", P.FICHA_REJEITADA "_s;
}

/// The allocation C of a split whose flag says neither budget nor
/// extra-budget: its payments are kept apart and rejected naming it.
const QString fichaSemIndicacao = rejeicao::FichaSemIndicacao(u"C"_s);

const QString solucaoPagamento = u"CORRIJA NO MODULO CONTAS A ORDEM DE PAGAMENTO E O RATEIO DO PAGAMENTO"_s;

/// The resource source of a payment: "9999" when the link has no court code
/// (the row is then rejected).
CampoRegistro fontePagamento()
{
    return {4, [](Linha l, Modulo) {
                return l.vazio(u"VINCODIGO_TCE"_s) ? u"9999"_s : NumeroTamanhoFixo(l.texto(u"VINCODIGO_TCE"_s), 4);
            }};
}

/// The checks of both payment files: a link without court source, and a
/// budget unit missing from the register.
std::vector<VerificacaoLinha> verificacoesPagamento()
{
    return {{[](Linha l, Modulo) { return SoNumeros(l.texto(u"VINCODIGO_TCE"_s)).trimmed().isEmpty(); },
             ChaveEmpenho,
             u"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s,
             u"INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO SAGRES\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""_s},
            UnidadeInexistente()};
}

/// The payment order of a carried-over split, as its rejected rows name it.
QString idOrdem(Linha l, Modulo)
{
    return u"ORDEM DE PAGAMENTO: "_s + l.texto(u"ORDPG"_s);
}

/// The sequence of a carried-over split's payment order (`coluna`), a key the
/// court reads: an order without it is rejected, never sent as zeros.
CampoRegistro sequenciaOrdem(const QString &coluna)
{
    return Numero(coluna, 7)
        .chamado(u"SEQUÊNCIA DA ORDEM DE PAGAMENTO"_s)
        .exigido(coluna, idOrdem, u"SEQUÊNCIA DA ORDEM DE PAGAMENTO NÃO INFORMADA"_s, solucaoPagamento);
}

/// The fields a payment record and a carried-over payment record share
/// after the liquidation or order sequence.
std::vector<CampoRegistro> camposPagamento(CampoRegistro ano, CampoRegistro empenho, CampoRegistro liquidacao,
                                           CampoRegistro conta, const QString &cheque)
{
    return {UnidadeGestora(),
            std::move(ano),
            UnidadeOrcamentaria(),
            std::move(empenho),
            std::move(liquidacao),
            Data(u"DTLAN"_s),
            Valor(u"VALOR"_s),
            CampoBancario(std::move(conta), u"CONTA"_s),
            CampoBancario({6, [](Linha l, Modulo) { return NumeroTamanhoFixo(l.texto(u"AGENCIA"_s).trimmed(), 6); }},
                          u"AGENCIA"_s),
            CampoBancario({3, [](Linha l, Modulo) { return NumeroTamanhoFixo(l.texto(u"BANCO"_s).trimmed(), 3); }},
                          u"BANCO"_s),
            // A withheld share ("DESCONTO") has no cheque of its own: its
            // row is rejected for that, not for a cheque number too long.
            CampoCheque({6, [cheque](Linha l, Modulo) {
                             const QString numero = l.texto(cheque).trimmed();
                             return numero.isEmpty() || numero == u"DESCONTO"_s ? u"000000"_s
                                                                                 : NumeroTamanhoFixo(numero, 6);
                         }},
                        solucaoPagamento),
            Fixo(u"00000000000"_s),
            Fixo(u"000"_s),
            Fixo(u"000000"_s),
            Fixo(u"0000000000000"_s),
            fontePagamento(),
            {1, FormatoCampo::ComoEsta, u"TIPOCONTA"_s},
            Terminador()};
}

} // namespace

DescricaoEscritor EscritorPagamentos()
{
    DescricaoEscritor d;
    d.caixa = 15;
    d.seq = 17;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoPagamento;
    d.tipo = u"PAGAMENTOS"_s;
    d.consulta = [](Modulo m) {
        // One record per liquidation, day, account and cheque, summed over
        // the account's details (the record does not carry the detail: one
        // per detail wrote the key twice, or once with half the sum).
        // DESCON_DETALHE joins on its own account (the product compared the
        // payment's account with itself); reversals (negative splits) are
        // not payments; a NULL cheque is no discount; a commitment whose
        // source has no court code is rejected rather than left out. A split
        // whose account detail is missing is rejected too (the record's
        // account type comes from the detail): dropped, it took with it the
        // share withheld its cheque carries.
        return ConsultaSQL(u" SELECT P.EMPRESA, T.CODLO AS UNIDADE, P.CODLO, P.NEMPG, P.PKEMP, P.NUMSUB, P.DTLAN, P.BALCO_TCE,    P.CONTA, DESCON.AGENCIA, DESCON.BANCO, G.VINCODIGO_TCE, P.CHEQN, P.SEM_DETALHE, "_s
                           + tipoConta(u"P.BALCO_TCE"_s) + u", "_s + valorComDesconto()
                           + u" FROM (SELECT C.EMPRESA, C.CODLO, B.VINGRUPO, B.VINCODIGO, A.PKEMP, A.NEMPG, A.NUMSUB, A.DTLAN, A.CONTA, A.CHEQN,      MIN(E.BALCO_TCE) AS BALCO_TCE, COUNT(*) - COUNT(E.CONTA) AS SEM_DETALHE, SUM(A.VALOR) AS VALOR,      "_s
                           + fichaSemIndicacao + u" AS FICHA_REJEITADA    FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  INNER JOIN DESDIS C ON C.FICHA = B.FICHA  LEFT JOIN DESCON_DETALHE E ON E.CONTA = A.CONTA and E.CONTAD = A.CONTAD "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u" WHERE "_s))
            .texto(u"   AND (C.EXTRA IS DISTINCT FROM 'S') "_s u"   AND (B.VADEM > 0) "_s u"   AND (A.VALOR > 0) "_s
                   u"   AND (COALESCE(A.CHEQN, '') <> 'DESCONTO' OR NOT EXISTS ("_s + chequesDoDia(u"A"_s) + u")) "_s)
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s))
            .texto(u"   GROUP BY C.EMPRESA, C.CODLO, B.VINGRUPO, B.VINCODIGO, A.PKEMP, A.NEMPG, A.NUMSUB, A.DTLAN, A.CONTA, A.CHEQN, FICHA_REJEITADA) P "_s
                   u" LEFT JOIN DESCON ON DESCON.CONTA = P.CONTA  LEFT JOIN VINCODIGO G ON G.VINGRUPO = P.VINGRUPO AND G.VINCODIGO = P.VINCODIGO  LEFT  JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = P.CODLO "_s);
    };
    d.verificacoes = verificacoesPagamento();
    d.verificacoes.push_back({[](Linha l, Modulo) { return !l.decimal(u"SEM_DETALHE"_s).isZero(); },
                              [](Linha l, Modulo) { return u"CONTA: "_s + l.texto(u"CONTA"_s); },
                              u"DETALHE DA CONTA BANCÁRIA DO PAGAMENTO INEXISTENTE NO CADASTRO DE CONTAS"_s,
                              u"INFORME O DETALHE DA CONTA NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO, OU CORRIJA O RATEIO DO PAGAMENTO"_s});
    d.verificacoes.push_back(rejeicao::Rejeicao(
        semCheque, [](Linha l, Modulo) { return u"DESCONTO: "_s + l.texto(u"NEMPG"_s) + u'/' + l.texto(u"NUMSUB"_s); },
        u"VALOR RETIDO (DESCONTO) SEM CHEQUE DE PAGAMENTO DA LIQUIDAÇÃO NO MESMO DIA"_s,
        u"CONFIRA NO MODULO CONTAS O RATEIO DO PAGAMENTO DESSA LIQUIDAÇÃO: A RETENÇÃO DEVE ACOMPANHAR UM CHEQUE DO DIA"_s));
    d.verificacoes.push_back(rejeicao::DespesaSemIndicacao(u"FICHA_REJEITADA"_s));
    d.campos = camposPagamento(
        Exercicio(), Empenho(), Numero(u"NUMSUB"_s, 7),
        {13, [](Linha l, Modulo) {
             return l.texto(u"BALCO_TCE"_s).left(9) == u"111110100"_s ? u"0000000000000"_s
                                                                       : NumeroTamanhoFixo(l.texto(u"CONTA"_s).trimmed(), 13);
         }},
        u"CHEQN"_s);
    return d;
}

DescricaoEscritor EscritorEstornoPagamento()
{
    DescricaoEscritor d;
    d.caixa = 16;
    d.seq = 17;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoPagamento;
    d.tipo = u"ESTORNO PAGAMENTO"_s;
    d.consulta = [](Modulo m) {
        // The payment order (its text the reversal's) is a left join: a
        // reversal missing it is not left out. The commitment's key decides
        // its date, allocation, entity and unit: the rows are grouped by it,
        // and what it decides is carried as an aggregate.
        return ConsultaSQL(
                   u" SELECT DISTINCT    MAX(C.EMPRESA) AS EMPRESA, MAX(B.DATAE) \"DTEMP\", MAX(T.CODLO) AS UNIDADE, MAX(C.CODLO) AS CODLO, A.NEMPG, A.PKEMP, COALESCE(S.NUMSUBA,A.NUMSUB) NUMSUB, A.DTLAN,    W.PRODU, SUM(A.VALOR*-1) AS \"VALOR\",    MAX("_s
                   + fichaSemIndicacao + u") AS FICHA_REJEITADA, MAX("_s + rejeicao::MotivoSemIndicacao(u"C.EXTRA"_s)
                   + u") AS REJEICAO  FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  INNER JOIN DESDIS C ON C.FICHA = B.FICHA  LEFT JOIN ORDPAG W ON W.ORDPG = A.ORDPG  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = C.CODLO  LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u" WHERE "_s))
            .texto(u"   AND (C.EXTRA IS DISTINCT FROM 'S') "_s u"   AND (A.VALOR < 0) "_s
                   u"   AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) "_s)
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s))
            .texto(u" GROUP BY A.PKEMP, A.NEMPG, COALESCE(S.NUMSUBA,A.NUMSUB), A.DTLAN, W.PRODU"_s);
    };
    d.verificacoes = {UnidadeInexistente(), rejeicao::DespesaSemIndicacao(u"FICHA_REJEITADA"_s)};
    d.campos = {UnidadeGestora(),        Ano(u"DTEMP"_s),          UnidadeOrcamentaria(), Empenho(),
                Numero(u"NUMSUB"_s, 7),  Data(u"DTLAN"_s),         Texto(u"PRODU"_s, 120),  Fixo(u"S"_s),
                ValorSemSinal(u"VALOR"_s), Terminador()};
    return d;
}

namespace {

/// Codes of REJEICAO for a carried-over split whose account, account
/// detail or payment order is missing from the registers.
const QString semConta = u"SEM_CONTA"_s;
const QString semDetalhe = u"SEM_DETALHE"_s;
const QString semOrdem = u"SEM_ORDEM"_s;

/// The splits of the carried-over payments: positive splits of the period
/// paying a carried-over commitment (allocation extra-budget, account
/// "3211...") of the run's entities, with their commitment and unit, joined
/// with their account by `contas` and filtered by `filtro`. The splits are
/// reached through their commitments' index, from the carried-over
/// allocations: the period is tested on "DTLAN + 0", which no index serves,
/// so that every split of the month is not read and joined to find the few
/// carried-over ones.
ConsultaSQL rateiosRestos(Modulo m, const QString &contas, const QString &filtro)
{
    // The unit is looked up in its register by its index (NULL when missing:
    // the row is then rejected), not joined to a DISTINCT of the register,
    // which sorted it again for every split.
    ConsultaSQL c(u"(SELECT A.ID AS RATEIO_ID, A.ORDPG, A.ORDPGSEQ, A.PKEMP, A.NEMPG, A.NUMSUB, A.DTLAN, A.CONTA, A.CONTAD, A.CHEQN, A.VALOR,"
                  u" C.EMPRESA, (SELECT FIRST 1 T.CODLO FROM TABUNIDADE T WHERE T.CODLO = B.CODLO_ANT) AS UNIDADE, B.CODLO_ANT AS CODLO, B.DATAE, V.VINCODIGO_TCE, D.AGENCIA, D.BANCO, D.BALCO, W.BALCO_TCE"
                  u" FROM RATEIO_PAGAMENTO A"
                  u" INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
                  u" INNER JOIN DESDIS C ON C.FICHA = B.FICHA"_s
                  + contas
                  + u" LEFT JOIN VINCODIGO V ON V.VINGRUPO = W.VINGRUPO AND V.VINCODIGO = W.VINCODIGO"
                    u" WHERE (C.EXTRA = 'S') "_s);
    c.junta(FiltroPeriodo(m.Valores, u"A.DTLAN + 0"_s)).junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s));
    return c.texto(u" AND (C.BALCO LIKE '3211%') AND (A.VALOR > 0)"_s + filtro + u") X"_s);
}

/// The first cheque the order of split X paid from the same account on the
/// same day: to the same liquidation, else to the same commitment, else to
/// any (the order may pay commitments this file does not read). Looked up
/// split by split through the order's index, which reads every split of an
/// order number: only for the few splits rejected for a missing register.
const QString chequeDaOrdem =
    u"(SELECT FIRST 1 Q.CHEQN FROM RATEIO_PAGAMENTO Q WHERE Q.ORDPG = X.ORDPG AND Q.ORDPGSEQ = X.ORDPGSEQ"
    u" AND Q.CONTA IS NOT DISTINCT FROM X.CONTA AND Q.DTLAN = X.DTLAN AND Q.VALOR > 0 AND Q.CHEQN <> 'DESCONTO'"
    u" ORDER BY CASE WHEN Q.PKEMP = X.PKEMP AND Q.NUMSUB = X.NUMSUB THEN 0 WHEN Q.PKEMP = X.PKEMP THEN 1 ELSE 2 END, Q.CHEQN)"_s;

/// The same rule for a bank record's withheld share X, in two parts. First
/// the cheque its order paid from the same account on the same day to its
/// own liquidation, else to its commitment, read through the commitment's
/// index alone (a few splits; "+ 0" keeps the order's and the date's indexes
/// out): among the splits whose account detail is registered, the record's
/// own bank splits, first, then among the others.
const QString chequeDoEmpenho =
    u"(SELECT FIRST 1 Q.CHEQN FROM RATEIO_PAGAMENTO Q WHERE Q.PKEMP = X.PKEMP AND Q.ORDPG + 0 = X.ORDPG"
    u" AND Q.ORDPGSEQ = X.ORDPGSEQ AND Q.CONTA IS NOT DISTINCT FROM X.CONTA AND Q.DTLAN + 0 = X.DTLAN AND Q.VALOR > 0"
    u" AND Q.CHEQN <> 'DESCONTO' ORDER BY CASE WHEN EXISTS (SELECT 1 FROM DESCON_DETALHE E WHERE E.CONTA = Q.CONTA"
    u" AND E.CONTAD = Q.CONTAD) THEN 0 ELSE 2 END + CASE WHEN Q.NUMSUB = X.NUMSUB THEN 0 ELSE 1 END, Q.CHEQN)"_s;

/// Then, for a share its commitment paid no cheque beside, the order's
/// lowest cheque of the day from the account (O.CHEQUE), from one pass over
/// the period's positive splits grouped by order, account and day: every
/// split of the period is in its own group, so the join keeps each split
/// of the records once ("+ 0" keeps the order's index out of the join).
/// Named first, these groups are the join's hashed side and the splits run
/// through it in their commitments' order: the withheld shares' lookups
/// above then read a commitment's splits while its pages are still in the
/// cache (led by the groups, they jumped across the whole table).
ConsultaSQL chequesDasOrdens(Modulo m)
{
    return ConsultaSQL(u"(SELECT O.ORDPG, O.ORDPGSEQ, O.CONTA, O.DTLAN,"
                       u" MIN(CASE WHEN O.CHEQN <> 'DESCONTO' THEN O.CHEQN END) AS CHEQUE"
                       u" FROM RATEIO_PAGAMENTO O WHERE O.VALOR > 0"_s)
        .junta(FiltroPeriodo(m.Valores, u"O.DTLAN"_s))
        .texto(u" GROUP BY O.ORDPG, O.ORDPGSEQ, O.CONTA, O.DTLAN) O"_s);
}

/// Split X with its group of the orders' cheques.
const QString juncaoOrdens = u" ON O.ORDPG IS NOT DISTINCT FROM X.ORDPG + 0"
                             u" AND O.ORDPGSEQ IS NOT DISTINCT FROM X.ORDPGSEQ + 0 AND O.CONTA = X.CONTA AND O.DTLAN = X.DTLAN"_s;

/// The cheque a split's record carries: its own, or for a withheld share
/// ("DESCONTO") `daOrdem`, the first its order paid as above; none for a
/// split without order or sequence.
QString chequeDoRateio(const QString &daOrdem)
{
    return u"CASE WHEN X.CHEQN <> 'DESCONTO' OR X.CHEQN IS NULL THEN X.CHEQN"
           u" WHEN X.ORDPG IS NOT NULL AND X.ORDPGSEQ IS NOT NULL THEN "_s
           + daOrdem + u" END"_s;
}

/// The columns of a record up to TIPOCONTA, from split X; `conta` is the
/// account's.
QString colunasRestos(const QString &conta)
{
    return u"X.ORDPG, X.EMPRESA, X.UNIDADE, X.CODLO, X.NEMPG, X.ORDPGSEQ AS ID, X.DTLAN, "_s + conta
           + u" AS CONTA, X.DATAE, X.VINCODIGO_TCE, X.AGENCIA, X.BANCO, "_s + tipoConta(u"X.BALCO_TCE"_s);
}

const QString contaDeCaixa = u"CAST('000000000000' AS VARCHAR(12))"_s;

/// A cash split (its account's kind "3111...") is sent without account.
const QString contaDoRateio = u"CASE WHEN X.BALCO LIKE '3111%' THEN "_s + contaDeCaixa + u" ELSE X.CONTA END"_s;

/// The records of the carried-over payments from one pass over the splits:
/// bank then cash, each kind in its keys' order (CAIXA leads the grouping),
/// the rows the entity's sort below has always received. Every split is
/// read, of a liquidation or not (NUMSUB 0); a link without court source is
/// rejected rather than left out. Only the positive splits are summed: a
/// reversal belongs to the reversal file, and netting one of the same order
/// and day here counted it twice. One record per cheque: an order paying
/// from two accounts, or with two cheques from one, writes each with its
/// own. A cash payment withholds nothing (its shares are left out); a bank
/// payment's withheld share rides on the cheque found as above. The
/// account's kind (BALCO) is never NULL: each split is of one kind.
ConsultaSQL pagamentosRestos(Modulo m)
{
    ConsultaSQL c(u" SELECT ORDPG, EMPRESA, UNIDADE, CODLO, NEMPG, ID, DTLAN, CONTA, DATAE, VINCODIGO_TCE, AGENCIA, BANCO, TIPOCONTA, SUM(VALOR) AS VALOR, CHEQUE"
                  u" FROM (SELECT "_s
                  + colunasRestos(contaDoRateio) + u", X.VALOR, "_s
                  + chequeDoRateio(u"COALESCE("_s + chequeDoEmpenho + u", O.CHEQUE)"_s)
                  + u" AS CHEQUE, CASE WHEN X.BALCO LIKE '3111%' THEN 1 ELSE 0 END AS CAIXA FROM "_s);
    c.junta(chequesDasOrdens(m)).texto(u" INNER JOIN "_s);
    c.junta(rateiosRestos(m,
                          u" INNER JOIN DESCON_DETALHE W ON W.CONTA = A.CONTA AND W.CONTAD = A.CONTAD"
                          u" INNER JOIN DESCON D ON D.CONTA = W.CONTA"_s,
                          u" AND (NOT D.BALCO LIKE '3111%' OR COALESCE(A.CHEQN, '') <> 'DESCONTO')"_s));
    return c.texto(juncaoOrdens
                   + u") GROUP BY CAIXA, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15 HAVING SUM(VALOR) > 0 "_s);
}

/// The carried-over splits whose account is missing from DESCON, or whose
/// detail is missing from DESCON_DETALHE: one record each, rejected naming
/// the split (REJEICAO, RATEIO, CONTA_RATEIO, CONTAD). A missing account is
/// filed with the bank accounts; a missing detail with its account's kind.
/// The detail is tested on the split itself, before its other joins: the
/// rows that have one, nearly all, go no further. The left join on the
/// detail then finds none; it stays only for the columns the splits' shared
/// select reads from it, NULL here.
ConsultaSQL rateiosSemCadastro(Modulo m)
{
    return ConsultaSQL(u" SELECT "_s
                       + colunasRestos(contaDoRateio)
                       + u", X.VALOR, "_s + chequeDoRateio(chequeDaOrdem) + u" AS CHEQUE,"
                         u" CASE WHEN X.BALCO IS NULL THEN '"_s
                       + semConta + u"' ELSE '"_s + semDetalhe
                       + u"' END AS REJEICAO, X.RATEIO_ID AS RATEIO, X.CONTA AS CONTA_RATEIO, X.CONTAD FROM "_s)
        .junta(rateiosRestos(m, u" LEFT JOIN DESCON_DETALHE W ON W.CONTA = A.CONTA AND W.CONTAD = A.CONTAD"
                             u" LEFT JOIN DESCON D ON D.CONTA = A.CONTA"_s,
                             u" AND NOT EXISTS (SELECT 1 FROM DESCON_DETALHE E WHERE E.CONTA = A.CONTA AND E.CONTAD = A.CONTAD)"
                             u" AND (D.BALCO IS NULL OR NOT D.BALCO LIKE '3111%' OR COALESCE(A.CHEQN, '') <> 'DESCONTO')"_s));
}

/// The ID of a carried-over split rejected for a missing register: its
/// commitment, the split (RATEIO) and what is missing, `rotulo` and the
/// column naming it ("CONTA: 12345-6"), with `detalhe`'s column after it.
VerificacaoLinha::Chave idRateio(const QString &rotulo, const QString &coluna, const QString &detalhe = {})
{
    return [rotulo, coluna, detalhe](Linha l, Modulo) {
        QString id = u"EMPENHO: "_s + l.texto(u"NEMPG"_s) + u" RATEIO: "_s + l.texto(u"RATEIO"_s) + u' ' + rotulo
                     + u": "_s + l.texto(coluna).trimmed();
        if (!detalhe.isEmpty())
            id += u" DETALHE: "_s + l.texto(detalhe);
        return id;
    };
}

} // namespace

DescricaoEscritor EscritorPagamentosRestos()
{
    DescricaoEscritor d;
    d.caixa = 24;
    d.seq = 17;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoPagamento;
    d.tipo = u"PAGAMENTOS RESTOS"_s;
    d.consulta = [](Modulo m) {
        // The records in the order the file has always had them (the
        // entity's, as the sort leaves them): the splits rejected for a
        // missing register follow, so that their columns do not change that
        // sort's rows.
        return ConsultaSQL(u" SELECT R.*, CAST(NULL AS VARCHAR(11)) AS REJEICAO, CAST(NULL AS INTEGER) AS RATEIO,"
                           u" CAST(NULL AS VARCHAR(12)) AS CONTA_RATEIO, CAST(NULL AS INTEGER) AS CONTAD"
                           u" FROM (SELECT N.* FROM ("_s)
            .junta(pagamentosRestos(m))
            .texto(u" ) N ORDER BY 2) R UNION ALL"_s)
            .junta(rateiosSemCadastro(m));
    };
    d.verificacoes = verificacoesPagamento();
    d.verificacoes.push_back(rejeicao::Rejeicao(semConta, idRateio(u"CONTA"_s, u"CONTA_RATEIO"_s),
                                                u"CONTA BANCÁRIA DO PAGAMENTO INEXISTENTE NO CADASTRO DE CONTAS"_s,
                                                u"INFORME A CONTA NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO, OU CORRIJA O RATEIO DO PAGAMENTO"_s));
    d.verificacoes.push_back(rejeicao::Rejeicao(semDetalhe, idRateio(u"CONTA"_s, u"CONTA_RATEIO"_s, u"CONTAD"_s),
                                                u"DETALHE DA CONTA BANCÁRIA DO PAGAMENTO INEXISTENTE NO CADASTRO DE CONTAS"_s,
                                                u"INFORME O DETALHE DA CONTA NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO, OU CORRIJA O RATEIO DO PAGAMENTO"_s));
    // A split's commitment is named by its order: the rows are the order's.
    d.campos = camposPagamento(Ano(u"DATAE"_s), ExigeEmpenho(Empenho(), idOrdem), sequenciaOrdem(u"ID"_s),
                               Numero(u"CONTA"_s, 13), u"CHEQUE"_s);
    return d;
}

DescricaoEscritor EscritorEstornoPagamentoRestos()
{
    DescricaoEscritor d;
    d.caixa = 25;
    d.seq = 17;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoPagamento;
    d.tipo = u"ESTORNO PAGAMENTO RESTOS"_s;
    d.consulta = [](Modulo m) {
        // The bank account is not read by the record: a left join, so that a
        // reversal on an account missing from DESCON is written. The order
        // gives the record its sequence and text: a reversal whose order is
        // missing is written with its own split's sequence and rejected
        // naming the order.
        return ConsultaSQL(
                   u" SELECT DISTINCT A.ID, A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA,    A.CHEQN, A.VALOR, A.DTLAN, A.EMPRESA, T.CODLO AS UNIDADE, B.CODLO_ANT AS CODLO, E.BALCO, E.EMPRESA,    CASE WHEN W.ORDPG IS NULL THEN A.ORDPGSEQ ELSE W.ORDPGSEQ END AS ORDPGSEQ,    CASE      WHEN A.NUMSUB = 0 THEN (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP)      ELSE (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP)    END AS NRNOTA, G.VINCODIGO_TCE, W.PRODU,"
                   u"    CASE WHEN W.ORDPG IS NULL THEN '"_s + semOrdem + u"' END AS REJEICAO, A.ID AS RATEIO"
                   u"  FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  LEFT JOIN DESFOR D ON D.CODIF = B.CODIF  INNER JOIN DESDIS C ON C.FICHA = B.FICHA  LEFT JOIN DESCON E ON E.CONTA = A.CONTA  LEFT JOIN ORDPAG W ON W.ORDPG = A.ORDPG  LEFT JOIN VINCODIGO G ON E.VINGRUPO = G.VINGRUPO AND E.VINCODIGO = G.VINCODIGO  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = B.CODLO_ANT "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u"WHERE "_s))
            .texto(u"   AND (A.VALOR < 0) "_s u"   AND (C.BALCO LIKE '3211%') "_s)
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s))
            .texto(u" ORDER BY 5"_s);
    };
    d.verificacoes = {UnidadeInexistente(),
                      rejeicao::Rejeicao(semOrdem, idRateio(u"ORDEM"_s, u"ORDPG"_s),
                                         u"ORDEM DE PAGAMENTO DO ESTORNO INEXISTENTE NO CADASTRO DE ORDENS"_s,
                                         solucaoPagamento)};
    d.campos = {UnidadeGestora(),
                Exercicio(),
                UnidadeOrcamentaria(),
                Empenho(),
                Numero(u"ID"_s, 7),
                sequenciaOrdem(u"ORDPGSEQ"_s),
                Data(u"DTLAN"_s),
                Texto(u"PRODU"_s, 120),
                Fixo(u"S"_s),
                ValorSemSinal(u"VALOR"_s),
                Terminador()};
    return d;
}

#include "sagres_files/writers/EscritoresPagamento.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"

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

// The amount of a payment record: the positive splits of its own
// liquidation, date, account and cheque, plus the shares withheld
// ("DESCONTO") of that liquidation, date and account, counted on its first
// cheque only. Summing the whole period's splits of the commitment gave
// every record of a liquidation the amount of all of them.
const QString valorPagamento =
    u"   (SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R  WHERE R.PKEMP = A.PKEMP AND R.NUMSUB = A.NUMSUB AND R.DTLAN = A.DTLAN AND R.CONTA = A.CONTA AND R.CONTAD = A.CONTAD AND R.VALOR > 0 "
    u"     AND (COALESCE(R.CHEQN, '') = COALESCE(A.CHEQN, '') OR (R.CHEQN = 'DESCONTO' AND COALESCE(A.CHEQN, '') = "
    u"       (SELECT MIN(COALESCE(P.CHEQN, '')) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = A.PKEMP AND P.NUMSUB = A.NUMSUB AND P.DTLAN = A.DTLAN AND P.CONTA = A.CONTA AND P.CONTAD = A.CONTAD AND COALESCE(P.CHEQN, '') <> 'DESCONTO')))) AS VALOR "_s;

/// The fields a payment record and a carried-over payment record share
/// after the liquidation or order sequence.
std::vector<CampoRegistro> camposPagamento(CampoRegistro ano, CampoRegistro liquidacao, CampoRegistro conta,
                                           const QString &cheque, CampoRegistro fonte)
{
    return {UnidadeGestora(),
            std::move(ano),
            Numero(u"UNIDADE"_s, 5),
            Empenho(),
            std::move(liquidacao),
            Data(u"DTLAN"_s),
            Valor(u"VALOR"_s),
            std::move(conta),
            {6, [](Linha l, Modulo) { return NumeroTamanhoFixo(l.texto(u"AGENCIA"_s).trimmed(), 6); }},
            {3, [](Linha l, Modulo) { return NumeroTamanhoFixo(l.texto(u"BANCO"_s).trimmed(), 3); }},
            {6, [cheque](Linha l, Modulo) {
                 const QString numero = l.texto(cheque).trimmed();
                 return numero.isEmpty() ? u"000000"_s : NumeroTamanhoFixo(numero, 6);
             }},
            Fixo(u"00000000000"_s),
            Fixo(u"000"_s),
            Fixo(u"000000"_s),
            Fixo(u"0000000000000"_s),
            std::move(fonte),
            {1, FormatoCampo::ComoEsta, u"TIPOCONTA"_s},
            Terminador()};
}

} // namespace

DescricaoEscritor EscritorPagamentos()
{
    DescricaoEscritor d;
    d.caixa = 15;
    d.seq = 17;
    d.tipo = u"PAGAMENTOS"_s;
    d.consulta = [](Modulo m) {
        // DESCON_DETALHE joins on its own account (the product compared the
        // payment's account with itself, pairing every detail of that number);
        // a NULL cheque is no discount; a commitment whose source has no
        // court code is rejected rather than left out.
        return ConsultaSQL(u" SELECT DISTINCT C.EMPRESA, T.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, E.BALCO_TCE,    A.CONTA, DESCON.AGENCIA, DESCON.BANCO, G.VINCODIGO_TCE, A.CHEQN, "_s
                           + tipoConta(u"E.BALCO_TCE"_s) + u", "_s + valorPagamento
                           + u" FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  INNER JOIN DESDIS C ON C.FICHA = B.FICHA  INNER JOIN DESCON_DETALHE E ON E.CONTA = A.CONTA and E.CONTAD = A.CONTAD  LEFT JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO AND G.VINCODIGO = B.VINCODIGO  INNER JOIN DESCON ON DESCON.CONTA = A.CONTA  LEFT  JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = C.CODLO "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u" WHERE "_s))
            .texto(u"   AND (C.EXTRA = 'N') "_s u"   AND (B.VADEM > 0) "_s u"   AND (COALESCE(A.CHEQN, '') <> 'DESCONTO') "_s)
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s));
    };
    d.ignora = [](Linha l, Modulo) {
        return SoNumeros(FormataDecimal(l.decimal(u"VALOR"_s), 2)).toLongLong() == 0;
    };
    d.verificacoes = {{[](Linha l, Modulo) { return SoNumeros(l.texto(u"VINCODIGO_TCE"_s)).trimmed().isEmpty(); },
                       [](Linha l, Modulo) { return u"EMPENHO: "_s + l.texto(u"NEMPG"_s); },
                       u"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s,
                       u"INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO SAGRES\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""_s}};
    d.campos = camposPagamento(
        Exercicio(), Numero(u"NUMSUB"_s, 7),
        {13, [](Linha l, Modulo) {
             return l.texto(u"BALCO_TCE"_s).left(9) == u"111110100"_s ? u"0000000000000"_s
                                                                       : NumeroTamanhoFixo(l.texto(u"CONTA"_s).trimmed(), 13);
         }},
        u"CHEQN"_s,
        {4, [](Linha l, Modulo) {
             return l.vazio(u"VINCODIGO_TCE"_s) ? u"9999"_s : NumeroTamanhoFixo(l.texto(u"VINCODIGO_TCE"_s), 4);
         }});
    return d;
}

DescricaoEscritor EscritorEstornoPagamento()
{
    DescricaoEscritor d;
    d.caixa = 16;
    d.consulta = [](Modulo m) {
        // The creditor and the account's source are not read: left joins, so
        // that a reversal missing them is not left out.
        return ConsultaSQL(
                   u" SELECT DISTINCT    C.EMPRESA, B.DATAE \"DTEMP\", T.CODLO AS UNIDADE, A.NEMPG, COALESCE(S.NUMSUBA,A.NUMSUB) NUMSUB, A.DTLAN,    W.PRODU, SUM(A.VALOR*-1) AS \"VALOR\"  FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  LEFT JOIN DESFOR D ON D.CODIF = B.CODIF  INNER JOIN DESDIS C ON C.FICHA = B.FICHA  INNER JOIN DESCON E ON E.CONTA = A.CONTA  LEFT JOIN VINCODIGO G ON E.VINGRUPO = G.VINGRUPO AND E.VINCODIGO = G.VINCODIGO  INNER JOIN ORDPAG W ON W.ORDPG = A.ORDPG  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = C.CODLO  LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u" WHERE "_s))
            .texto(u"   AND (C.EXTRA = 'N') "_s u"   AND (A.VALOR < 0) "_s
                   u"   AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) "_s)
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s))
            .texto(u" GROUP BY C.EMPRESA, B.DATAE, T.CODLO, A.NEMPG, COALESCE(S.NUMSUBA,A.NUMSUB), A.DTLAN, W.PRODU"_s);
    };
    d.campos = {UnidadeGestora(),        Ano(u"DTEMP"_s),          Numero(u"UNIDADE"_s, 5), Empenho(),
                Numero(u"NUMSUB"_s, 7),  Data(u"DTLAN"_s),         Texto(u"PRODU"_s, 120),  Fixo(u"S"_s),
                ValorSemSinal(u"VALOR"_s), Terminador()};
    return d;
}

namespace {

/// One branch of the carried-over payments: bank (`caixa` false) or cash.
ConsultaSQL ramoPagamentoRestos(Modulo m, bool caixa)
{
    ConsultaSQL c(u" SELECT A.ORDPG, C.EMPRESA, T.CODLO AS UNIDADE, A.NEMPG, A.ORDPGSEQ AS ID, A.DTLAN, "_s
                  + QString(caixa ? u"CAST('000000000000' AS VARCHAR(12)) AS CONTA"_s : u"A.CONTA"_s)
                  + u", B.DATAE,    V.VINCODIGO_TCE, X.DOC AS NRNOTA, D.AGENCIA, D.BANCO, "_s + tipoConta(u"W.BALCO_TCE"_s)
                  + u", SUM(A.VALOR) AS VALOR  FROM RATEIO_PAGAMENTO A  inner join DESPES B on B.PKEMP = A.PKEMP  INNER JOIN DESSUB X ON X.PKEMP = A.PKEMP AND X.NUMSUB = A.NUMSUB  inner join DESDIS C on C.FICHA = B.FICHA  inner join DESCON_DETALHE W on W.CONTA = A.CONTA AND W.CONTAD = A.CONTAD  inner join DESCON D on D.CONTA = W.CONTA  inner join VINCODIGO V on V.VINGRUPO = W.VINGRUPO and V.VINCODIGO = W.VINCODIGO  LEFT join (SELECT DISTINCT CODLO FROM TABUNIDADE) T on T.CODLO = B.CODLO_ANT  WHERE (C.EXTRA = 'S') "_s);
    c.junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s)).junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s));
    c.texto(u"   AND (C.BALCO LIKE  '3211%') "_s);
    c.texto(caixa ? u"   AND (D.BALCO LIKE  '3111%') "_s u"   AND (COALESCE(A.CHEQN, '') <> 'DESCONTO') "_s
                  : u"   AND (NOT D.BALCO LIKE '3111%') "_s);
    return c.texto(u" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 "_s u" HAVING sum(A.VALOR) > 0 "_s);
}

} // namespace

DescricaoEscritor EscritorPagamentosRestos()
{
    DescricaoEscritor d;
    d.caixa = 24;
    d.consulta = [](Modulo m) {
        // The order's first cheque is read with the row (bound to it by the
        // order number) instead of a second query per row.
        return ConsultaSQL(u" SELECT R.*, (SELECT FIRST 1 Q.CHEQN FROM CHEQORD Q WHERE Q.CHEQN <> 'DESCON' AND Q.ORDPG = R.ORDPG ORDER BY Q.CHEQN) AS CHEQUE FROM ("_s)
            .junta(ramoPagamentoRestos(m, false))
            .texto(u" UNION ALL "_s)
            .junta(ramoPagamentoRestos(m, true))
            .texto(u" ) R ORDER BY 2"_s);
    };
    d.campos = camposPagamento(Ano(u"DATAE"_s), Numero(u"ID"_s, 7), Numero(u"CONTA"_s, 13), u"CHEQUE"_s,
                               Numero(u"VINCODIGO_TCE"_s, 4));
    return d;
}

DescricaoEscritor EscritorEstornoPagamentoRestos()
{
    DescricaoEscritor d;
    d.caixa = 25;
    d.consulta = [](Modulo m) {
        return ConsultaSQL(
                   u" SELECT DISTINCT A.ID, A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA,    A.CHEQN, A.VALOR, A.DTLAN, A.EMPRESA, T.CODLO AS UNIDADE, E.BALCO, E.EMPRESA,    W.ORDPGSEQ,    CASE      WHEN A.NUMSUB = 0 THEN (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP)      ELSE (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP)    END AS NRNOTA, G.VINCODIGO_TCE, W.PRODU  FROM RATEIO_PAGAMENTO A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  LEFT JOIN DESFOR D ON D.CODIF = B.CODIF  INNER JOIN DESDIS C ON C.FICHA = B.FICHA  INNER JOIN DESCON E ON E.CONTA = A.CONTA  INNER JOIN ORDPAG W ON W.ORDPG = A.ORDPG  LEFT JOIN VINCODIGO G ON E.VINGRUPO = G.VINGRUPO AND E.VINCODIGO = G.VINCODIGO  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = B.CODLO_ANT "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u"WHERE "_s))
            .texto(u"   AND (A.VALOR < 0) "_s u"   AND (C.BALCO LIKE '3211%') "_s)
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s))
            .texto(u" ORDER BY 5"_s);
    };
    d.campos = {UnidadeGestora(),
                Exercicio(),
                Numero(u"UNIDADE"_s, 5),
                Empenho(),
                Numero(u"ID"_s, 7),
                {7, [](Linha l, Modulo) { return ZerosEsquerdaCorta(7, NumeroTamanhoFixo(l.texto(u"ORDPGSEQ"_s), 7)); }},
                Data(u"DTLAN"_s),
                Texto(u"PRODU"_s, 120),
                Fixo(u"S"_s),
                ValorSemSinal(u"VALOR"_s),
                Terminador()};
    return d;
}

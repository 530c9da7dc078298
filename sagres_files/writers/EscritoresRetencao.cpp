#include "sagres_files/writers/EscritoresRetencao.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/LinhasRejeitadas.h"

using namespace Qt::Literals::StringLiterals;
using namespace campos;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

/// The retention type of the revenue allocation's court account; the
/// carried-over retentions also look at the revenue code.
QString tipoRetencao(bool porReceita)
{
    return u"    case      when upper(d.balco_tce)  like '218810108' then 1      when upper(d.balco_tce)  like '218810104' then 2      when upper(d.balco_tce)  like '218810102' then 3 "_s
           + QString(porReceita ? u"     when upper(D.CODRE) like '1118.02.3%' then 1      when upper(D.CODRE) like '1113.03.%' then 2 "_s
                                : QString())
           + u"     else 5    end as TIPO_RET "_s;
}

/// The liquidation column, or "1" when the retention has none.
CampoRegistro liquidacaoOuUm(const QString &coluna)
{
    return {7, [coluna](Linha l, Modulo) {
                return NumeroTamanhoFixo(l.vazio(coluna) ? u"1"_s : l.texto(coluna), 7);
            }};
}

/// A retention file's description: its box and TIPO, the retentions' SEQ and
/// the unit check every retention file makes.
DescricaoEscritor retencao(int caixa, const QString &tipo)
{
    DescricaoEscritor d;
    d.caixa = caixa;
    d.seq = 18;
    d.tipo = tipo;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = u"CORRIJA NO MODULO CONTAS O EMPENHO OU A RETENÇÃO (RECEITA) LANÇADA NO SEU PAGAMENTO"_s;
    d.verificacoes = {UnidadeInexistente()};
    return d;
}

const QString semEmpenho = u"SEM_EMPENHO"_s;

/// The entity of a retention: its commitment's allocation's or, when the
/// commitment is missing, its revenue allocation's.
const QString empresaRetencao = u"CASE WHEN B.PKEMP IS NULL THEN D.EMPRESA ELSE C.EMPRESA END"_s;

/// The year's retentions (`estorno` false) or their reversals, summed by
/// commitment, liquidation and type.
ConsultaSQL consultaRetencao(Modulo m, bool estorno)
{
    // A reversal is filed under the liquidation its entry names or, when
    // that one reverses another, under the liquidation it reverses.
    const QString liquidacao =
        estorno ? u"COALESCE(S.NUMSUBA, A.NUMSUB) AS NUMSUBA, A.NLANC AS NUMRETENCAO"_s : u"A.NUMSUB"_s;
    const QString grupo = estorno ? u"NUMSUBA, NUMRETENCAO"_s : u"NUMSUB"_s;
    // The creditor and the revenue nature are not read, so not joined: a
    // retention missing them is never left out. The liquidations (DESSUB)
    // are joined for the reversals alone, which they file. One of an
    // allocation flagged neither budget nor extra-budget is kept apart and
    // rejected naming it.
    // A retention (an entry naming a commitment, PKEMP) whose commitment is
    // missing is a row of its own, one per entry, rejected naming the entry
    // and the key; a commitment without number is named by its key (PKEMP,
    // NULL for the others, which keeps their sums).
    return ConsultaSQL(u" SELECT EMPRESA, UNIDADE, NEMPG, "_s + grupo + u", TIPO_RET, "_s
                       + (estorno ? u"SUM(VAREC)* -1 AS VAREC"_s : u"SUM(VAREC) AS VAREC"_s)
                       + u", CODLO, FICHA_REJEITADA, REJEICAO, PKEMP, RETENCAO"_s
                       + u"  FROM (    SELECT      "_s + empresaRetencao
                       + u" AS EMPRESA, T.CODLO AS UNIDADE, C.CODLO, B.NEMPG, "_s + liquidacao + u", "_s
                       + tipoRetencao(false) + u",      "_s + rejeicao::FichaSemIndicacao(u"C"_s)
                       + u" AS FICHA_REJEITADA, CASE WHEN B.PKEMP IS NULL THEN '"_s + semEmpenho + u"' ELSE "_s
                       + rejeicao::MotivoSemIndicacao(u"C.EXTRA"_s)
                       + u" END AS REJEICAO, CASE WHEN B.NEMPG IS NULL THEN A.PKEMP END AS PKEMP, "_s
                         u"CASE WHEN B.PKEMP IS NULL THEN A.NLANC END AS RETENCAO,"_s
                         u"      A.VAREC    FROM RECEIT A    LEFT JOIN DESPES B ON B.PKEMP = A.PKEMP    LEFT JOIN DESDIS C ON C.FICHA = B.FICHA    INNER JOIN RECDIS D ON D.FICHA = A.FICHA    LEFT  JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = C.CODLO "_s
                         + QString(estorno ? u"   LEFT JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "_s : QString()))
        .junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u"    WHERE "_s))
        .texto(estorno ? u"     AND A.VAREC < 0 "_s : u"     AND A.VAREC > 0 "_s)
        .texto(u"     AND A.PKEMP IS NOT NULL AND (B.PKEMP IS NULL OR C.FICHA IS NOT NULL) "_s)
        .junta(FiltroEmpresa(m.Valores, empresaRetencao))
        .texto(u"     AND (C.EXTRA IS DISTINCT FROM 'S') "_s u" ) "_s u" GROUP BY EMPRESA, UNIDADE, CODLO, NEMPG, "_s + grupo
               + u", TIPO_RET, FICHA_REJEITADA, REJEICAO, PKEMP, RETENCAO "_s u" ORDER by 1, 2, 3, 4, 5"_s);
}

/// The checks of the year's retention files: a retention whose commitment
/// is missing (the record needs its number and unit) names the entry and
/// the key it gives; the unit's check does not repeat it.
std::vector<VerificacaoLinha> verificacoesRetencao()
{
    VerificacaoLinha unidade = UnidadeInexistente();
    unidade.somenteSeAnteriorPassou = true;
    return {rejeicao::Rejeicao(
                semEmpenho,
                [](Linha l, Modulo) {
                    return u"RETENÇÃO: "_s + l.texto(u"RETENCAO"_s) + u", EMPENHO (PKEMP): "_s + l.texto(u"PKEMP"_s);
                },
                u"EMPENHO DA RETENÇÃO INEXISTENTE NO CADASTRO DE EMPENHOS"_s,
                u"CORRIJA NO MODULO CONTAS O EMPENHO DA RETENÇÃO (RECEITA) LANÇADA NO SEU PAGAMENTO"_s),
            std::move(unidade), rejeicao::DespesaSemIndicacao(u"FICHA_REJEITADA"_s)};
}

} // namespace

DescricaoEscritor EscritorRetencao()
{
    DescricaoEscritor d = retencao(17, u"RETENCAO"_s);
    d.consulta = [](Modulo m) { return consultaRetencao(m, false); };
    d.verificacoes = verificacoesRetencao();
    d.campos = {UnidadeGestora(), Exercicio(), UnidadeOrcamentaria(), Empenho(), liquidacaoOuUm(u"NUMSUB"_s),
                ValorSemSinal(u"VAREC"_s), {1, FormatoCampo::ComoEsta, u"TIPO_RET"_s}, Terminador()};
    return d;
}

DescricaoEscritor EscritorEstornoRetencao()
{
    DescricaoEscritor d = retencao(37, u"ESTORNO RETENCAO"_s);
    d.consulta = [](Modulo m) { return consultaRetencao(m, true); };
    d.verificacoes = verificacoesRetencao();
    d.campos = {UnidadeGestora(),
                Exercicio(),
                UnidadeOrcamentaria(),
                Empenho(),
                liquidacaoOuUm(u"NUMSUBA"_s),
                {1, FormatoCampo::ComoEsta, u"TIPO_RET"_s},
                Empenho(u"NUMRETENCAO"_s, u"NÚMERO DA RETENÇÃO"_s),
                ValorSemSinal(u"VAREC"_s),
                Terminador()};
    return d;
}

namespace {

/// One step of the pairing of carried-over retentions with withheld shares:
/// among the rows no earlier step paired, the k-th retention and the k-th
/// share of a group (`grupo`, numbered in `ordem`) make a pair, as far as
/// the smaller side goes. A step by liquidation pairs only rows that name one.
struct EtapaPareamento {
    QString grupo;
    QString ordem;
    bool porLiquidacao;
};

// A share of the retention's own liquidation first, then any of its
// commitment; each the same day first, then in date order. The pair's group
// in the last select follows these keys (NUMSUB in steps 1 and 2, DTLAN in
// steps 1 and 3).
const EtapaPareamento etapasPareamento[] = {
    {u"PKEMP, VALOR, NUMSUB, DTLAN"_s, u"ORDEM, ID"_s, true},
    {u"PKEMP, VALOR, NUMSUB"_s, u"DTLAN, ORDEM, ID"_s, true},
    {u"PKEMP, VALOR, DTLAN"_s, u"ORDEM, ID"_s, false},
    {u"PKEMP, VALOR"_s, u"DTLAN, ORDEM, ID"_s, false},
};

/// The CTEs of step `k` (1-based), reading the rows of `anterior` and
/// leaving them in "E<k>" with ETAPA and PAR set for the rows it pairs.
QString etapaPareamento(int k, const EtapaPareamento &e, const QString &anterior)
{
    const QString n = QString::number(k);
    const QString grupo = u"PARTITION BY ETAPA, "_s + e.grupo;
    const QString pareia = u"ETAPA IS NULL "_s + QString(e.porLiquidacao ? u"AND NUMSUB IS NOT NULL "_s : QString())
                           + u"AND N <= CASE LADO WHEN 0 THEN COTAS ELSE TOTAL - COTAS END"_s;
    return u" N"_s + n + u" AS (SELECT X.*, ROW_NUMBER() OVER ("_s + grupo + u", LADO ORDER BY "_s + e.ordem
           + u") AS N, SUM(LADO) OVER ("_s + grupo + u") AS COTAS, COUNT(*) OVER ("_s + grupo + u") AS TOTAL FROM "_s
           + anterior + u" X), "_s u" E"_s + n
           + u" AS (SELECT LADO, PKEMP, NUMSUB, VALOR, DTLAN, ORDEM, ID, ORDPGSEQ, CASE WHEN "_s + pareia + u" THEN "_s + n
           + u" ELSE ETAPA END AS ETAPA, CASE WHEN "_s + pareia + u" THEN N ELSE PAR END AS PAR FROM N"_s + n + u"), "_s;
}

/// The carried-over retentions, each with the sequence of the payment order
/// whose withheld share ("DESCONTO" split of the same commitment and amount
/// in the period) it is, NULL when no share is left for it. Each share
/// serves one retention, paired in the steps above. Retentions (LADO 0) and
/// shares (LADO 1) run in one stream numbered by window functions, so a
/// month of many stays one pass; a pair's share gives its sequence to the
/// retention. A retention whose revenue code has no nature is kept: the
/// nature is a left join and the type reads the allocation's own code.
ConsultaSQL consultaRetencaoRestos(Modulo m)
{
    // A retention's record: its columns, read from its entry A and the joins.
    const QString registro =
        u"A.FICHA, C.EMPRESA, T.CODLO AS UNIDADE, B.CODLO_ANT AS CODLO, B.NEMPG, A.PKEMP, B.DATAE, A.NLANC, A.VAREC AS VAREC, E.NOMRE, "_s
        + tipoRetencao(true);
    const QString juncoes =
        u"  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  LEFT JOIN DESDIS C ON C.FICHA = B.FICHA  LEFT JOIN RECDIS D ON D.FICHA = A.FICHA  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = B.CODLO_ANT  LEFT JOIN RECTAB E ON E.CODRE = D.CODRE "_s;
    ConsultaSQL c(u" WITH RETENCOES AS (SELECT "_s + registro + u", A.NUMSUB, A.DTLAN FROM RECEIT A"_s + juncoes);
    c.junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u" WHERE "_s)).junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s));
    c.texto(u"   AND (C.BALCO LIKE  '3211%') AND A.VAREC > 0), "_s
            u" LADOS AS (SELECT 0 AS LADO, PKEMP, NUMSUB, VAREC AS VALOR, DTLAN, NLANC AS ORDEM, NLANC AS ID, CAST(NULL AS INTEGER) AS ORDPGSEQ, CAST(NULL AS INTEGER) AS ETAPA, CAST(NULL AS BIGINT) AS PAR FROM RETENCOES "_s
            // Only a share of the commitment and amount of a retention of the
            // period can pair (every step's group holds both): the others are
            // kept out of the numbering. The shares are read through their
            // commitment's index; the period is tested on "DTLAN + 0", which
            // no index serves, so that the month's dates are not read again
            // for each commitment.
            u"   UNION ALL SELECT 1, R.PKEMP, R.NUMSUB, R.VALOR, R.DTLAN, R.ORDPGSEQ, R.ID, R.ORDPGSEQ, NULL, NULL"
            u" FROM (SELECT DISTINCT PKEMP, VAREC FROM RETENCOES) K"
            u" INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = K.PKEMP AND R.VALOR = K.VAREC"
            u" WHERE R.CHEQN = 'DESCONTO' "_s);
    c.junta(FiltroPeriodo(m.Valores, u"R.DTLAN + 0"_s)).texto(u"), "_s);
    QString anterior = u"LADOS"_s;
    int k = 0;
    for (const EtapaPareamento &e : etapasPareamento) {
        c.texto(etapaPareamento(++k, e, anterior));
        anterior = u"E"_s + QString::number(k);
    }
    // A retention no step paired finds no share in its (ETAPA NULL) group:
    // the last step leaves none of its commitment and amount unpaired. Each
    // retention's record is read again by its entry's key, in the pairs'
    // order: the month's entries are not read a third time.
    return c.texto(u" CASADOS AS (SELECT ID, LADO, MAX(ORDPGSEQ) OVER (PARTITION BY ETAPA, PKEMP, VALOR, CASE WHEN ETAPA <= 2 THEN NUMSUB END, CASE WHEN ETAPA IN (1, 3) THEN DTLAN END, PAR) AS ORDPGSEQ FROM "_s
                   + anterior + u") SELECT "_s + registro
                   + u", P.ORDPGSEQ AS ID FROM CASADOS P INNER JOIN RECEIT A ON A.NLANC = P.ID"_s + juncoes
                   + u" WHERE P.LADO = 0"_s);
}

} // namespace

DescricaoEscritor EscritorRetencaoRestos()
{
    DescricaoEscritor d = retencao(26, u"RETENCAO RESTOS"_s);
    d.consulta = consultaRetencaoRestos;
    d.campos = {UnidadeGestora(), Ano(u"DATAE"_s), UnidadeOrcamentaria(), Empenho(), Numero(u"ID"_s, 7),
                ValorSemSinal(u"VAREC"_s), {1, FormatoCampo::ComoEsta, u"TIPO_RET"_s}, Terminador()};
    return d;
}

namespace {

/// "1", "2", "4" or "5" from the first seven characters of the revenue code.
QString tipoCodigoReceita(const QString &codre)
{
    const QString inicio = codre.left(7);
    if (inicio == u"1113.05"_s)
        return u"1"_s;
    if (inicio == u"1112.04"_s)
        return u"2"_s;
    return inicio == u"1210.29"_s ? u"4"_s : u"5"_s;
}

} // namespace

DescricaoEscritor EscritorEstornoRetencaoRestos()
{
    DescricaoEscritor d = retencao(38, u"ESTORNO RETENCAO RESTOS"_s);
    d.consulta = [](Modulo m) {
        // The revenue code is the reversal entry's own (the product took the
        // first entry of the commitment, whatever its revenue); the entry
        // number and its date feed the record's last fields.
        return ConsultaSQL(u" SELECT C.EMPRESA, T.CODLO AS UNIDADE, B.CODLO_ANT AS CODLO, B.NEMPG, A.PKEMP, B.DATAE,    B.HISTO AS HISTORICO, A.NLANC, A.DTLAN AS DTESTORNO, D.CODRE, "_s
                           + tipoRetencao(false)
                           + u",    SUM(A.VAREC) AS VAREC  FROM RECEIT A  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP  LEFT JOIN DESDIS C ON C.FICHA = B.FICHA  LEFT JOIN RECDIS D ON D.FICHA = A.FICHA  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = B.CODLO_ANT "_s)
            .junta(FiltroPeriodo(m.Valores, u"A.DTLAN"_s, u" WHERE "_s))
            .junta(FiltroEmpresa(m.Valores, u"C.EMPRESA"_s))
            .texto(u"   AND (C.BALCO LIKE  '3211%') "_s
                   u" GROUP BY C.EMPRESA, T.CODLO, B.CODLO_ANT, B.NEMPG, A.PKEMP, B.DATAE, A.NLANC, A.DTLAN, D.CODRE, B.HISTO, D.BALCO_TCE"_s
                   u" HAVING SUM(A.VAREC) < 0"_s);
    };
    d.campos = {UnidadeGestora(),
                Ano(u"DATAE"_s),
                UnidadeOrcamentaria(),
                Empenho(),
                Numero(u"TIPO_RET"_s, 7),
                {1, [](Linha l, Modulo) { return tipoCodigoReceita(l.texto(u"CODRE"_s)); }},
                Empenho(u"NLANC"_s, u"NÚMERO DA RETENÇÃO"_s),
                {8, [](Linha l, Modulo) { return ZerosEsquerdaCorta(8, DataDDMMAAAA(l.data(u"DTESTORNO"_s))); }},
                CampoRegistro(120, [](Linha l, Modulo) { return EspacosEsquerda(120, LimpaTexto(l.texto(u"HISTORICO"_s))); })
                    .cortado(),
                ValorSemSinal(u"VAREC"_s),
                Terminador()};
    return d;
}

/*
 * Builds the bound queries annex VIII reads. They cover the decrees of a period and the main
 * entity's type, and for one decree its movements, the allocations it increases and cancels, and
 * its totals by kind of cover. Dates, decree numbers and allocations go in through valor rather
 * than as SQL text. The shared descriptive select serves both allocation lists, which differ only
 * in the sign of DESALD.VALOR, in Anuladas' cover filter and in the order of their rows.
 */
#include "reports/annexes/ConsultasDecretos.h"

using namespace Qt::Literals::StringLiterals;

namespace ConsultasDecretos {

namespace {

// The descriptive columns and joins of the increased and cancelled allocations.
const QString descricaoDotacoes =
    u"select DESDIS.foninduso, DESDIS.fongrupo, DESDIS.foncodigo, DESALD.FICHA, DESDIS.vingrupo AS vingrupo, "
    "DESDIS.vincodigo AS VINCODIGO, FONINDUSO.descricao AS fonindusoDESCR, FONGRUPO.fongrupodesc AS FONGRUPODESCR, "
    "FONCODIGO.foncodigodesc AS FONCODIGODESCR, vingrupo.vingruponome AS VINGRUPODESCR, VINCODIGO.vincodigonome AS "
    "vincodigoDescr, DESDIS.PODER, TABPODER.NOME AS PODER_NOME, DESDIS.ORGAO, TABORGAO.NOME AS ORGAO_NOME, "
    "DESDIS.UNIDADE, TABUNIDADE.NOME AS UNIDADE_NOME, DESDIS.PROGRAMA, TABPROJATIV.NOME AS PROGRAMA_NOME, "
    "DESDIS.CFPRO, DESDIS.CATEC, TABCATEC.NOME, DESALD.VALOR FROM DESALD LEFT JOIN DESDIS ON "
    "DESDIS.FICHA=DESALD.FICHA LEFT JOIN TABCATEC ON TABCATEC.CATEC=DESDIS.CATEC LEFT JOIN TABPODER ON "
    "TABPODER.PODER=DESDIS.PODER LEFT JOIN TABORGAO ON TABORGAO.ORGAO=DESDIS.ORGAO AND "
    "TABORGAO.PODER=DESDIS.PODER LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO LEFT JOIN TABPROGRAMA ON "
    "TABPROGRAMA.PROGRAMA=DESDIS.PROGRAMA LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV=DESDIS.PROJATIV LEFT JOIN "
    "FONINDUSO ON FONINDUSO.foninduso = DESDIS.foninduso LEFT JOIN FONGRUPO ON FONGRUPO.fongrupo = DESDIS.fongrupo "
    "LEFT JOIN FONCODIGO ON FONCODIGO.foncodigo = DESDIS.foncodigo LEFT JOIN VINGRUPO ON VINGRUPO.vingrupo = "
    "DESDIS.vingrupo LEFT JOIN VINCODIGO ON VINCODIGO.vingrupo = DESDIS.vingrupo AND VINCODIGO.vincodigo = "
    "DESDIS.vincodigo "_s;

} // namespace

// DISTINCT returns a decree once when several CADDECRETO rows share its number, date and law. Both
// ends of the date range are inclusive.
ConsultaSQL Decretos(const QDate &inicio, const QDate &fim)
{
    ConsultaSQL c(u"SELECT DISTINCT DECRETO AS NUMDEC, DTLAN, LEI FROM CADDECRETO WHERE (DTLAN >= "_s);
    c.valor(fb::Value(inicio)).texto(u" AND DTLAN <= "_s).valor(fb::Value(fim));
    return c.texto(u") ORDER BY DECRETO"_s);
}

ConsultaSQL TipoEntidade()
{
    // No value is bound here. The entity is the one CADCLI names, and the "=" on the subquery
    // expects CADCLI to hold a single row.
    return ConsultaSQL(u"SELECT TABEMPRESA.TIPO FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT CADCLI.EMPRESA "
                       "FROM CADCLI)"_s);
}

// Every movement of the decree, also on an allocation whose nature, project
// or action is missing from its register: the act's total counts them all.
ConsultaSQL Movimentos(const QString &decreto)
{
    // SaldoDataComReserva and SALDODATA are constant zeros, cast to float so the columns have a
    // numeric type. Unlike descricaoDotacoes, the nature is matched on its five parts (categoria,
    // grupo, modalidade, elemento, desdobro) rather than on CATEC.
    ConsultaSQL c(u"SELECT cast(0 as float) as SaldoDataComReserva, DESDIS.EMPRESA, DESALD.EXCECAO, "
                  "DESALD.EXCECAO_JUST, DESDIS.foninduso, DESDIS.fongrupo, DESDIS.foncodigo, DESALD.DECRETO, "
                  "DESALD.FICHA, DESALD.VALOR, DESALD.IE, DESALD.NLANC, DESDIS.CATEC, TABCATEC.NOME, DESDIS.DOTAC, "
                  "DESDIS.SATUA, DESDIS.CFPRO, TABPROJATIV.NOME AS PROJATIV, TABACAO.NOME AS "
                  "ACAO,DESDIS.ESPECIAL,DESDIS.CREDITO, CAST(0 AS FLOAT) AS SALDODATA FROM DESALD INNER JOIN DESDIS "
                  "ON DESDIS.FICHA=DESALD.FICHA LEFT JOIN TABCATEC ON TABCATEC.CATEGORIA=DESDIS.CATEGORIA AND "
                  "TABCATEC.GRUPO=DESDIS.GRUPO AND TABCATEC.MODALIDADE=DESDIS.MODALIDADE AND "
                  "TABCATEC.ELEMENTO=DESDIS.ELEMENTO AND TABCATEC.DESDOBRO=DESDIS.DESDOBRO LEFT JOIN TABPROJATIV ON "
                  "TABPROJATIV.PROJATIV=DESDIS.PROJATIV LEFT JOIN TABACAO ON TABACAO.PROJATIV=DESDIS.PROJATIV AND "
                  "TABACAO.ACAO=DESDIS.ACAO WHERE DECRETO = "_s);
    // The rows come back in entry order (NLANC).
    return c.valor(fb::Value(decreto)).texto(u" ORDER BY NLANC"_s);
}

ConsultaSQL Dotacao(const fb::Value &ficha)
{
    // The allocation key is bound exactly as the caller passes it.
    return ConsultaSQL(u"select dotac,ESPECIAL,CREDITO from desdis where ficha="_s).valor(ficha);
}

ConsultaSQL Suplementadas(const QString &decreto)
{
    // Only positive movements are listed. A zero-valued movement appears neither here nor in
    // Anuladas.
    ConsultaSQL c(descricaoDotacoes + u"WHERE DESALD.VALOR>0 AND DESALD.DECRETO= "_s);
    return c.valor(fb::Value(decreto))
        .texto(u" ORDER BY DESDIS.PODER,DESDIS.ORGAO,DESDIS.UNIDADE,DESDIS.PROGRAMA,DESALD.FICHA,DESDIS.CFPRO,"
               "DESDIS.CATEC,DESALD.VALOR"_s);
}

ConsultaSQL Anuladas(const QString &decreto)
{
    ConsultaSQL c(descricaoDotacoes + u"WHERE DESALD.VALOR<0 AND DESALD.DECRETO="_s);
    // Only negative movements of cover kind 1 or 3 are listed; negative movements of any other
    // kind stay out. FICHA sorts before PROGRAMA here, unlike in Suplementadas.
    return c.valor(fb::Value(decreto))
        .texto(u" AND (DESALD.IE=1 OR DESALD.IE=3) ORDER BY DESDIS.PODER,DESDIS.ORGAO,DESDIS.UNIDADE,DESALD.FICHA, "
               "DESDIS.PROGRAMA,DESDIS.CFPRO,DESDIS.CATEC,DESALD.VALOR"_s);
}

// A movement without a kind of cover is a cover line of its own, not left out.
ConsultaSQL Coberturas(const QString &decreto)
{
    // Increases and cancellations of one kind are summed together, so a kind's total is their net.
    // For example, +500 and -200 under ie 2 give 300.
    ConsultaSQL c(u"select ie, Cast(sum(VALOR) as double precision) as Total from DESALD WHERE DECRETO="_s);
    return c.valor(fb::Value(decreto)).texto(u" and ie IS DISTINCT FROM 1 group by ie"_s);
}

} // namespace ConsultasDecretos

#include "reports/annexes/ConsultasAnexos.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The cancelled, liquidated, paid and still-to-pay amounts of a commitment up
// to the end of the month, shared by annexes I, II and III. Each "?" is that
// day, so that a carried-over commitment's movements of earlier years count
// by their whole date, not by their month alone. The dates are compared as
// values ("+ 0"): through their indexes the engine would read every earlier
// row's entry once per commitment.
const QString valoresEmpenho =
    u"(SELECT COALESCE(SUM(Z.VADEM),0) * -1 FROM DESPES Z WHERE Z.PKEMPA = A.PKEMP AND Z.VADEM < 0 AND "
    "Z.DATAE + 0 <= ?) AS ANULADO, "
    "CAST(((SELECT COALESCE(SUM(Z.VADEM),0) FROM VIEWLIQ Z INNER JOIN DESPES Y ON Y.PKEMP = Z.PKEMP WHERE "
    "(Y.PKEMP = A.PKEMP) AND (Z.DATAE + 0 <= ?))+ (SELECT COALESCE(SUM(Z.VADEM),0) FROM VIEWLIQ Z "
    "INNER JOIN DESPES Y ON Y.PKEMP = Z.PKEMP WHERE (Y.PKEMPA = A.PKEMP) AND Z.DATAE + 0 <= ?)) AS "
    "NUMERIC(18,2)) AS LIQUIDADO, "
    "CAST(((SELECT COALESCE(SUM(Z.VALOR),0) FROM RATEIO_PAGAMENTO Z INNER JOIN DESPES Y ON Y.PKEMP = Z.PKEMP WHERE "
    "(Y.PKEMP = A.PKEMP) AND Z.DTLAN + 0 <= ?) + (SELECT COALESCE(SUM(Z.VALOR),0) FROM "
    "RATEIO_PAGAMENTO Z INNER JOIN DESPES Y ON Y.PKEMP = Z.PKEMP WHERE (Y.PKEMPA = A.PKEMP) AND "
    "Z.DTLAN + 0 <= ?)) AS NUMERIC(18,2)) AS PAGO, "
    "CAST(((COALESCE(A.VADEM,0) + (SELECT COALESCE(SUM(Z.VADEM),0) FROM DESPES Z WHERE Z.PKEMPA = A.PKEMP AND "
    "Z.REFORCO ='S' AND Z.DATAE + 0 <= ?)) - (SELECT COALESCE(SUM(Z.VADEM),0) * -1 FROM DESPES Z "
    "WHERE Z.PKEMPA = A.PKEMP AND Z.VADEM < 0 AND Z.DATAE + 0 <= ?)) - ((SELECT "
    "COALESCE(SUM(Z.VALOR),0) FROM RATEIO_PAGAMENTO Z INNER JOIN DESPES Y ON Y.PKEMP = Z.PKEMP WHERE (Y.PKEMP = "
    "A.PKEMP) AND Z.DTLAN + 0 <= ?) + (SELECT COALESCE(SUM(Z.VALOR),0) FROM RATEIO_PAGAMENTO Z "
    "INNER JOIN DESPES Y ON Y.PKEMP = Z.PKEMP WHERE (Y.PKEMPA = A.PKEMP) AND Z.DTLAN + 0 <= ?)) AS "
    "NUMERIC(18,2)) AS APAGAR "_s;

ConsultaSQL ateFimDoMes(const QString &texto, const ParametrosAnexo &p)
{
    ConsultaSQL consulta;
    const QStringList partes = texto.split(u'?');
    for (qsizetype i = 0; i < partes.size(); ++i) {
        consulta.texto(partes[i]);
        if (i + 1 < partes.size())
            consulta.valor(fb::Value(p.fimDoMes()));
    }
    return consulta;
}

// The commitments an annex lists by their whole date: those of the exercise
// up to the month's end, or (`desdeExercicio` false) every one up to it. As
// values too: the range spans most of the table, and joined to the
// allocations its index would be read once per allocation.
ConsultaSQL emitidos(const QString &coluna, const ParametrosAnexo &p, bool desdeExercicio = true)
{
    const QString valor = coluna + u" + 0"_s;
    ConsultaSQL c(u"WHERE ("_s + valor);
    if (desdeExercicio)
        c.texto(u" >= "_s).valor(fb::Value(p.inicioExercicio())).texto(u" AND "_s + valor);
    return c.texto(u" <= "_s).valor(fb::Value(p.fimDoMes())).texto(u") "_s);
}

// The link filter, only for the codes typed: a blank group adds nothing, so
// commitments without a link stay listed.
ConsultaSQL filtroVinculo(const ParametrosAnexo &p)
{
    ConsultaSQL filtro;
    if (p.vinGrupo.trimmed().isEmpty())
        return filtro;
    filtro.texto(u" AND (A.VINGRUPO LIKE "_s).valor(p.vinGrupo.trimmed() + u'%').texto(u") "_s);
    if (!p.vinCodigo.trimmed().isEmpty())
        filtro.texto(u" AND (A.VINCODIGO LIKE "_s).valor(p.vinCodigo.trimmed() + u'%').texto(u") "_s);
    return filtro;
}

ConsultaSQL filtroEntidade(const ParametrosAnexo &p, const QString &coluna)
{
    ConsultaSQL filtro;
    if (!p.consolidado())
        filtro.texto(u" AND ("_s + coluna + u" = "_s).valor(fb::Value(p.empresa)).texto(u") "_s);
    return filtro;
}

// A creditor, unit or project missing from its register leaves its name
// blank; the commitment and its money stay listed.
const QString juncoesEmpenho =
    u" INNER JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR C ON C.CODIF = A.CODIF LEFT JOIN TABUNIDADE D "
    "ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE LEFT JOIN TABPROJATIV E ON E.PROJATIV = "
    "B.PROJATIV "_s;
const QString ordemEmpenho =
    u"ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV, COALESCE(A.CATEC_ANT, A.CATEC), A.DATAE, A.NEMPG"_s;

ConsultaSQL empenhos(const ParametrosAnexo &p)
{
    ConsultaSQL c(u"SELECT A.PKEMP, A.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, COALESCE(A.CODLO_ANT, "
                  "B.CODLO) AS CODLO, D.NOME AS NOME_UNIDADE, COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, B.PROJATIV, "
                  "E.NOME AS NOME_PROJETO, C.NOME AS FORNECEDOR, COALESCE(A.VADEM,0) AS EMPENHADO, "_s);
    c.junta(ateFimDoMes(valoresEmpenho, p)).texto(u"FROM DESPES A"_s + juncoesEmpenho);
    // The budget commitments: the extra-budget allocations, which have no
    // project, were only ever left out by the join on it.
    c.junta(emitidos(u"A.DATAE"_s, p)).texto(u"AND (A.VADEM > 0) AND (B.EXTRA IS DISTINCT FROM 'S') "_s);
    return c.junta(filtroVinculo(p)).junta(filtroEntidade(p, u"B.EMPRESA"_s)).texto(ordemEmpenho);
}

// Annexes II and III: the commitments still to pay at the period's end;
// annex II those of the exercise, annex III (which also lists the carried-over
// allocations) those of every year.
ConsultaSQL restos(const ParametrosAnexo &p, const QString &colunas, const QString &extra, const QString &ordem,
                   bool doExercicio)
{
    ConsultaSQL c(colunas);
    c.junta(ateFimDoMes(valoresEmpenho, p)).texto(u"FROM CALCULA_APAGAR("_s).valor(fb::Value(p.dtFim));
    c.texto(u") R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP"_s + juncoesEmpenho);
    c.junta(emitidos(u"A.DATAE"_s, p, doExercicio)).texto(u"AND (A.VADEM > 0) "_s);
    c.texto(extra).junta(filtroVinculo(p)).junta(filtroEntidade(p, u"B.EMPRESA"_s));
    return c.texto(ordem);
}

// One row per asset, dated by its first acquisition in the period: the value
// is the asset's whole value, so an asset acquired in two steps is not
// printed, and summed, twice. An asset missing from the register keeps its
// row with its description blank.
ConsultaSQL bens(const ParametrosAnexo &p)
{
    ConsultaSQL c(u"SELECT CASE SUBSTRING(P.BALCO_PAT FROM 1 FOR 4) WHEN '3312' THEN 'BENS IMÓVEIS' ELSE "
                  "'BENS MÓVEIS' END AS TIPO, MIN(M.DATA_MOV) AS DATA_MOV, P.BALCO_PAT, M.CODIGO_PAT_MOV, "
                  "P.DISCR_PAT, P.CHAPA_PAT, COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM WHERE "
                  "((PT_MOVBEM.DATA_MOV <= "_s);
    c.valor(fb::Value(p.dtFim)).texto(u") AND (PT_MOVBEM.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV))),0) AS VALOR FROM "
                                      "PT_MOVBEM M LEFT JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV LEFT JOIN "
                                      "PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT LEFT JOIN PT_CADPATD SD ON "
                                      "SD.CODIGO_DES = SP.CODIGO_DES_SET WHERE (M.TIPO_MOV = 'A') AND ((M.DATA_MOV >= "_s);
    c.valor(fb::Value(p.dtIni)).texto(u") AND (M.DATA_MOV <= "_s).valor(fb::Value(p.dtFim));
    c.texto(u")) AND (NOT EXISTS (SELECT B.CODIGO_PAT_MOV FROM PT_MOVBEM B WHERE (B.CODIGO_PAT_MOV = "
            "M.CODIGO_PAT_MOV) AND (B.TIPO_MOV = 'B') AND ((B.DATA_MOV >= "_s);
    c.valor(fb::Value(p.dtIni)).texto(u") AND (B.DATA_MOV <= "_s).valor(fb::Value(p.dtFim)).texto(u")))) "_s);
    c.junta(filtroEntidade(p, u"SD.EMPRESA_DES"_s));
    return c.texto(u"GROUP BY 1, 3, 4, 5, 6, 7 ORDER BY 1 , 2"_s);
}

// The exercise's expenditure up to the month's end; an allocation without
// the extra-budget mark is a budget one, as in the court's files.
ConsultaSQL detalhamentoDespesa(const ParametrosAnexo &p)
{
    ConsultaSQL c(u"SELECT DD.FICHA, DD.PODER, PD.NOME NPODER, DD.CODLO, TU.NOME LOCAL, DD.CFPRO, TP.NOME, TP.PROJATIV, "
                  "DP.CATEC, CT.NOME CATEGORIA, TP.TIPO, SUM(DP.VADEM) VADEM FROM DESPES DP INNER JOIN DESDIS DD ON "
                  "DP.FICHA = DD.FICHA LEFT JOIN TABUNIDADE TU ON TU.PODER = DD.PODER AND TU.ORGAO = DD.ORGAO AND "
                  "TU.UNIDADE = DD.UNIDADE LEFT JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV LEFT JOIN TABCATEC "
                  "CT ON CT.CATEC = DP.CATEC LEFT JOIN TABPODER PD ON PD.PODER = DD.PODER "_s);
    c.junta(emitidos(u"DP.DATAE"_s, p)).texto(u"AND (DD.EXTRA IS DISTINCT FROM 'S') "_s);
    c.junta(filtroEntidade(p, u"DD.EMPRESA"_s));
    return c.texto(u"GROUP BY DD.FICHA, DD.PODER, PD.NOME, DD.CODLO, TU.NOME, DD.CFPRO, TP.NOME, TP.PROJATIV, DP.CATEC, "
                   "CT.NOME, TP.TIPO ORDER BY DD.PODER, DD.CODLO, DD.CFPRO, DP.CATEC, DD.FICHA"_s);
}

// Annexes VI and VII: the extra-budget ledger of the period, every line of
// it also when its entity is missing from the register (its name blank).
ConsultaSQL razaoExtra(const ParametrosAnexo &p, const QString &colunas, const QString &fim)
{
    ConsultaSQL c(colunas);
    c.texto(u" FROM RAZAO_EXTRA('%','%',"_s).valor(fb::Value(p.dtIni)).texto(u","_s).valor(fb::Value(p.dtFim));
    c.texto(u") A LEFT JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA WHERE (NOT A.EXTRA IS NULL) "_s);
    return c.junta(filtroEntidade(p, u"A.EMPRESA"_s)).texto(fim);
}

} // namespace

bool precisaMes(Anexo anexo)
{
    return anexo == Anexo::I || anexo == Anexo::II || anexo == Anexo::III || anexo == Anexo::V;
}

ConsultaSQL ConsultaAnexo(Anexo anexo, const ParametrosAnexo &p)
{
    switch (anexo) {
    case Anexo::I:
        return empenhos(p);
    case Anexo::II:
        return restos(p,
                      u"SELECT R.PKEMP, R.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, COALESCE(A.CATEC_ANT, "
                      "A.CATEC) AS CATEC, C.NOME AS FORNECEDOR, A.proclic AS LICITACAO, COALESCE(R.VADEM,0) AS "
                      "EMPENHADO, "_s,
                      u" AND (B.EXTRA IS DISTINCT FROM 'S')"_s, ordemEmpenho, true);
    case Anexo::III:
        return restos(p,
                      u"SELECT R.PKEMP, C.NOME AS FORNECEDOR, R.NEMPG, A.DATAE, COALESCE(R.VADEM,0) AS EMPENHADO, "_s,
                      u" AND ((B.EXTRA IS DISTINCT FROM 'S') OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%'))"_s,
                      u"ORDER BY C.NOME"_s, false);
    case Anexo::IV:
        return bens(p);
    case Anexo::V:
        return detalhamentoDespesa(p);
    case Anexo::VI:
        return razaoExtra(p,
                          u"SELECT A.EMPRESA, E.NOME, A.EXTRA, A.TITCO AS DESCRICAO, SUM(A.SALDO_INICIAL) AS "
                          "SALDO_INICIAL, SUM(A.CREDI) AS CREDIT, SUM(A.DEBIT) AS DEBIT, SUM(A.SALDO_INICIAL + A.CREDI "
                          "- A.DEBIT) AS SALDO"_s,
                          u"GROUP BY A.EMPRESA, E.NOME, A.EXTRA, A.TITCO ORDER BY A.EMPRESA, A.TITCO"_s);
    case Anexo::VII:
        return razaoExtra(p,
                          u"SELECT A.EMPRESA, E.NOME AS NEMPRESA, A.EXTRA, A.BALCO, A.TITCO, A.DTLAN, A.NOME, "
                          "A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO"_s,
                          u"ORDER BY A.BALCO, A.DTLAN"_s);
    case Anexo::VIII:
        break;
    }
    throw std::logic_error("annex VIII has queries of its own");
}

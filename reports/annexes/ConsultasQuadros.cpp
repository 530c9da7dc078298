#include "reports/annexes/ConsultasQuadros.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A code other than A, D, G or F leaves COMBUSTIVEL null. The product version below has no 'F'
// case.
const QString combustivelVeiculo =
    u"case when trim(V.COMBUSTIVEL) = 'A' then 'Etanol' when trim(V.COMBUSTIVEL) = 'D' then 'Óleo Diesel' when "
    "trim(V.COMBUSTIVEL) = 'G' then 'Gasolina' when trim(V.COMBUSTIVEL) = 'F' then 'Flex' end as COMBUSTIVEL"_s;
const QString combustivelProduto =
    u"case when trim(P.TIPOCOMB) = 'A' then 'Etanol' when trim(P.TIPOCOMB) = 'D' then 'Óleo Diesel' when "
    "trim(P.TIPOCOMB) = 'G' then 'Gasolina' end as COMBUSTIVEL"_s;
// An issue to a plate missing from the vehicle register keeps its row: the
// plate of the item, the vehicle's own columns blank.
const QString juncoesSaida =
    u" from ICADREQ IR inner join REQUI R on R.ID_REQUI = IR.ID_REQUI left join VEICULO V on V.PLACA = IR.PLACA "
    "inner join CADEST P on P.CADPRO = IR.CADPRO left join VEICULO_MARCA VM on VM.CODIGO_MAR = V.CODIGO_MARCA_VEI "
    "and VM.CODIGO_TIP_MAR = V.CODIGO_TIPO_VEI where R.SAID = 'S' and (IR.PLACA is not null) and (IR.KM > 0) and "_s;

ConsultaSQL quadroI(const FiltroQuadros &f)
{
    // KMINICIAL is the km of the same plate's latest earlier issue, ordered by date and then by
    // the highest km. It falls back to the vehicle's own KMINICIAL. The subquery ignores the
    // period, so an issue before it still gives the starting km. Its "<" skips issues of the same
    // day. The product kind picks the column: C puts the quantity QUAN2 in QTD_ABASTECIDA, and N,
    // E and S put the value VATO2 in their own columns, with 0 in the others.
    ConsultaSQL c(
        u"select V.MODELO as VEICULO, V.POTENCIA, V.CILINDRADAS, V.LOTACAO, VM.DESCRICAO_MAR as MARCA, V.ANO, "
        "V.RENAVAM, V.AQUISICAO,IR.PLACA, R.DTPAG as DATA, "_s
        + combustivelVeiculo
        + u", (select PT.NOTA_PAT from PT_CADPAT PT where PT.CODIGO_PAT = V.CODIGO_BEM_PAR) as NF, coalesce((select "
          "first 1 IR_1.KM from ICADREQ IR_1 inner join REQUI R_1 on R_1.ID_REQUI = IR_1.ID_REQUI inner join CADEST "
          "P_1 on P_1.CADPRO = IR_1.CADPRO where R_1.SAID = 'S' and "
          "(IR_1.PLACA is not null) and (IR_1.KM > 0) and ((P_1.TIPOPRO = 'C') or (P_1.TIPOPRO = 'N') or "
          "(P_1.TIPOPRO = 'E') or (P_1.TIPOPRO = 'S')) and IR_1.PLACA = IR.PLACA and R_1.DTPAG < R.DTPAG order by "
          "R_1.DTPAG desc, IR_1.KM desc), V.KMINICIAL) as KMINICIAL, IR.KM as KMFINAL, case when trim(P.TIPOPRO) = "
          "'C' then IR.QUAN2 else 0 end as QTD_ABASTECIDA, case when trim(P.TIPOPRO) = 'N' then IR.VATO2 else 0 end "
          "as PNEUS_SUBSTITUIDOS, case when trim(P.TIPOPRO) = 'E' then IR.VATO2 else 0 end as PECAS_APLICADAS, case "
          "when trim(P.TIPOPRO) = 'S' then IR.VATO2 else 0 end as SERVICO_REALIZADOS, R.RESPONSA as "
          "RESPONSAVEL_PREENCHIMENTO"_s
        + juncoesSaida
        + u"( (P.TIPOPRO = 'C') or (P.TIPOPRO = 'N') or (P.TIPOPRO = 'E') or (P.TIPOPRO = 'S'))"_s);
    // With a period the range is read on R.DTPAG; without one, on R.DTLAN over the chosen month.
    return c.junta(CondicoesQuadro(f, u"DTPAG"_s));
}

ConsultaSQL quadroII(const FiltroQuadros &f)
{
    // m is the shared correlated tail: the same plate's fuel issues in the same year and month of
    // DTPAG as the outer row. Neither the entity nor the period restricts it.
    const QString m =
        u" from ICADREQ IR_1 inner join REQUI R_1 on R_1.ID_REQUI = IR_1.ID_REQUI inner join CADEST P_1 on "
        "P_1.CADPRO = IR_1.CADPRO where R_1.SAID = 'S' and "
        "(IR_1.PLACA is not null) and (IR_1.KM > 0) and (P_1.TIPOPRO = 'C') and (IR_1.PLACA = IR.PLACA) and "
        "(extract(year from R_1.DTPAG) = extract(year from R.DTPAG)) and (extract(month from R_1.DTPAG) = "
        "extract(month from R.DTPAG))"_s;
    // DISTINCT folds the outer issue rows into one per month and plate. KMINICIAL and KMFINAL are
    // the month's lowest and highest km, falling back to the vehicle's KMINICIAL and KMATUAL.
    ConsultaSQL c(u"select distinct extract(year from R.DTPAG) as EXERCICIO, extract(month from R.DTPAG) as MES, "
                  "V.MODELO as VEICULO, VM.DESCRICAO_MAR as MARCA, IR.PLACA, V.CILINDRADAS, "_s
                  + combustivelProduto
                  + u", case when (coalesce(V.INATIVO, '0') = '1') then 'Inativo' when (coalesce(V.BAIXADO, 'N') = "
                    "'S') then 'Baixado' else 'Ativo' end as SITUACAO, coalesce((select min(IR_1.KM)"_s
                  + m + u"), V.KMINICIAL) as KMINICIAL, coalesce((select max(IR_1.KM)"_s + m
                  + u"), V.KMATUAL) as KMFINAL, coalesce((select sum(IR_1.QUAN2)"_s + m
                  + u"), 0) as QTD_ABASTECIDA, coalesce((select first 1 R_1.RESPONSA"_s + m
                  + u" order by R_1.RESPONSA), null) as RESPONSAVEL_PREENCHIMENTO"_s + juncoesSaida
                  + u"(P.TIPOPRO = 'C')"_s);
    return c.junta(CondicoesQuadro(f, u"DTPAG"_s)).texto(u" Order by VEICULO"_s);
}

// Each month sum reads the receipts of the same fuel and month, restricted
// like the outer rows to the report's entity and period.
ConsultaSQL quadroIII(const FiltroQuadros &f)
{
    // n is built once and joined three times. Each junta copies its bound values, so the
    // conditions' values are appended three times, in the order their "?" marks appear.
    ConsultaSQL n(u" FROM ICADREQ IR_1 INNER JOIN REQUI R_1 ON R_1.ID_REQUI = IR_1.ID_REQUI INNER JOIN CADEST P_1 ON "
                  "P_1.CADPRO = IR_1.CADPRO WHERE R_1.ENTR = 'S' AND (P_1.TIPOPRO = 'C') AND (P_1.TIPOCOMB = "
                  "P.TIPOCOMB) AND (EXTRACT(YEAR FROM R_1.DATAE) = EXTRACT(YEAR FROM R.DATAE)) AND (EXTRACT(MONTH "
                  "FROM R_1.DATAE) = EXTRACT(MONTH FROM R.DATAE))"_s);
    n.junta(CondicoesQuadro(f, u"DTLAN"_s, u"IR_1"_s, u"R_1"_s));
    // Receipts are read from QUAN1 and VATO1, while the issue queries read QUAN2 and VATO2.
    ConsultaSQL c(u"SELECT DISTINCT EXTRACT(YEAR FROM R.DATAE) AS EXERCICIO, EXTRACT(MONTH FROM R.DATAE) AS MES, "
                  "CASE WHEN TRIM(P.TIPOCOMB) = 'A' THEN 'Etanol' WHEN TRIM(P.TIPOCOMB) = 'D' THEN 'Óleo Diesel' "
                  "WHEN TRIM(P.TIPOCOMB) = 'G' THEN 'Gasolina' END AS COMBUSTIVEL, COALESCE((SELECT SUM(IR_1.QUAN1)"_s);
    c.junta(n).texto(u"), 0) AS QTD_ADQUIRIDA, COALESCE((SELECT SUM(IR_1.VATO1)"_s).junta(n);
    c.texto(u"), 0) AS VALOR, COALESCE((SELECT FIRST 1 R_1.RESPONSA"_s).junta(n);
    c.texto(u" ORDER BY R_1.RESPONSA), NULL) AS RESPONSAVEL_PREENCHIMENTO FROM ICADREQ IR INNER JOIN REQUI R ON "
            "R.ID_REQUI = IR.ID_REQUI INNER JOIN CADEST P ON P.CADPRO = IR.CADPRO WHERE R.ENTR = 'S' AND (P.TIPOPRO "
            "= 'C')"_s);
    return c.junta(CondicoesQuadro(f, u"DTLAN"_s));
}

} // namespace

// Without a period the column is always DTLAN, whatever colunaData says. Example: exercicio 2019
// and mes 3 give 2019-03-01 up to 2019-04-01 minus one day, that is 2019-03-31. An empresa of 0
// adds no entity condition.
ConsultaSQL CondicoesQuadro(const FiltroQuadros &f, const QString &colunaData, const QString &item,
                            const QString &requisicao)
{
    // A month is read by its whole date: the same month of another year is
    // not the exercise's.
    const QDate inicioMes(f.exercicio, f.mes, 1);
    const bool periodo = f.temPeriodo();
    const QString data = requisicao + u'.' + (periodo ? colunaData : u"DTLAN"_s);
    ConsultaSQL c;
    c.texto(u" AND  "_s + data + u" >= "_s).valor(fb::Value(periodo ? f.dtIni : inicioMes));
    c.texto(u" AND  "_s + data + u" <= "_s).valor(fb::Value(periodo ? f.dtFim : inicioMes.addMonths(1).addDays(-1)));
    if (f.empresa != 0)
        c.texto(u" AND  "_s + item + u".EMPRESA = "_s).valor(fb::Value(f.empresa));
    return c;
}

ConsultaSQL ConsultaQuadro(Quadro quadro, const FiltroQuadros &filtro)
{
    // Quadro::III breaks out of the switch to the quadroIII call below, and so does any value
    // outside the three cases.
    switch (quadro) {
    case Quadro::I:
        return quadroI(filtro);
    case Quadro::II:
        return quadroII(filtro);
    case Quadro::III:
        break;
    }
    return quadroIII(filtro);
}

#include "registers/relations/ConsultasRelacoes.h"

#include <QStringList>

namespace {

QString entidade(bool comEntidade, const char *tabela)
{
    return comEntidade ? QStringLiteral(" AND %1.EMPRESA = :EMPRESA ").arg(QLatin1String(tabela)) : QString();
}

/// An extra-budget revenue branch with its account column and its condition on the account.
QString ramoReceita(const QString &conta, const QString &juncaoExtra, const QString &condicao, const QString &filtro)
{
    return QStringLiteral("SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, %1 AS \"BALCO_TCE\",\n"
                          " CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE, RECDIS.TIPO_RET_PB\n"
                          "FROM RECDIS\n"
                          "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE\n%2"
                          "WHERE (RECDIS.EXTRA='S')%3 AND (%4)\n")
        .arg(conta, juncaoExtra, filtro, condicao);
}

QString receita(bool filtrado, const QString &filtro)
{
    QString sql = ramoReceita(QStringLiteral("COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE)"),
                              QStringLiteral("LEFT JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA"
                                             " AND EXTRA.EMPRESA = RECDIS.EMPRESA\n"),
                              QStringLiteral("NOT RECDIS.BALCO LIKE '3237%'"), filtro);
    if (filtrado)
        sql += QStringLiteral("UNION\n")
            + ramoReceita(QStringLiteral("'451120200'"), QString(), QStringLiteral("RECDIS.BALCO LIKE '3237%'"), filtro);
    return sql + QStringLiteral("ORDER BY 5");
}

QString ramoDespesa(const QString &conta, const QString &juncaoExtra, const QString &condicao, const QString &filtro)
{
    return QStringLiteral("SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, %1 AS \"BALCO_TCE\",\n"
                          " CAST(NULL AS INTEGER) AS EMPRESA, DESDIS.EXP_TCE\n"
                          "FROM DESDIS\n"
                          "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO\n%2"
                          "WHERE (DESDIS.EXTRA = 'S')%3 AND %4\n")
        .arg(conta, juncaoExtra, filtro, condicao);
}

QString despesa(bool filtrado, const QString &filtro)
{
    QStringList ramos;
    ramos << ramoDespesa(QStringLiteral("COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)"),
                         QStringLiteral("LEFT JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA"
                                        " AND EXTRA.EMPRESA = DESDIS.EMPRESA\n"),
                         QStringLiteral("(NOT DESDIS.BALCO LIKE '3237%') AND (NOT DESDIS.BALCO LIKE '3211%')"), filtro);
    if (filtrado)
        ramos << ramoDespesa(QStringLiteral("'351120100'"), QString(), QStringLiteral("(DESDIS.BALCO LIKE '3237%')"),
                             filtro);
    const std::pair<const char *, const char *> restos[] = {{"S", "'532200000'"}, {"N", "'531200000'"}};
    for (const auto &[processado, conta] : restos)
        ramos << ramoDespesa(filtrado ? QLatin1String(conta) : QStringLiteral("'2XXXXXXXX'"), QString(),
                             QStringLiteral("(DESDIS.BALCO LIKE '3211%') AND (DESDIS.RPROC = '%1')")
                                 .arg(QLatin1String(processado)),
                             filtro);
    return ramos.join(QStringLiteral("UNION\n")) + QStringLiteral("ORDER BY 5");
}

QString deducao(const QString &filtro)
{
    return QStringLiteral("SELECT D.COD_TCE, CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 10) AS VARCHAR(15)) AS CODRE,\n"
                          " D.FICHA, D.CODRE_REF, T.CODRE_ORIGEM, T.NOMRE\n"
                          "FROM RECORC_DEDUCOES D\n"
                          "INNER JOIN RECDIS ON RECDIS.FICHA = D.FICHA\n"
                          "INNER JOIN RECTAB T ON T.CODRE = D.CODRE\n"
                          "WHERE (RECDIS.EXTRA = 'N')%1 AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510')"
                          " AND (T.VALIDO = 'S')")
        .arg(filtro);
}

QString orcamentaria(bool filtrado, const QString &filtro)
{
    return QStringLiteral("SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, RECDIS.BALCO_TCE,\n"
                          " CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE, RECDIS.TIPO_RET_PB\n"
                          "FROM RECDIS\n"
                          "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE\n"
                          "WHERE (RECDIS.EXTRA='N')%1 AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) <> '9510')\n"
                          "ORDER BY %2")
        .arg(filtro, filtrado ? QStringLiteral("RECDIS.BALCO_TCE") : QStringLiteral("RECDIS.CODRE"));
}

} // namespace

QString ConsultaRelacao(AbaRelacao aba, bool filtrado, bool comEntidade)
{
    switch (aba) {
    case AbaRelacao::Receita: return receita(filtrado, entidade(comEntidade, "RECDIS"));
    case AbaRelacao::Despesa: return despesa(filtrado, entidade(comEntidade, "DESDIS"));
    case AbaRelacao::Deducao: return deducao(entidade(comEntidade, "RECDIS"));
    case AbaRelacao::Orcamentaria: break;
    }
    return orcamentaria(filtrado, entidade(comEntidade, "RECDIS"));
}

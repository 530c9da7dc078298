/*
 * Builds the SQL text of each tab of the relations screen from string templates. ConsultaRelacao
 * picks the tab's builder and hands it an entity filter fragment. The revenue and expense lists
 * are UNIONs of branches made by ramo, which share one column shape so the union lines up and all
 * order by the fifth column, the account. The budget and deduction lists are single SELECTs.
 */
#include "registers/relations/ConsultasRelacoes.h"

#include <QStringList>

namespace {

// Returns the fragment restricting the table to :EMPRESA, or an empty string so the WHERE is
// unchanged; e.g. entidade(true, "DESDIS") gives " AND DESDIS.EMPRESA = :EMPRESA ".
QString entidade(bool comEntidade, const char *tabela)
{
    return comEntidade ? QStringLiteral(" AND %1.EMPRESA = :EMPRESA ").arg(QLatin1String(tabela)) : QString();
}

/// What the branches of an extra-budget list share: the record's table, the
/// columns before and after the account, and the join of the names.
struct FormaRamo {
    const char *tabela;
    const char *antes;
    const char *depois;
    const char *juncao;
};

const FormaRamo formaReceita{"RECDIS", "RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE",
                             "RECDIS.EXP_TCE, RECDIS.TIPO_RET_PB",
                             "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE"};
const FormaRamo formaDespesa{"DESDIS", "DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME", "DESDIS.EXP_TCE",
                             "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO"};

/// The account of the record itself, else of its extra-budget record.
const QString contaPropria = QStringLiteral("COALESCE(%1.BALCO_TCE, EXTRA.BALCO_TCE)");

/// One branch: `conta` the account column, `condicao` the branch's condition on
/// the account; with the record's own account it joins the extra-budget record.
QString ramo(const FormaRamo &forma, const QString &conta, const QString &condicao, const QString &filtro)
{
    const QString tabela = QLatin1String(forma.tabela);
    // Only the branch given contaPropria joins EXTRA, since the other branches put a fixed account
    // literal in place of the COALESCE and never name EXTRA.
    const QString extra = conta == contaPropria
        ? QStringLiteral("LEFT JOIN EXTRA ON EXTRA.EXTRA = %1.FICHA_EXTRA AND EXTRA.EMPRESA = %1.EMPRESA\n").arg(tabela)
        : QString();
    // Columns come as antes (four each), account, a null EMPRESA, depois, so the account is column
    // 5 for ORDER BY 5; the null EMPRESA makes BALCOEMP end in "00". The %1 in conta is first
    // replaced by the table name.
    return QStringLiteral("SELECT %1, %2 AS \"BALCO_TCE\",\n CAST(NULL AS INTEGER) AS EMPRESA, %3\n"
                          "FROM %4\n%5\n%6"
                          "WHERE (%4.EXTRA = 'S')%7 AND (%8)\n")
        .arg(QLatin1String(forma.antes), QString(conta).replace(QStringLiteral("%1"), tabela),
             QLatin1String(forma.depois), tabela, QLatin1String(forma.juncao), extra, filtro, condicao);
}

// Unfiltered, revenue is a single branch without the 3237 accounts; filtered, a second branch
// lists those rows under '451120200'.
QString receita(bool filtrado, const QString &filtro)
{
    QString sql = ramo(formaReceita, contaPropria, QStringLiteral("NOT RECDIS.BALCO LIKE '3237%'"), filtro);
    if (filtrado)
        sql += QStringLiteral("UNION\n")
            + ramo(formaReceita, QStringLiteral("'451120200'"), QStringLiteral("RECDIS.BALCO LIKE '3237%'"), filtro);
    return sql + QStringLiteral("ORDER BY 5");
}

QString despesa(bool filtrado, const QString &filtro)
{
    QStringList ramos;
    ramos << ramo(formaDespesa, contaPropria,
                  QStringLiteral("(NOT DESDIS.BALCO LIKE '3237%') AND (NOT DESDIS.BALCO LIKE '3211%')"), filtro);
    if (filtrado)
        ramos << ramo(formaDespesa, QStringLiteral("'351120100'"), QStringLiteral("DESDIS.BALCO LIKE '3237%'"), filtro);
    // The 3211 accounts are split into two branches by RPROC 'S' and 'N': filtered they show
    // '532200000' and '531200000', unfiltered both show '2XXXXXXXX'. So expense has three branches
    // unfiltered and four filtered.
    const std::pair<const char *, const char *> restos[] = {{"S", "'532200000'"}, {"N", "'531200000'"}};
    for (const auto &[processado, conta] : restos)
        ramos << ramo(formaDespesa, filtrado ? QLatin1String(conta) : QStringLiteral("'2XXXXXXXX'"),
                      QStringLiteral("(DESDIS.BALCO LIKE '3211%') AND (DESDIS.RPROC = '%1')")
                          .arg(QLatin1String(processado)),
                      filtro);
    // UNION also drops duplicate rows across branches before the result is ordered by account.
    return ramos.join(QStringLiteral("UNION\n")) + QStringLiteral("ORDER BY 5");
}

QString deducao(const QString &filtro)
{
    // CODRE is shown with its first character replaced by '9' and at most ten following
    // characters, e.g. '17280000000' gives '97280000000'. RECDIS is joined only so the entity
    // filter can apply.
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
    // Codes starting 9510 are left out; the list is ordered by account after filtering and by
    // revenue code on opening.
    return QStringLiteral("SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, RECDIS.BALCO_TCE,\n"
                          " CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE, RECDIS.TIPO_RET_PB\n"
                          "FROM RECDIS\n"
                          "INNER JOIN RECTAB ON RECTAB.CODRE = RECDIS.CODRE\n"
                          "WHERE (RECDIS.EXTRA='N')%1 AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) <> '9510')\n"
                          "ORDER BY %2")
        .arg(filtro, filtrado ? QStringLiteral("RECDIS.BALCO_TCE") : QStringLiteral("RECDIS.CODRE"));
}

} // namespace

// Orcamentaria leaves the switch and takes the final return.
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

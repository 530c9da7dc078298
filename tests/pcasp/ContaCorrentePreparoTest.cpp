#include "pcasp/CatalogoContaCorrente.h"
#include "pcasp/catalogo/InfoComplementarMSC.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

// Every "S" and "G" text of every state, at every exercise, prepared by the
// database inside a select shaped like the accounting-entries query, against
// the accounting schema with every CONDIA_TCE column the catalogue names: a
// misspelt column, an unbalanced parenthesis or a grouping list that does not
// cover its select list fails here.

namespace {

const QStringList Estados = {"AM", "MG", "RO", "MT", "PA", "PB", "AC", "PI", "PE", "RR", "SP", "BA", "PR", "GO"};
// Where part "G" is one expression that builds the code; elsewhere it is a
// grouping list for the select list "S".
const QStringList EstadosComExpressao = {"PB", "PE", "GO"};
const QStringList Exercicios = {"2012", "2013", "2014", "2015", "2016", "2017", "2018", "2019", "2020", "2021"};
// The two forms of the service's resource-source expression for MG.
const QStringList FiltrosFonte = {QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo "),
                                  QStringLiteral(" SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  "
                                                 "SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ")};
// Columns of the row source that some texts name without a table.
const QStringList ColunasSemTabela = {"ORGAORECEBEDOR", "ORGAOCONCESSOR"};

const QString Fontes = QStringLiteral(
    " FROM CONDIA_TCE "
    " INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG "
    " INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
    " LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA "
    " LEFT JOIN DESCON_DETALHE ON DESCON_DETALHE.CONTA = DESCON.CONTA "
    " LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO "
    " LEFT JOIN DESFOR ON DESFOR.CODIF = CONDIA_TCE.CODIF "
    " LEFT JOIN DESFOR DF_CONTR ON DF_CONTR.CODIF = CONDIA_TCE.CODIF "
    " LEFT JOIN DESFOR DF_CONC ON DF_CONC.CODIF = CONDIA_TCE.CODIF "
    " LEFT JOIN RECTAB ON RECTAB.CODRE = CONDIA_TCE.CODRE "
    " LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
    " LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = CONDIA_TCE.FONGRUPO "
    " WHERE (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(1)') ");

std::optional<QString> textoDe(const QString &uf, int tipo, const QString &parte, const QString &exercicio,
                               const QString &fonte = QString())
{
    const auto valor = CatalogoContaCorrente::sistema().consulta(uf, tipo, parte, exercicio, fonte);
    if (!valor)
        return std::nullopt;
    return std::get<QString>(*valor);
}

/// The selects to prepare, each once: a select list alone, a grouping list
/// under its select list, a code expression in the file's place for it.
std::set<QString> selects()
{
    std::set<QString> resultado;
    const auto acrescenta = [&](const std::optional<QString> &selecao, const std::optional<QString> &agrupamento) {
        if (selecao && !selecao->trimmed().isEmpty())
            resultado.insert(QStringLiteral("SELECT ") + *selecao + Fontes
                             + (agrupamento ? QStringLiteral(" GROUP BY ") + *agrupamento : QString()));
    };
    for (const QString &uf : Estados) {
        for (int tipo = -1; tipo <= 100; ++tipo) {
            for (const QString &exercicio : Exercicios) {
                const auto selecao = textoDe(uf, tipo, "S", exercicio);
                const auto codigo = textoDe(uf, tipo, "G", exercicio);
                if (codigo && EstadosComExpressao.contains(uf)) {
                    acrescenta(selecao, std::nullopt);
                    // As the file does: the code of each line, then the lines summed by code.
                    resultado.insert(QStringLiteral("SELECT CONTACORRENTE, SUM(CREDI - DEBIT) FROM (SELECT (") + *codigo
                                     + QStringLiteral(") AS CONTACORRENTE, CONDIA_TCE.CREDI, CONDIA_TCE.DEBIT")
                                     + Fontes + QStringLiteral(") GROUP BY 1"));
                } else {
                    acrescenta(selecao, codigo);
                }
                for (const QString &fonte : FiltrosFonte)
                    acrescenta(textoDe(uf, tipo, "TCES", exercicio, fonte), textoDe(uf, tipo, "TCEG", exercicio, fonte));
            }
        }
    }
    return resultado;
}

/// Adds to CONDIA_TCE every column the texts name that the schema lacks.
void acrescentaColunas(fb::Connection &conexao, const std::set<QString> &textos)
{
    std::set<QString> nomeadas(ColunasSemTabela.begin(), ColunasSemTabela.end());
    static const QRegularExpression coluna(QStringLiteral("CONDIA_TCE\\.(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString &texto : textos) {
        for (const auto &achada : coluna.globalMatch(texto))
            nomeadas.insert(achada.captured(1).toUpper());
    }
    for (const QString &nome : nomeadas) {
        const auto existe = fb::Statement::queryScalar(
            conexao, nullptr,
            QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONDIA_TCE' "
                           "AND TRIM(RDB$FIELD_NAME) = ?"),
            {fb::Value(nome)});
        if (existe->toInt64() == 0)
            fb::Statement::executeOnce(conexao, nullptr,
                                       QStringLiteral("ALTER TABLE CONDIA_TCE ADD %1 VARCHAR(20)").arg(nome));
    }
}

} // namespace

TEST(ContaCorrentePreparo, everyTextOfEveryStatePreparesInsideTheEntriesSelect)
{
    const std::set<QString> todos = selects();
    ASSERT_GT(todos.size(), 200u);
    testsupport::TempDatabase base({testsupport::fixturePath(QStringLiteral("kova_schema.sql"))});
    fb::Connection conexao = base.connect();
    acrescentaColunas(conexao, todos);
    int preparados = 0;
    for (const QString &sql : todos) {
        try {
            fb::Statement(conexao, nullptr, sql);
            ++preparados;
        } catch (const fb::Exception &erro) {
            ADD_FAILURE() << erro.what() << "\n" << sql.toStdString();
        }
    }
    EXPECT_EQ(preparados, int(todos.size()));
}

// The MSC complementary-information pieces placed in a balance query whose
// row source is A, with the account row X and B.
TEST(ContaCorrentePreparo, everyComplementaryInformationTextPreparesInABalanceQuery)
{
    testsupport::TempDatabase base({testsupport::fixturePath(QStringLiteral("kova_schema.sql"))});
    fb::Connection conexao = base.connect();
    std::set<QString> todos;
    for (int tipo = 0; tipo <= 9; ++tipo) {
        for (const char *exercicio : {"2018", "2019"}) {
            for (int niveis = 7; niveis <= 11; ++niveis) {
                for (const char *uf : {"PB", "SP"}) {
                    const auto parte = [&](const char *p) {
                        return InfoComplementarMSC(tipo, p, exercicio, niveis, uf).value_or(QString());
                    };
                    // The select pieces end with a comma for the caller's next
                    // column, but for the 2018 text of type 3.
                    // The revenue join has no text for the old 7-level codes: the
                    // caller cannot use the type then.
                    if (!InfoComplementarMSC(tipo, "L", exercicio, niveis, uf))
                        continue;
                    const QString selecao = parte("S").trimmed();
                    const QString separador = selecao.isEmpty() || selecao.endsWith(u',') ? QString() : QStringLiteral(",");
                    todos.insert(QStringLiteral("SELECT ") + selecao + separador
                                 + QStringLiteral(" A.UG FROM CONDIA_TCE A INNER JOIN CONPLA_TCE X ON X.BALCO = A.BALCO "
                                                  "LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.UG ")
                                 + parte("L") + QStringLiteral(" GROUP BY A.UG") + parte("G"));
                }
            }
        }
    }
    for (const QString &sql : todos) {
        try {
            fb::Statement(conexao, nullptr, sql);
        } catch (const fb::Exception &erro) {
            ADD_FAILURE() << erro.what() << "\n" << sql.toStdString();
        }
    }
}

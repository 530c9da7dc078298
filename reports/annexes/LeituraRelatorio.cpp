/*
 * Reads a query's result entirely into TabelaLinhas, an in-memory table of column names and rows
 * of values. Report code can add computed or supplied columns to it, reorder its rows and turn it
 * into a report data source. LeConsulta is the single reader, and the helpers below use it for the
 * header sources, the entity list and the exercise year.
 */
#include "reports/annexes/LeituraRelatorio.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/RowsDataSource.h"
#include "platform/data/ValueCompare.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

int TabelaLinhas::coluna(const QString &nome) const
{
    // The scan is linear and the first match wins, so a duplicated name resolves to the earlier
    // column.
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TabelaLinhas::acrescenta(const QString &nome, const std::function<fb::Value(const Linha &)> &calculo)
{
    colunas << nome;
    // The calculation sees only the row's existing values, because the new value is appended after
    // it returns, so every row stays as wide as colunas.
    for (Linha &linha : linhas)
        linha.push_back(calculo(linha));
}

void TabelaLinhas::ordena(const QStringList &colunasOrdem)
{
    std::vector<int> indices;
    for (const QString &nome : colunasOrdem)
        indices.push_back(coluna(nome));
    std::stable_sort(linhas.begin(), linhas.end(), [&indices](const Linha &a, const Linha &b) {
        for (int i : indices) {
            // An unknown column name gives index -1 and is skipped, so an empty or all-unknown key
            // list leaves the rows in their current order.
            if (i < 0)
                continue;
            const int c = data::compareValues(a[std::size_t(i)], b[std::size_t(i)], false);
            if (c != 0)
                return c < 0;
        }
        // Rows equal on every key compare false both ways, and stable_sort keeps their query
        // order.
        return false;
    });
}

void TabelaLinhas::acrescenta(const QString &nome, const std::vector<fb::Value> &valores)
{
    colunas << nome;
    // Rows past the end of valores get a null value, and extra values are ignored; three rows with
    // two values leave the third row null.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        linhas[i].push_back(i < valores.size() ? valores[i] : fb::Value());
}

std::unique_ptr<report::DataSource> TabelaLinhas::fonte() const
{
    return std::make_unique<report::RowsDataSource>(colunas, linhas);
}

TabelaLinhas LeConsulta(fb::Connection &conexao, const ConsultaSQL &consulta)
{
    // The read runs in its own read-only transaction, which is committed only after the last row
    // is fetched.
    fb::Transaction leitura(conexao, fb::TransactionOptions().setReadOnly(true));
    fb::Statement comando(conexao, &leitura, consulta.sql());
    comando.setParameters(consulta.valores());
    comando.execute();
    TabelaLinhas tabela;
    for (const fb::Column &coluna : comando.columns())
        tabela.colunas << coluna.alias;
    while (comando.fetch())
        tabela.linhas.push_back(comando.row());
    leitura.commit();
    return tabela;
}

void LigaCabecalho(report::Report &relatorio, fb::Connection &conexao)
{
    // Each source is read with a separate LeConsulta call before being attached under its name.
    relatorio.setSideSource(u"DBCliente"_s, LeConsulta(conexao, ConsultaSQL(u"select * from cadcli"_s)).fonte());
    relatorio.setSideSource(u"DBLogo"_s, LeConsulta(conexao, ConsultaSQL(u"select * from logo"_s)).fonte());
}

TabelaLinhas LeEmpresas(fb::Connection &conexao)
{
    return LeConsulta(conexao, ConsultaSQL(u"SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"_s));
}

int LeExercicio(fb::Connection &conexao)
{
    const TabelaLinhas cliente = LeConsulta(conexao, ConsultaSQL(u"SELECT MEXER FROM CADCLI"_s));
    // Only the first row's first column is used; " 2024 " trims to 2024, and text that is not a
    // number gives 0.
    return cliente.linhas.empty() ? 0 : cliente.linhas.front()[0].toString().trimmed().toInt();
}

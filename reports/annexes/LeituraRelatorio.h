#pragma once

#include "platform/fb/Value.h"
#include "platform/report/DataSource.h"
#include "core/db/ConsultaSQL.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace fb {
class Connection;
}
namespace report {
class Report;
}

/// The rows of one query, read to the end: what a report prints over.
struct TabelaLinhas {
    using Linha = std::vector<fb::Value>;

    QStringList colunas;
    std::vector<Linha> linhas;

    /// The index of a column, compared case-insensitively; -1 when absent.
    int coluna(const QString &nome) const;
    /// Adds a column computed from each row (a calculated field).
    void acrescenta(const QString &nome, const std::function<fb::Value(const Linha &)> &calculo);
    /// Adds a column with one value per row, in the rows' order.
    void acrescenta(const QString &nome, const std::vector<fb::Value> &valores);
    /// Orders the rows by the given columns, keeping the query's order among equals.
    void ordena(const QStringList &colunasOrdem);
    /// A report source over a copy of the rows.
    std::unique_ptr<report::DataSource> fonte() const;
};

/// Runs a query in a read-only transaction of its own on `conexao` and reads
/// every row; throws fb::Exception on a database error.
TabelaLinhas LeConsulta(fb::Connection &conexao, const ConsultaSQL &consulta);

/// The managing units the report screens offer: EMPRESA and NOME, by EMPRESA.
TabelaLinhas LeEmpresas(fb::Connection &conexao);
/// The exercise year of the entity row (CADCLI.MEXER); 0 when it has none.
int LeExercicio(fb::Connection &conexao);

/// Gives the report the header sources every annex and quadro reads: the
/// entity row "DBCliente" ("select * from cadcli") and the logo "DBLogo".
void LigaCabecalho(report::Report &relatorio, fb::Connection &conexao);

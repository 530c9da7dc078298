#pragma once

#include "platform/report/Document.h"

#include <QString>

namespace data {
class DataSet;
}

/// The header of the printed error list, from the entity row.
struct CabecalhoRelatorioErros {
    QString exercicio;
    QString nome;
    QString endereco;
    QString cgc;
};

/// Lays out "RELATORIO DE ERROS EXPORTAÇÃO SAGRES" over the rows of the error
/// dataset, in their order: A4 portrait, the entity header with the page
/// count, each ID opened by a shaded band "Tipo:" / "ID:" kept on one page,
/// and for each row "Erro:" and "Solução:" growing with their text.
report::Document RelatorioErros(data::DataSet &erros, const CabecalhoRelatorioErros &cabecalho);

#pragma once

namespace data {
class DataSet;
}

/// Builds the fixed list of retention types in `tabela` (closed first):
/// CODIGO fixed-length text of 1, DESCRICAO fixed-length text of 256, the
/// five types "1" ISS to "5" Outras Consignações; the list deletes none.
void MontaTabelaRetencao(data::DataSet &tabela);

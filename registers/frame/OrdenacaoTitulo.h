#pragma once

class QTableView;

namespace data {
class DataSetTableModel;
}

/// The title click of the grids that sort (expense authorisers, payroll
/// groups, sub-element list): a click on a column title sorts the dataset by
/// that column (`OrdenaColunaGrid`), only when the dataset is open and not
/// empty and the column's field is a data field other than a blob or memo.
void LigaOrdenacaoTitulo(QTableView &grade, data::DataSetTableModel &modelo);

/// The click itself, for a model column.
void OrdenaPeloTitulo(data::DataSetTableModel &modelo, int coluna);

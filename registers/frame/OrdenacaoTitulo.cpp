/*
 * Sorts a grid's dataset by the field behind a clicked column title.
 */
#include "registers/frame/OrdenacaoTitulo.h"

#include "core/errors/Aplicacao.h"
#include "core/forms/Grades.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetTableModel.h"

#include <QHeaderView>
#include <QTableView>

void OrdenaPeloTitulo(data::DataSetTableModel &modelo, int coluna)
{
    data::DataSet &dados = modelo.dataSet();
    // A column with no field behind it gives a negative index and is ignored.
    const int campo = modelo.fieldAt(coluna);
    if (!dados.isActive() || dados.isEmpty() || campo < 0)
        return;
    const data::Field &field = dados.field(campo);
    const data::FieldType tipo = field.dataType();
    // Calculated, blob and memo fields are never sorted.
    if (field.isCalculated() || tipo == data::FieldType::Blob || tipo == data::FieldType::Memo
        || tipo == data::FieldType::WideMemo)
        return;
    OrdenaColunaGrid(&dados, field.fieldName());
}

void LigaOrdenacaoTitulo(QTableView &grade, data::DataSetTableModel &modelo)
{
    grade.horizontalHeader()->setSectionsClickable(true);
    // The connection ends with the grid, but the model is held by reference and must outlive it;
    // sort errors go through Protegido.
    QObject::connect(grade.horizontalHeader(), &QHeaderView::sectionClicked, &grade,
                     [&modelo](int coluna) { Protegido([&] { OrdenaPeloTitulo(modelo, coluna); }); });
}

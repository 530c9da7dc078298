/*
 * Checks that ModeloGradePesquisa, the grid model over a data::DataSet, follows a row being
 * appended. After append the dataset stays in Insert state while the view's current row moves to
 * the new third row, and post keeps the row. A later click back on row 0 still moves the dataset
 * cursor to record 1.
 */
#include "core/lookup/ModeloGradePesquisa.h"

#include "platform/data/DataSet.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(GradePesquisa, aRowBeingAppendedStaysInTheDatasetWhileTheGridShowsIt)
{
    data::DataSet dados;
    dados.addField(data::FieldDef(QStringLiteral("CODIGO"), data::FieldType::String, 10));
    dados.createDataSet();
    for (const char *codigo : {"A", "B"})
        dados.appendRecord({fb::Value(QString::fromLatin1(codigo))});
    ModeloGradePesquisa modelo(dados);
    QTableView grade;
    PreparaGradePesquisa(grade, modelo);
    grade.show();

    dados.append();
    EXPECT_EQ(dados.state(), data::DataSetState::Insert);
    EXPECT_EQ(grade.currentIndex().row(), 2) << "the grid shows the new row";
    dados.fieldByName(QStringLiteral("CODIGO")).setAsString(QStringLiteral("C"));
    dados.post();
    EXPECT_EQ(dados.recordCount(), 3);

    grade.setCurrentIndex(modelo.index(0, 0));
    EXPECT_EQ(dados.recNo(), 1) << "a click on a row still moves the dataset";
}

} // namespace

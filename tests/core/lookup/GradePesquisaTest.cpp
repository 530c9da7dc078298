// The grid of the searches and registers keeps its current row and the
// dataset's cursor together.
#include "core/lookup/ModeloGradePesquisa.h"
#include "platform/data/DataSet.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(GradePesquisa, anAppendedRowStaysTheCurrentOneUntilTheGridMovesAway)
{
    data::DataSet dados;
    dados.addField(data::FieldDef(QStringLiteral("NOME"), data::FieldType::String, 20));
    dados.createDataSet();
    dados.appendRecord({fb::Value("A")});
    dados.appendRecord({fb::Value("B")});
    QTableView grade;
    ModeloGradePesquisa modelo(dados);
    PreparaGradePesquisa(grade, modelo);

    dados.append();
    EXPECT_EQ(dados.state(), data::DataSetState::Insert);
    EXPECT_EQ(grade.currentIndex().row(), 2);
    dados.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("C"));

    grade.setCurrentIndex(modelo.index(0, 0));
    EXPECT_EQ(dados.state(), data::DataSetState::Browse);
    EXPECT_EQ(dados.recordCount(), 3);
    EXPECT_EQ(dados.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("A"));
}

} // namespace

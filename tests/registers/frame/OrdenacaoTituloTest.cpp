/*
 * Tests OrdenaPeloTitulo, the grid title-click sort. A click on a data column sorts the dataset by
 * it, and a second click on the same column reverses the order. A memo column is not sorted, and
 * an empty or closed dataset gets no index.
 */
#include "registers/frame/OrdenacaoTitulo.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetTableModel.h"
#include "tests/registers/ValoresColuna.h"

#include <gtest/gtest.h>

using testsupport::valoresColuna;

TEST(OrdenacaoTitulo, aTitleClickSortsByDataColumnsOnly)
{
    data::DataSet dados;
    dados.addField(data::FieldDef(u"CODIGO"_qs, data::FieldType::String, 4));
    dados.addField(data::FieldDef(u"OBS"_qs, data::FieldType::Memo));
    dados.createDataSet();
    for (const char *codigo : {"20", "10", "30"})
        dados.appendRecord({fb::Value(codigo), fb::Value(u"x"_qs)});
    data::DataSetTableModel modelo(dados);

    OrdenaPeloTitulo(modelo, 1);
    EXPECT_EQ(valoresColuna(dados, u"CODIGO"_qs), (QStringList{u"20"_qs, u"10"_qs, u"30"_qs})) << "a memo column does not sort";
    OrdenaPeloTitulo(modelo, 0);
    EXPECT_EQ(valoresColuna(dados, u"CODIGO"_qs), (QStringList{u"10"_qs, u"20"_qs, u"30"_qs}));
    OrdenaPeloTitulo(modelo, 0);
    EXPECT_EQ(valoresColuna(dados, u"CODIGO"_qs), (QStringList{u"30"_qs, u"20"_qs, u"10"_qs}));
}

TEST(OrdenacaoTitulo, anEmptyOrClosedDatasetIsLeftAlone)
{
    data::DataSet dados;
    dados.addField(data::FieldDef(u"CODIGO"_qs, data::FieldType::String, 4));
    data::DataSetTableModel modelo(dados);
    // The dataset is not created yet, so the call must not throw; once it is created but still
    // empty, the call must add no index definitions.
    EXPECT_NO_THROW(OrdenaPeloTitulo(modelo, 0));
    dados.createDataSet();
    OrdenaPeloTitulo(modelo, 0);
    EXPECT_TRUE(dados.indexDefs().empty());
}

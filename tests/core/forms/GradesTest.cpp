/*
 * Tests OrdenaColunaGrid and CriaIndicesColuna on a small in-memory DataSet. Tabela builds the set
 * with a NOME text field and a CODIGO integer field, and ordem walks the rows to read back the
 * current order. The tests check that repeated clicks on one title toggle between ascending and
 * descending indexes. They also check that an existing field-name order counts as the ascending
 * state, that a closed or null set is left alone, and that creating indexes replaces earlier ones.
 */
#include "core/forms/Grades.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

namespace {

/// An in-memory table of names and codes in insertion order.
class Tabela {
public:
    Tabela()
    {
        dados.addField(data::FieldDef(QStringLiteral("NOME"), data::FieldType::String, 20));
        dados.addField(data::FieldDef(QStringLiteral("CODIGO"), data::FieldType::Integer));
        dados.createDataSet();
        // Rows go in as Bruno 3, Ana 2, Carla 1, so neither column starts sorted and every
        // ordering shows in the result.
        for (const auto &[nome, codigo] : {std::pair{"Bruno", 3}, std::pair{"Ana", 2}, std::pair{"Carla", 1}})
            dados.appendRecord({fb::Value(nome), fb::Value(codigo)});
    }
    QStringList ordem(const char *campo = "NOME")
    {
        QStringList nomes;
        for (dados.first(); !dados.eof(); dados.next())
            nomes << dados.fieldByName(QLatin1String(campo)).asString();
        // ordem leaves the cursor on the first record, so later assertions start from a known
        // position.
        dados.first();
        return nomes;
    }

    data::DataSet dados;
};

TEST(OrdenaColunaGrid, cliquesNoMesmoTituloAlternamCrescenteEDecrescente)
{
    Tabela t;
    const QStringList crescente = {"Ana", "Bruno", "Carla"};
    const QStringList decrescente = {"Carla", "Bruno", "Ana"};
    // The three clicks expect ascending, descending, then ascending again; moving to the last
    // record first proves that each click puts the cursor back on record 1.
    for (const QStringList &esperada : {crescente, decrescente, crescente}) {
        t.dados.last();
        OrdenaColunaGrid(&t.dados, QStringLiteral("NOME"));
        EXPECT_EQ(t.dados.recNo(), 1) << "on the first record after each click";
        EXPECT_EQ(t.ordem(), esperada);
    }
    // CODIGO is a different title from the one just sorted, so it starts ascending; the index name
    // follows idx plus field plus Asc.
    OrdenaColunaGrid(&t.dados, QStringLiteral("CODIGO"));
    EXPECT_EQ(t.ordem("CODIGO"), (QStringList{"1", "2", "3"})) << "another title starts ascending";
    EXPECT_EQ(t.dados.indexName(), QStringLiteral("idxCODIGOAsc"));
}

TEST(OrdenaColunaGrid, ordemPorCamposIgualAoTituloPassaADecrescente)
{
    Tabela t;
    // A plain field-name order on NOME counts as already ascending, so the first click goes
    // straight to idxNOMEDec.
    t.dados.setIndexFieldNames(QStringLiteral("NOME"));
    OrdenaColunaGrid(&t.dados, QStringLiteral("NOME"));
    EXPECT_EQ(t.dados.indexName(), QStringLiteral("idxNOMEDec"));
    EXPECT_EQ(t.ordem(), (QStringList{"Carla", "Bruno", "Ana"}));
}

TEST(OrdenaColunaGrid, datasetFechadoOuAusenteNaoMudaNada)
{
    data::DataSet fechado;
    OrdenaColunaGrid(&fechado, QStringLiteral("NOME"));
    OrdenaColunaGrid(nullptr, QStringLiteral("NOME"));
    // Neither call may add index definitions, and the null call must simply return.
    EXPECT_TRUE(fechado.indexDefs().empty());
}

TEST(CriaIndicesColuna, trocaOsIndicesPelosDoCampoESelecionaOCrescente)
{
    Tabela t;
    // The extra index must be gone afterwards, leaving only the two NOME indexes: ascending first
    // with no options, then descending.
    t.dados.addIndex(QStringLiteral("outro"), QStringLiteral("CODIGO"));
    CriaIndicesColuna(t.dados, QStringLiteral("NOME"));
    ASSERT_EQ(t.dados.indexDefs().size(), 2u);
    EXPECT_EQ(t.dados.indexDefs()[0].name, QStringLiteral("idxNOMEAsc"));
    EXPECT_TRUE(t.dados.indexDefs()[0].hasNoOptions());
    EXPECT_EQ(t.dados.indexDefs()[1].name, QStringLiteral("idxNOMEDec"));
    EXPECT_TRUE(t.dados.indexDefs()[1].descending);
    EXPECT_EQ(t.dados.indexName(), QStringLiteral("idxNOMEAsc"));
}

} // namespace

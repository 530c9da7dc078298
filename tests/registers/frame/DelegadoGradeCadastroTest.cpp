#include "registers/frame/DelegadoGradeCadastro.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetTableModel.h"

#include <QImage>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

/// Three rows, the second one without a court code.
struct Grade {
    Grade() : modelo(dados)
    {
        dados.addField(data::FieldDef(u"NOME"_qs, data::FieldType::String, 20));
        dados.addField(data::FieldDef(u"COD_TCE"_qs, data::FieldType::String, 8));
        dados.createDataSet();
        dados.appendRecord({fb::Value(u"A"_qs), fb::Value(u"1001"_qs)});
        dados.appendRecord({fb::Value(u"B"_qs), fb::Value()});
        dados.appendRecord({fb::Value(u"C"_qs), fb::Value(u"1214"_qs)});
        delegado.colunaCodigoTCE = 1;
        delegado.codigoAusente = [this](int row) { return dados.rowValue(row, 1).toString().isEmpty(); };
        grade.setModel(&modelo);
        grade.setItemDelegate(&delegado);
        grade.resize(300, 160);
    }
    QColor corNoMeio(int row, int column)
    {
        const QImage imagem = grade.grab().toImage();
        const QRect celula = grade.visualRect(modelo.index(row, column));
        const QPoint ponto = grade.viewport()->mapTo(&grade, QPoint(celula.right() - 3, celula.center().y()));
        return imagem.pixelColor(ponto);
    }

    data::DataSet dados;
    data::DataSetTableModel modelo;
    DelegadoGradeCadastro delegado;
    QTableView grade;
};

} // namespace

TEST(DelegadoGradeCadastro, paintsRowsAndMissingCodesWithThePalette)
{
    Grade g;
    g.grade.show();
    EXPECT_EQ(g.corNoMeio(0, 0).name(), u"#dadac5"_qs);
    EXPECT_EQ(g.corNoMeio(1, 0).name(), u"#f9f9f7"_qs);
    EXPECT_EQ(g.corNoMeio(1, 1).name(), u"#ff8080"_qs);
    EXPECT_EQ(g.corNoMeio(2, 1).name(), u"#dadac5"_qs);
}

TEST(DelegadoGradeCadastro, aHighlightedRowWinsAndIsBoldWhenSelected)
{
    Grade g;
    g.delegado.destaqueLinha = [](int row) -> std::optional<QColor> {
        return row == 2 ? std::optional(QColor(0x00, 0x80, 0x80)) : std::nullopt;
    };
    const auto destacada = g.delegado.pinturaDaCelula(2, 0, true);
    EXPECT_EQ(destacada.fundo.name(), u"#008080"_qs);
    EXPECT_TRUE(destacada.negrito);
    EXPECT_FALSE(g.delegado.pinturaDaCelula(2, 0, false).negrito);
    EXPECT_EQ(g.delegado.pinturaDaCelula(1, 0, true).fundo.name(), u"#ff0000"_qs);
    EXPECT_EQ(g.delegado.pinturaDaCelula(0, 0, true).fundo.name(), u"#ffb66c"_qs);
}

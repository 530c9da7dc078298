/*
 * Checks the company search form TFrmPesquisaEmpresa. When shown, cdsLocEmpresa is open and
 * ordered by NOME, the grid's third column is titled SAGRES with an underlined header font, and
 * data rows alternate two background colours. A double click accepts with result 1 and leaves the
 * dataset on the chosen row. Voltar and Escape both cancel with result 2.
 */
#include "core/lookup/TFrmPesquisaEmpresa.h"
#include "tests/core/support/LookupDatabase.h"

#include <QPushButton>
#include <QTableView>

namespace {

class PesquisaEmpresa : public LookupDatabase {};

TEST_F(PesquisaEmpresa, entityListIsOrderedByNameAndOkGivesTheChosenRow)
{
    TFrmPesquisaEmpresa form(*connection);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
    ASSERT_TRUE(form.cdsLocEmpresa.isActive());
    EXPECT_EQ(column(form.cdsLocEmpresa, QStringLiteral("NOME")),
              QStringList({QStringLiteral("CENTRO DE ZOONOSES"), QStringLiteral("CONSORCIO D'AVILA"),
                           QStringLiteral("FUNDO DESCENTRALIZADO"), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"),
                           QStringLiteral("PREFEITURA MUNICIPAL DE AÇUDE NOVO"), QStringLiteral(SECRETARIA)}));
    EXPECT_EQ(form.DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SAGRES"));
    // Odd record numbers on 15134703 ($E6EFEF), even ones on 15726583 ($EFF7F7).
    const QAbstractItemModel *grid = form.DBGrid1->model();
    // QColor takes red, green, blue while the stored value keeps red in its low byte, so $E6EFEF
    // on row 0 (record 1, odd) reads as EF, EF, E6.
    EXPECT_EQ(grid->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
    EXPECT_EQ(grid->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_TRUE(form.DBGrid1->model()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().underline());

    // Row 2 in name order is FUNDO DESCENTRALIZADO, so after the double click the dataset must
    // hold EMPRESA 4 and its CODAUDESP.
    const QPoint fundo = form.DBGrid1->visualRect(form.DBGrid1->model()->index(2, 1)).center();
    QTest::mouseClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, fundo);
    QTest::mouseDClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, fundo);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.cdsLocEmpresa.fieldByName(QStringLiteral("EMPRESA")).asInteger(), 4);
    EXPECT_EQ(form.cdsLocEmpresa.fieldByName(QStringLiteral("CODAUDESP")).asInteger(), 201099);
}

TEST_F(PesquisaEmpresa, entityListCancelsWithVoltarAndEsc)
{
    TFrmPesquisaEmpresa form(*connection);
    form.show();
    QTest::mouseClick(form.btnVoltar, Qt::LeftButton);
    EXPECT_EQ(form.result(), 2);
    // Shown again so Escape is tested on a fresh, visible form, pressed in the grid rather than on
    // a button.
    form.show();
    QTest::keyClick(form.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(form.result(), 2);
}

} // namespace

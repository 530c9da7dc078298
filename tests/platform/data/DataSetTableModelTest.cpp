/*
 * Tests DataSetTableModel, the Qt item model over a DataSet built from the people sample. Columns
 * are the visible fields and rows the records, cell text is the field's display text, and
 * backgrounds alternate by row unless cellColor overrides them. The sort column and order follow
 * the dataset's current index. setData edits move the dataset's cursor and post or fail through
 * it, with failures passed to onError instead of raised into Qt, and the row count follows
 * appends, cancels and close.
 */
#include "DataSetTestSupport.h"

#include "platform/data/DataSetTableModel.h"

#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

using namespace data;

TEST(DataSetTableModel, showsVisibleFieldsWithTheirLabelsAndDisplayTexts)
{
    auto ds = datatest::people();
    // Hiding IDADE leaves CODIGO, NOME and SALDO, so NOME is column 1 and SALDO column 2, where
    // Ana's -2 shows as -2,00 under the display format.
    ds->fieldByName("IDADE").setVisible(false);
    ds->fieldByName("NOME").setDisplayLabel("Nome");
    ds->fieldByName("SALDO").setDisplayFormat("#,##0.00");
    DataSetTableModel model(*ds);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString::fromUtf8("Zélia"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "-2,00");
}

TEST(DataSetTableModel, alternatesTheRegisterColoursByRecordNumber)
{
    auto ds = datatest::people();
    DataSetTableModel model(*ds);
    // Rows 0 and 2 share the first colour and row 1 the second. cellColor is consulted first, and
    // its nullopt falls back to the row colours.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xDA, 0xDA, 0xC5));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xF9, 0xF9, 0xF7));
    model.setRowColors(QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
    model.cellColor = [](int row, int column) -> std::optional<QColor> {
        if (row == 1 && column == 0)
            return QColor(0xFF, 0x80, 0x80);
        return std::nullopt;
    };
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
}

TEST(DataSetTableModel, reportsTheSortStateOfTheCurrentIndex)
{
    auto ds = datatest::people();
    DataSetTableModel model(*ds);
    // With no current index the model reports no sort column (-1). The descending NOME index makes
    // it column 1, and the ascending one puts álvaro before Ana, so the ordering is not plain
    // code-point order.
    EXPECT_EQ(model.sortColumn(), -1);
    ds->addIndex("idxNOMEAsc", "NOME");
    ds->addIndex(IndexDef("idxNOMEDec", {"NOME"}, true));
    ds->setIndexName("idxNOMEDec");
    EXPECT_EQ(model.sortColumn(), 1);
    EXPECT_EQ(model.sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString::fromUtf8("Zélia"));
    ds->setIndexName("idxNOMEAsc");
    EXPECT_EQ(model.sortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString::fromUtf8("álvaro"));
}

TEST(DataSetTableModel, editsGoThroughTheDataSetAndMovingPostsThem)
{
    auto ds = datatest::people();
    DataSetTableModel model(*ds);
    // Writing row 1 moves the dataset to record 2 and opens an edit. Writing row 2 moves again,
    // which posts the first edit and opens a second, so only the explicit post logs the second
    // change.
    ASSERT_TRUE(model.setData(model.index(1, 1), "Ana Paula"));
    EXPECT_EQ(ds->state(), DataSetState::Edit);
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Ana Paula");
    ASSERT_TRUE(model.setData(model.index(2, 2), "26"));
    EXPECT_EQ(ds->changeCount(), 1);
    ds->post();
    EXPECT_EQ(ds->changeCount(), 2);
}

TEST(DataSetTableModel, aRefusedEditGoesToTheErrorHandlerNotThroughQt)
{
    auto ds = datatest::people();
    DataSetTableModel model(*ds);
    QStringList errors;
    // The handler rethrows the captured exception to collect the DatabaseError message.
    model.onError = [&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const DatabaseError &e) {
            errors << e.message();
        }
    };
    // An unparseable age is refused. Emptying NOME is accepted as an edit, but moving to row 1
    // must post it and the required check fails, so the cursor stays on record 1. With onError
    // cleared, setData still just returns false.
    EXPECT_FALSE(model.setData(model.index(0, 2), "abc"));
    ASSERT_TRUE(model.setData(model.index(0, 1), ""));
    EXPECT_FALSE(model.setData(model.index(1, 1), "x")); // moving posts, and NOME is required
    EXPECT_EQ(errors, QStringList({"'abc' não é um valor inteiro válido para o campo 'IDADE'", "Field 'NOME' must have a value"}));
    EXPECT_EQ(ds->recNo(), 1);
    model.onError = nullptr;
    EXPECT_FALSE(model.setData(model.index(1, 1), "x"));
}

TEST(DataSetTableModel, theRecordBeingInsertedHasARow)
{
    auto ds = datatest::people();
    DataSetTableModel model(*ds);
    // append shows a fifth row for the record being inserted and cancel removes it; together they
    // bring at least two modelReset signals.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    ds->append();
    EXPECT_EQ(model.rowCount(), 5);
    model.setData(model.index(4, 0), "005");
    EXPECT_EQ(model.data(model.index(4, 0)).toString(), "005");
    ds->cancel();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_GE(resets.count(), 2);
}

TEST(DataSetTableModel, aViewShowsTheModelOffscreen)
{
    auto ds = datatest::people();
    DataSetTableModel model(*ds);
    QTableView view;
    view.setModel(&model);
    view.resize(400, 200);
    view.show();
    // Closing the dataset leaves no rows, but the four field definitions still give four columns.
    ds->close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 4);
}

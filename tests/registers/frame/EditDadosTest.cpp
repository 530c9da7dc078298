/*
 * Tests EditDados, an input bound to one dataset field through ligaCampo. It shows the field's
 * value, typing puts the row in edit mode and writes through, and an emptied input stores null. A
 * first Esc undoes the typing and is consumed, and a second Esc reaches the dialog and rejects it.
 */
#include "registers/frame/EditDados.h"

#include "platform/data/DataSet.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// One row with a name, shown in an input of a dialog (whose Esc closes it).
struct Painel {
    Painel()
    {
        dados.addField(data::FieldDef(u"NOME"_qs, data::FieldType::String, 10));
        dados.createDataSet();
        dados.appendRecord({fb::Value(u"MARIA"_qs)});
        edit = new EditDados(&janela);
        edit->ligaCampo(dados, u"NOME"_qs);
        janela.show();
    }
    data::Field &nome() { return dados.fieldByName(u"NOME"_qs); }

    data::DataSet dados;
    QDialog janela;
    EditDados *edit = nullptr;
};

TEST(EditDados, showsTheFieldAndTypingEditsTheRow)
{
    Painel painel;
    EXPECT_EQ(painel.edit->text(), u"MARIA"_qs);
    // The keys land after the shown MARIA; the stored value drops the trailing space, giving MARIA
    // JOSÉ.
    QTest::keyClicks(painel.edit, u" JOSÉ "_qs);
    EXPECT_EQ(painel.dados.state(), data::DataSetState::Edit);
    painel.dados.post();
    EXPECT_EQ(painel.nome().asString(), u"MARIA JOSÉ"_qs);
}

TEST(EditDados, anEmptiedInputStoresNull)
{
    Painel painel;
    painel.edit->selectAll();
    QTest::keyClick(painel.edit, Qt::Key_Delete);
    painel.dados.post();
    EXPECT_TRUE(painel.nome().isNull());
}

TEST(EditDados, escUndoesTheTypingFirstAndThenReachesTheWindow)
{
    Painel painel;
    QSignalSpy fechada(&painel.janela, &QDialog::rejected);
    QTest::keyClicks(painel.edit, u"X"_qs);
    QTest::keyClick(painel.edit, Qt::Key_Escape);
    EXPECT_EQ(painel.edit->text(), u"MARIA"_qs);
    EXPECT_EQ(fechada.count(), 0);
    painel.dados.post();
    EXPECT_EQ(painel.nome().asString(), u"MARIA"_qs);

    // With nothing typed since the undo, this Esc is not consumed by the input and reaches the
    // dialog, which emits rejected.
    QTest::keyClick(painel.edit, Qt::Key_Escape);
    EXPECT_EQ(fechada.count(), 1);
}

} // namespace

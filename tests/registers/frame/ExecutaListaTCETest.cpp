/*
 * Tests ExecutaListaTCE, which runs a court-code list dialog and, on OK over a non-empty list,
 * copies the chosen list column into the register row's field as a pending change and calls the
 * reload callback. Cenario builds a one-row register with its change log merged and a one-row
 * list; ScriptedInteraction's onDialog supplies the dialog's result.
 */
#include "registers/frame/ExecutaListaTCE.h"

#include "platform/data/DataSet.h"
#include "tests/support/ScriptedInteraction.h"

#include <QDialog>
#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;

namespace {

struct Cenario {
    Cenario()
    {
        registro.addField(data::FieldDef(u"FICHA"_qs, data::FieldType::String, 4));
        registro.addField(data::FieldDef(u"COD_TCE"_qs, data::FieldType::String, 8));
        registro.createDataSet();
        registro.appendRecord({fb::Value(u"101"_qs), fb::Value(u"1001"_qs)});
        // mergeChangeLog makes the appended row the saved baseline, so a later changeCount of 1
        // counts only the copied code.
        registro.mergeChangeLog();
        lista.addField(data::FieldDef(u"CODIGO"_qs, data::FieldType::String, 256));
        lista.addField(data::FieldDef(u"SUB"_qs, data::FieldType::String, 256));
        lista.createDataSet();
        lista.appendRecord({fb::Value(u"1214"_qs), fb::Value(u"07"_qs)});
    }
    DestinoListaTCE destino(const QString &campoLista = u"CODIGO"_qs)
    {
        // The target dataset and field, the list column to read (CODIGO or SUB) and a reload
        // callback counted in recargas.
        return {registro, u"COD_TCE"_qs, campoLista, [this] { ++recargas; }, {}};
    }
    QString codigo() { return registro.fieldByName(u"COD_TCE"_qs).asString(); }

    data::DataSet registro;
    data::DataSet lista;
    QDialog dialogo;
    int recargas = 0;
};

} // namespace

TEST(ExecutaListaTCE, okCopiesTheChosenCodeIntoTheRowAsAPendingChange)
{
    ScriptedInteraction interacao;
    // 1 is QDialog::Accepted, the OK path.
    interacao.onDialog = [](QDialog &) { return 1; };
    Cenario c;
    EXPECT_TRUE(ExecutaListaTCE(c.dialogo, c.lista, c.destino()));
    EXPECT_EQ(c.codigo(), u"1214"_qs);
    EXPECT_EQ(c.registro.state(), data::DataSetState::Browse);
    EXPECT_EQ(c.registro.changeCount(), 1);
    EXPECT_EQ(c.recargas, 1);
}

TEST(ExecutaListaTCE, theSubElementListGivesItsSubColumn)
{
    ScriptedInteraction interacao;
    interacao.onDialog = [](QDialog &) { return 1; };
    Cenario c;
    EXPECT_TRUE(ExecutaListaTCE(c.dialogo, c.lista, c.destino(u"SUB"_qs)));
    EXPECT_EQ(c.codigo(), u"07"_qs);
}

TEST(ExecutaListaTCE, voltarOrAnEmptyListLeavesTheRowUnchanged)
{
    ScriptedInteraction interacao;
    Cenario voltar;
    // With no onDialog answer the dialog is not accepted, which is the Voltar path: false, code
    // 1001, nothing pending.
    EXPECT_FALSE(ExecutaListaTCE(voltar.dialogo, voltar.lista, voltar.destino()));
    EXPECT_EQ(voltar.codigo(), u"1001"_qs);
    EXPECT_EQ(voltar.registro.changeCount(), 0);

    interacao.onDialog = [](QDialog &) { return 1; };
    Cenario vazia;
    // With the list emptied, OK still returns false and the reload callback is never called.
    vazia.lista.emptyDataSet();
    EXPECT_FALSE(ExecutaListaTCE(vazia.dialogo, vazia.lista, vazia.destino()));
    EXPECT_EQ(vazia.codigo(), u"1001"_qs);
    EXPECT_EQ(vazia.recargas, 0);
}

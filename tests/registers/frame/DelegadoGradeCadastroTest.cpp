/*
 * Tests DelegadoGradeCadastro, the item delegate of register grids, inside a real QTableView over
 * a DataSetTableModel. The first fixture checks painting in two ways: it grabs the shown grid and
 * samples pixel colours, and it asks pinturaDaCelula directly for the background and the bold
 * flag. The second fixture opens cell editors, types or pastes with QTest and the clipboard, and
 * then reads what the dataset stored and which messages the scripted interaction recorded. Those
 * edit tests cover digit filtering, integer range checks and masked codes.
 */
#include "registers/frame/DelegadoGradeCadastro.h"

#include "core/errors/Aplicacao.h"
#include "core/errors/TfrmAppException.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetTableModel.h"
#include "tests/support/ScriptedInteraction.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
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
        // The empty fb::Value leaves row 1 without a code, so it is the row that codigoAusente
        // reports.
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
        // grab() renders the whole view, headers included, so the cell's viewport rectangle is
        // mapped into the view's coordinates before sampling 3 pixels left of its right edge at
        // mid height.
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
    // Rows 0 and 2 share one colour and row 1 another, and only row 1's code cell, the one with no
    // code, turns #ff8080.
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
    // pinturaDaCelula(row, column, selected) is asked directly, with no painting; row 2 takes
    // destaqueLinha's colour over any other rule and is bold only when selected.
    const auto destacada = g.delegado.pinturaDaCelula(2, 0, true);
    EXPECT_EQ(destacada.fundo.name(), u"#008080"_qs);
    EXPECT_TRUE(destacada.negrito);
    EXPECT_FALSE(g.delegado.pinturaDaCelula(2, 0, false).negrito);
    // Rows with no highlight fall back to the selection colours, and row 1, which is missing its
    // code, gets a different one from row 0.
    EXPECT_EQ(g.delegado.pinturaDaCelula(1, 0, true).fundo.name(), u"#ff0000"_qs);
    EXPECT_EQ(g.delegado.pinturaDaCelula(0, 0, true).fundo.name(), u"#ffb66c"_qs);
}

namespace {

/// One row with a court number (0 to 99999) and a masked court code.
struct GradeEditavel {
    // Model errors go to TrataExcecao after the application's handler is installed, so a refused
    // edit reaches the scripted interaction as a message; the mask is keyed by column index 1.
    GradeEditavel() : modelo(dados)
    {
        dados.addField(data::FieldDef(u"NUMERO"_qs, data::FieldType::Integer).setRange(fb::Value(0), fb::Value(99999)));
        dados.addField(data::FieldDef(u"COD_TCE"_qs, data::FieldType::String, 14));
        dados.createDataSet();
        dados.appendRecord({fb::Value(7), fb::Value(u"3.3.90.30.01"_qs)});
        // The user reads the refused edits as the application's handler words them.
        InstalaTratamentoExcecao();
        modelo.onError = [](std::exception_ptr erro) { TrataExcecao(erro); };
        delegado.mascaraColuna.insert(1, u"0.0.00.00.00;_"_qs);
        grade.setModel(&modelo);
        grade.setItemDelegate(&delegado);
        grade.resize(400, 160);
        grade.show();
    }
    /// Opens the cell's editor, empties it and gives it `acao`, then Enter.
    void edita(int column, const std::function<void(QLineEdit &)> &acao)
    {
        const QModelIndex celula = modelo.index(0, column);
        grade.setCurrentIndex(celula);
        grade.edit(celula);
        // The editor is the line edit the delegate created; a failed ASSERT returns only from
        // edita, and the caller's checks still run.
        auto *editor = grade.findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        // Clearing first makes the typed or pasted text replace the starting value, 7 or the old
        // code, instead of adding to it.
        editor->selectAll();
        editor->del();
        acao(*editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid commits the edit after the key
    }
    QString valor(const char *campo) { return dados.fieldByName(QLatin1String(campo)).asString(); }

    testsupport::ScriptedInteraction interacao;
    data::DataSet dados;
    data::DataSetTableModel modelo;
    DelegadoGradeCadastro delegado;
    QTableView grade;
};

void digita(QLineEdit &editor, const QString &texto)
{
    QTest::keyClicks(&editor, texto);
}

void cola(QLineEdit &editor, const QString &texto)
{
    // Pasting through the clipboard sends the text to the editor in one piece, not key by key.
    QGuiApplication::clipboard()->setText(texto);
    editor.paste();
}

} // namespace

TEST(DelegadoGradeCadastro, anIntegerCellTakesDigitsOnlyTypedOrPasted)
{
    struct Caso {
        void (*entrada)(QLineEdit &, const QString &);
        QString texto;
        QString guardado;
    };
    const Caso casos[] = {
        {digita, u"1a2-b3 "_qs, u"123"_qs},
        {cola, u"4x5"_qs, u""_qs},  // refused whole: nothing of it lands
        {cola, u"456"_qs, u"456"_qs},
        {digita, u"-8"_qs, u"8"_qs},
    };
    for (const Caso &caso : casos) {
        GradeEditavel g;
        g.edita(0, [&caso](QLineEdit &editor) { caso.entrada(editor, caso.texto); });
        EXPECT_EQ(g.valor("NUMERO"), caso.guardado) << caso.texto.toStdString();
        EXPECT_TRUE(g.interacao.messages.empty()) << g.interacao.lastText().toStdString();
    }
}

TEST(DelegadoGradeCadastro, anIntegerOutOfRangeGetsTheRangeMessageNeverAConversionText)
{
    // 123456 is just above 99999, and the second number fits no integer type; both must keep 7 and
    // give only the range message.
    for (const QString &numero : {u"123456"_qs, u"99999999999999999999999"_qs}) {
        GradeEditavel g;
        g.edita(0, [&numero](QLineEdit &editor) { digita(editor, numero); });
        EXPECT_EQ(g.valor("NUMERO"), u"7"_qs) << "refused";
        ASSERT_EQ(g.interacao.messages.size(), 1u);
        EXPECT_TRUE(g.interacao.lastText().startsWith(u"O Valor Informado de: <"_qs)) << g.interacao.lastText().toStdString();
        EXPECT_TRUE(g.interacao.lastText().contains(u"deve estar entre  <0>  e  <99999%>"_qs))
            << g.interacao.lastText().toStdString();
    }
}

TEST(DelegadoGradeCadastro, aMaskedCellKeepsLettersOutAndRefusesAHalfTypedCode)
{
    struct Caso {
        void (*entrada)(QLineEdit &, const QString &);
        QString digitado;
        QString guardado;
        bool mensagem;
    };
    const Caso casos[] = {
        {digita, u"x3y3z90e30a16"_qs, u"3.3.90.30.16"_qs, false},
        {cola, u"3.3.90.30.16"_qs, u"3.3.90.30.16"_qs, false},
        {cola, u"ab.cd.ef.gh.ij"_qs, u""_qs, false},
        {digita, u"abc"_qs, u""_qs, false},             // nothing but the mask: blank
        {digita, u"339"_qs, u"3.3.90.30.01"_qs, true},  // half a code: refused, the old one stays
    };
    for (const Caso &caso : casos) {
        GradeEditavel g;
        g.edita(1, [&caso](QLineEdit &editor) { caso.entrada(editor, caso.digitado); });
        EXPECT_EQ(g.valor("COD_TCE"), caso.guardado) << caso.digitado.toStdString();
        EXPECT_EQ(g.interacao.messages.size(), caso.mensagem ? 1u : 0u);
        if (caso.mensagem) {
            EXPECT_TRUE(g.interacao.lastText().startsWith(u"Conteúdo do campo informado Inválido!!"_qs))
                << g.interacao.lastText().toStdString();
        }
    }
}

TEST(DelegadoGradeCadastro, aMaskedCellLeftUntouchedKeepsACodeLongerThanTheMask)
{
    GradeEditavel g;
    // 3.3.90.30.001 has one digit more than the mask 0.0.00.00.00, and pressing Enter without
    // typing must not cut it to fit.
    g.dados.edit();
    g.dados.fieldByName(u"COD_TCE"_qs).setAsString(u"3.3.90.30.001"_qs);
    g.dados.post();
    const QModelIndex celula = g.modelo.index(0, 1);
    g.grade.setCurrentIndex(celula);
    g.grade.edit(celula);
    auto *editor = g.grade.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.valor("COD_TCE"), u"3.3.90.30.001"_qs) << "the code the court's list gave stays whole";
    EXPECT_TRUE(g.interacao.messages.empty());
}

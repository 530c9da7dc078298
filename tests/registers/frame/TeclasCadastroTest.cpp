/*
 * Drives the register frame's two keyboard helpers with synthetic key clicks. TeclasGradeCadastro,
 * attached to a table view, runs its aoF2 and aoF3 callbacks and lets other keys through to the
 * grid. An exception from a callback becomes a message instead of escaping the event.
 * NavegacaoPainel moves focus among the widgets registered with Acompanha: Enter and Down go
 * forward, Up goes back. A combo box keeps its arrows for changing the selection, and only Enter
 * moves on.
 */
#include "registers/frame/NavegacaoPainel.h"
#include "registers/frame/TeclasGradeCadastro.h"
#include "tests/support/ScriptedInteraction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(TeclasGradeCadastro, f2AndF3OpenTheirListsAndOtherKeysStayWithTheGrid)
{
    QTableView grade;
    // The helper is created on the heap and bound to the grid by reference; the test never deletes
    // it itself.
    auto *teclas = new TeclasGradeCadastro(grade);
    QStringList chamadas;
    teclas->aoF2 = [&] { chamadas << u"F2"_qs; };
    teclas->aoF3 = [&] { chamadas << u"F3"_qs; };
    QTest::keyClick(&grade, Qt::Key_F2);
    QTest::keyClick(&grade, Qt::Key_F3);
    // Insert and Return are pressed too, so the expectation proves that only F2 and F3 reach the
    // callbacks.
    QTest::keyClick(&grade, Qt::Key_Insert);
    QTest::keyClick(&grade, Qt::Key_Return);
    EXPECT_EQ(chamadas, (QStringList{u"F2"_qs, u"F3"_qs}));
}

TEST(TeclasGradeCadastro, anErrorInTheActionDoesNotCrossTheEventLoop)
{
    // Records every message shown while it lives, so the error text can be checked below.
    testsupport::ScriptedInteraction interacao;
    QTableView grade;
    auto *teclas = new TeclasGradeCadastro(grade);
    teclas->aoF2 = [] { throw std::runtime_error("falhou"); };
    // keyClick delivers the event synchronously, so an exception escaping the helper would surface
    // here.
    EXPECT_NO_THROW(QTest::keyClick(&grade, Qt::Key_F2));
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_TRUE(interacao.messages[0].text.contains(u"falhou"_qs));
}

TEST(NavegacaoPainel, enterAndArrowDownGoForwardArrowUpGoesBack)
{
    QWidget painel;
    auto *layout = new QVBoxLayout(&painel);
    QLineEdit *edits[3];
    auto *navegacao = new NavegacaoPainel(painel);
    for (QLineEdit *&edit : edits) {
        edit = new QLineEdit(&painel);
        layout->addWidget(edit);
        navegacao->Acompanha(*edit);
    }
    // The panel must be shown for setFocus and focusWidget to take effect, since hidden widgets
    // receive no focus.
    painel.show();
    edits[0]->setFocus();
    QTest::keyClick(edits[0], Qt::Key_Return);
    EXPECT_EQ(painel.focusWidget(), edits[1]);
    QTest::keyClick(edits[1], Qt::Key_Down);
    EXPECT_EQ(painel.focusWidget(), edits[2]);
    QTest::keyClick(edits[2], Qt::Key_Up);
    EXPECT_EQ(painel.focusWidget(), edits[1]);
}

TEST(NavegacaoPainel, aDropDownListKeepsItsArrowsAndEnterMovesOn)
{
    QWidget painel;
    auto *layout = new QVBoxLayout(&painel);
    auto *lista = new QComboBox(&painel);
    lista->addItems({u"1 Lei"_qs, u"2 Decreto"_qs, u"3 Portaria"_qs});
    auto *depois = new QLineEdit(&painel);
    layout->addWidget(lista);
    layout->addWidget(depois);
    auto *navegacao = new NavegacaoPainel(painel);
    navegacao->Acompanha(*lista);
    navegacao->Acompanha(*depois);
    painel.show();
    lista->setFocus();
    // addItems leaves index 0 current. Two Down presses therefore reach the third item, which
    // shows the arrows change the selection and not the focus.
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(lista->currentText(), u"3 Portaria"_qs);
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(lista->currentText(), u"2 Decreto"_qs);
    EXPECT_EQ(painel.focusWidget(), lista) << "the arrows stay in the list";
    // Return, unlike the arrows, passes focus to the next registered widget.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(painel.focusWidget(), depois);
}

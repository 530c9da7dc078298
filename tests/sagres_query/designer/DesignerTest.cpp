/*
 * Tests the layout designer at three levels: the model's grid snapping, undo, redo, clipboard and
 * band height; the dialog's palette, property boxes, keys and mouse drags on the drawing page; and
 * the captions that name a field inside its box, shrinking, wrapping between words or being cut.
 * Most tests start from kind 7's built definition.
 */
#include "platform/report/DefinitionJson.h"
#include "sagres_query/designer/LegendaElemento.h"
#include "sagres_query/designer/ModeloDesigner.h"
#include "sagres_query/designer/TFrmDesigner.h"
#include "sagres_query/designer/TelaDesenho.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "sagres_query/report/RelatorioListagem.h"
#include "tests/support/ScriptedInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QtMath>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

report::Definition listagem()
{
    // Kind 7's generated report definition, the base most tests edit.
    return RelatorioListagem::Definicao(TiposListagem().at(7));
}

} // namespace

TEST(ModeloDesignerTest, addMoveResizeSnapToTheGridAndUndoRedoStepByStep)
{
    ModeloDesigner modelo(listagem());
    const int detalhe = modelo.bandaDetalhe();
    const std::size_t antes = modelo.banda(detalhe).elements.size();
    // Positions snap: x 10.4 becomes 10, then a move of 2.6 gives 13 and y 1.2 + 0.4 stays at 1.
    // Shrinking width by 100 stops at the grid size, and height grows from 5 to 8.
    modelo.adiciona(detalhe, report::ElementKind::Field, QPointF(10.4, 1.2), u"VALOR"_s);
    ASSERT_EQ(modelo.banda(detalhe).elements.size(), antes + 1);
    const report::Element *novo = modelo.selecionado();
    ASSERT_TRUE(novo);
    EXPECT_EQ(novo->field, u"VALOR"_s);
    EXPECT_DOUBLE_EQ(novo->x, 10);
    modelo.move(2.6, 0.4);
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 13);
    EXPECT_DOUBLE_EQ(modelo.selecionado()->y, 1);
    modelo.redimensiona(-100, 3);
    EXPECT_DOUBLE_EQ(modelo.selecionado()->width, ModeloDesigner::grade);
    EXPECT_DOUBLE_EQ(modelo.selecionado()->height, 8);
    // Each undo reverts one step: the resize, then the move. Redo reapplies the move, and two more
    // undos remove it and the add. The saved JSON then equals the untouched definition.
    modelo.desfaz();
    EXPECT_DOUBLE_EQ(modelo.selecionado()->width, 30);
    modelo.desfaz();
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 10);
    modelo.refaz();
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 13);
    modelo.desfaz();
    modelo.desfaz();
    EXPECT_EQ(modelo.banda(detalhe).elements.size(), antes);
    EXPECT_FALSE(modelo.podeDesfazer());
    EXPECT_EQ(report::DefinitionJson::save(modelo.definicao()), report::DefinitionJson::save(listagem()));
}

TEST(ModeloDesignerTest, copyPasteBandHeightAndDeleteAreUndoable)
{
    ModeloDesigner modelo(listagem());
    // Band 1 is the title band.
    const int titulo = 1;
    modelo.adiciona(titulo, report::ElementKind::Label, QPointF(0, 0));
    modelo.altera([](report::Element &e) { e.text = u"Prefeitura"_s; });
    modelo.copia();
    modelo.cola();
    const auto &elementos = modelo.banda(titulo).elements;
    EXPECT_EQ(elementos.back().text, u"Prefeitura"_s);
    // A pasted copy gets a name of its own.
    EXPECT_NE(elementos.back().name, elementos[elementos.size() - 2].name);
    // 40.3 snaps to 40.
    modelo.alturaBanda(titulo, 40.3);
    EXPECT_DOUBLE_EQ(modelo.banda(titulo).height, 40);
    modelo.remove();
    EXPECT_EQ(modelo.banda(titulo).elements.size(), elementos.size());
    // Two undos revert the delete and the height change.
    modelo.desfaz();
    modelo.desfaz();
    EXPECT_NE(modelo.banda(titulo).height, 40);
}

TEST(TFrmDesignerTest, paletteMouseKeysAndPropertiesEditTheLayoutAndSaveKeepsIt)
{
    testsupport::ScriptedInteraction interacao;
    TFrmDesigner designer(listagem(), {u"DATA"_s, u"VALOR"_s});
    designer.show();
    ModeloDesigner &modelo = designer.Modelo();
    // Selects band 1 with no element (-1), so the added label lands in that band.
    modelo.seleciona({1, -1});
    designer.Adiciona(report::ElementKind::Label);
    ASSERT_TRUE(modelo.selecionado());
    EXPECT_EQ(modelo.selecao().banda, 1);

    designer.EdTexto->setText(u"Relação de estornos"_s);
    // setText does not emit editingFinished, so it is emitted by hand to apply the text.
    emit designer.EdTexto->editingFinished();
    EXPECT_EQ(modelo.selecionado()->text, u"Relação de estornos"_s);
    designer.ChkEstica->click();
    EXPECT_TRUE(modelo.selecionado()->stretch);
    designer.CbAlinhamento->setCurrentIndex(2);
    emit designer.CbAlinhamento->activated(2);
    EXPECT_EQ(modelo.selecionado()->align, report::HAlign::Right);

    TelaDesenho *tela = designer.Tela();
    tela->setFocus();
    // Right moves by one unit to x 1. Shift+Down grows the height by one, from 5 to 6.
    QTest::keyClick(tela, Qt::Key_Right);
    QTest::keyClick(tela, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 1);
    EXPECT_DOUBLE_EQ(modelo.selecionado()->height, 6);

    const double escala = TelaDesenho::escala;
    // A point 2 mm inside the label below the band's top. Dragging it 10 mm right moves x from 1
    // to 11.
    const QPoint dentro(int(2 * escala), int(tela->topoBanda(1) + 2 * escala));
    QTest::mousePress(tela, Qt::LeftButton, {}, dentro);
    QTest::mouseMove(tela, dentro + QPoint(int(10 * escala), 0));
    QTest::mouseRelease(tela, Qt::LeftButton, {}, dentro + QPoint(int(10 * escala), 0));
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 11);

    designer.BtnDesfazer->click();
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 1);
    designer.BtnRefazer->click();
    // Saving accepts the dialog. A JSON round trip keeps the new label's text and x.
    designer.Salvar();
    EXPECT_EQ(designer.result(), QDialog::Accepted);
    const report::Definition salvo = report::DefinitionJson::load(report::DefinitionJson::save(modelo.definicao()));
    EXPECT_EQ(salvo.body.title.elements.back().text, u"Relação de estornos"_s);
    EXPECT_DOUBLE_EQ(salvo.body.title.elements.back().x, 11);
}

// Enter in a property box applies what was typed; no button of the designer
// is a default one that the same key would press (the first, "Desfazer",
// undid the edit).
TEST(TFrmDesignerTest, enterInAPropertyAppliesTheEditAndPressesNoButton)
{
    testsupport::ScriptedInteraction interacao;
    TFrmDesigner designer(listagem(), {u"DATA"_s, u"VALOR"_s});
    designer.show();
    designer.Modelo().seleciona({1, -1});
    designer.Adiciona(report::ElementKind::Label);
    designer.EdTexto->setFocus();
    designer.EdTexto->selectAll();
    QTest::keyClicks(designer.EdTexto, u"Estornos do mes"_s);
    QTest::keyClick(designer.EdTexto, Qt::Key_Return);
    ASSERT_TRUE(designer.Modelo().selecionado());
    EXPECT_EQ(designer.Modelo().selecionado()->text, u"Estornos do mes"_s);
    EXPECT_TRUE(designer.isVisible());
    // Enter must not reach any button, so none may be a default one.
    for (const QPushButton *botao : designer.findChildren<QPushButton *>())
        EXPECT_FALSE(botao->isDefault()) << botao->text().toStdString();
}

// The page of the designer names every field of every listing inside its
// box (however narrow the printed value makes it), on no more lines than the
// box holds and none wider than it, in a face never below the program's
// smallest text size (8 points at 96 dots per inch): whole, or cut short.
TEST(LegendaElementoTest, everyListingsFieldNamesReadInTheirBoxesAtTheSmallestFaceOrAbove)
{
    // 8 points at 96 dpi is 10.67 pixels, rounded up to 11.
    const int menorTextoDoPrograma = qCeil(8 * 96 / 72.0);
    int menorFace = std::numeric_limits<int>::max();
    for (const TipoListagem &tipo : TiposListagem()) {
        const report::Definition definicao = RelatorioListagem::Definicao(tipo);
        ModeloDesigner modelo(definicao);
        for (int banda = 0; banda < modelo.bandas(); ++banda)
            for (const report::Element &e : modelo.banda(banda).elements) {
                if (e.kind != report::ElementKind::Field && e.kind != report::ElementKind::Aggregate)
                    continue;
                const QSizeF caixa(e.width * TelaDesenho::escala, e.height * TelaDesenho::escala);
                QFont natural(definicao.font.family);
                // The natural face is the report font size times the page scale times 0.35.
                natural.setPixelSize(int(definicao.font.size * TelaDesenho::escala * 0.35));
                const LegendaElemento legenda = LegendaElemento::de(e, caixa, natural);
                const QString onde = tipo.classeModulo + u" "_s + modelo.nomeBanda(banda) + u" "_s + e.field;
                // Spaces are dropped before comparing, since wrapping may add or remove them at
                // line ends.
                const QString escrito = legenda.linhas.join(QString()).remove(u' ');
                if (legenda.cortada)
                    EXPECT_TRUE(escrito.contains(u'…')) << onde.toStdString();
                else
                    EXPECT_EQ(escrito, LegendaElemento::texto(e).remove(u' ')) << onde.toStdString();
                menorFace = std::min(menorFace, legenda.fonte.pixelSize());
                const QFontMetricsF medida(legenda.fonte);
                for (const QString &linha : legenda.linhas)
                    EXPECT_LE(medida.horizontalAdvance(linha), caixa.width() - 2)
                        << onde.toStdString() << ": " << linha.toStdString();
                // The line limit is the box height over the line spacing, with at least one line.
                EXPECT_LE(legenda.linhas.size(), std::max(1, int(caixa.height() / medida.lineSpacing())))
                    << onde.toStdString();
            }
    }
    EXPECT_GE(menorFace, menorTextoDoPrograma) << "the smallest designer face, in pixels";
}

// A name that fits its box at no readable face is cut short in its middle,
// never written smaller; the page's tip over the box gives the whole name.
TEST(LegendaElementoTest, aNameTooLongAtTheSmallestFaceIsCutAndTheTipGivesTheWholeName)
{
    report::Definition definicao = listagem();
    ModeloDesigner modelo(definicao);
    const int detalhe = modelo.bandaDetalhe();
    modelo.adiciona(detalhe, report::ElementKind::Field, QPointF(0, 0), u"codUnidadeGestora"_s);
    // 15 mm by 4: one line, too narrow for "codUnidadeGestora" at any readable face.
    modelo.redimensiona(15 - modelo.selecionado()->width, 4 - modelo.selecionado()->height);
    const report::Element campo = *modelo.selecionado();
    const QSizeF caixa(campo.width * TelaDesenho::escala, campo.height * TelaDesenho::escala);
    QFont natural(u"DejaVu Sans"_s);
    natural.setPixelSize(12);
    const LegendaElemento legenda = LegendaElemento::de(campo, caixa, natural);
    EXPECT_TRUE(legenda.cortada);
    // Stops at the smallest face rather than shrinking further.
    EXPECT_EQ(legenda.fonte.pixelSize(), LegendaElemento::menorFonte);
    ASSERT_EQ(legenda.linhas.size(), 1);
    // A middle cut keeps the name's head and tail around the ellipsis.
    EXPECT_TRUE(legenda.linhas.front().startsWith(u"cod"_s)) << legenda.linhas.front().toStdString();
    EXPECT_TRUE(legenda.linhas.front().contains(u'…')) << legenda.linhas.front().toStdString();
    EXPECT_TRUE(legenda.linhas.front().endsWith(u"ora"_s)) << legenda.linhas.front().toStdString();

    TelaDesenho tela(modelo);
    tela.resize(tela.sizeHint());
    tela.show();
    const QPoint dentro(int(campo.x * TelaDesenho::escala) + 2,
                        int(tela.topoBanda(detalhe) + campo.y * TelaDesenho::escala) + 2);
    // A tooltip event 2 pixels inside the box's top-left corner.
    QHelpEvent dica(QEvent::ToolTip, dentro, tela.mapToGlobal(dentro));
    QCoreApplication::sendEvent(&tela, &dica);
    EXPECT_EQ(QToolTip::text(), u"codUnidadeGestora"_s);
    QToolTip::hideText();
}

TEST(LegendaElementoTest, aNameShrinksBeforeItBreaksAndBreaksBetweenItsWords)
{
    report::Element campo;
    campo.kind = report::ElementKind::Field;
    campo.field = u"codUnidadeOrcamentaria"_s;
    QFont natural(u"DejaVu Sans"_s);
    natural.setPixelSize(12);
    const QFontMetricsF doze(natural);
    const double inteiro = doze.horizontalAdvance(campo.field);

    // With 10 pixels to spare, the name stays whole on one line at 12 pixels.
    const LegendaElemento largo = LegendaElemento::de(campo, QSizeF(inteiro + 10, 16), natural);
    EXPECT_EQ(largo.linhas, QStringList{campo.field});
    EXPECT_EQ(largo.fonte.pixelSize(), 12);

    // At 60% of the width and 48 pixels tall, the name wraps. The lines join back to the exact
    // name, and each starts with "cod" or an upper-case letter, so breaks fall only between words.
    const LegendaElemento estreito = LegendaElemento::de(campo, QSizeF(inteiro * 0.6, 48), natural);
    EXPECT_EQ(estreito.linhas.join(QString()), campo.field);
    EXPECT_GT(estreito.linhas.size(), 1);
    for (const QString &linha : estreito.linhas)
        EXPECT_TRUE(linha == u"cod"_s || linha.startsWith(u"cod"_s) || linha.front().isUpper()) << linha.toStdString();
}

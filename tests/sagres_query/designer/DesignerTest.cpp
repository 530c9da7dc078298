#include "platform/report/DefinitionJson.h"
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
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

report::Definition listagem()
{
    return RelatorioListagem::Definicao(TiposListagem().at(7));
}

} // namespace

TEST(ModeloDesignerTest, addMoveResizeSnapToTheGridAndUndoRedoStepByStep)
{
    ModeloDesigner modelo(listagem());
    const int detalhe = modelo.bandaDetalhe();
    const std::size_t antes = modelo.banda(detalhe).elements.size();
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
    const int titulo = 1;
    modelo.adiciona(titulo, report::ElementKind::Label, QPointF(0, 0));
    modelo.altera([](report::Element &e) { e.text = u"Prefeitura"_s; });
    modelo.copia();
    modelo.cola();
    const auto &elementos = modelo.banda(titulo).elements;
    EXPECT_EQ(elementos.back().text, u"Prefeitura"_s);
    EXPECT_NE(elementos.back().name, elementos[elementos.size() - 2].name);
    modelo.alturaBanda(titulo, 40.3);
    EXPECT_DOUBLE_EQ(modelo.banda(titulo).height, 40);
    modelo.remove();
    EXPECT_EQ(modelo.banda(titulo).elements.size(), elementos.size());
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
    modelo.seleciona({1, -1});
    designer.Adiciona(report::ElementKind::Label);
    ASSERT_TRUE(modelo.selecionado());
    EXPECT_EQ(modelo.selecao().banda, 1);

    designer.EdTexto->setText(u"Relação de estornos"_s);
    emit designer.EdTexto->editingFinished();
    EXPECT_EQ(modelo.selecionado()->text, u"Relação de estornos"_s);
    designer.ChkEstica->click();
    EXPECT_TRUE(modelo.selecionado()->stretch);
    designer.CbAlinhamento->setCurrentIndex(2);
    emit designer.CbAlinhamento->activated(2);
    EXPECT_EQ(modelo.selecionado()->align, report::HAlign::Right);

    TelaDesenho *tela = designer.Tela();
    tela->setFocus();
    QTest::keyClick(tela, Qt::Key_Right);
    QTest::keyClick(tela, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 1);
    EXPECT_DOUBLE_EQ(modelo.selecionado()->height, 6);

    const double escala = TelaDesenho::escala;
    const QPoint dentro(int(2 * escala), int(tela->topoBanda(1) + 2 * escala));
    QTest::mousePress(tela, Qt::LeftButton, {}, dentro);
    QTest::mouseMove(tela, dentro + QPoint(int(10 * escala), 0));
    QTest::mouseRelease(tela, Qt::LeftButton, {}, dentro + QPoint(int(10 * escala), 0));
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 11);

    designer.BtnDesfazer->click();
    EXPECT_DOUBLE_EQ(modelo.selecionado()->x, 1);
    designer.BtnRefazer->click();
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
    for (const QPushButton *botao : designer.findChildren<QPushButton *>())
        EXPECT_FALSE(botao->isDefault()) << botao->text().toStdString();
}

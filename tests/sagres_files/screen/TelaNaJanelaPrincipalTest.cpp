// The generation screen inside the main window, at the laptop sizes the
// accountants work on.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/app/FabricaTelas.h"
#include "core/app/TFrmPrincipalPB2019.h"
#include "sagres_files/screen/TfrmGeraArquivoTXT.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

class TelaNaJanelaPrincipal : public ::testing::TestWithParam<QSize> {
protected:
    /// The main window at the given size with the generation screen open as
    /// its maximised MDI child (the database module is the installation's).
    std::unique_ptr<TFrmPrincipalPB2019> abreGeracao(QSize tamanho)
    {
        DependenciasPrincipal d;
        d.aoDestruir = [] {};
        d.criaModulos = [] {};
        auto janela = std::make_unique<TFrmPrincipalPB2019>(std::move(d));
        janela->show();
        // The offscreen screen is smaller than a laptop's: the window is held
        // at the laptop's size rather than maximised to that screen.
        janela->setWindowState(Qt::WindowNoState);
        janela->setFixedSize(tamanho);
        janela->Executa(u"spSAGRES"_s);
        QTest::qWait(50);
        return janela;
    }

    testsupport::InstalacaoGeracao inst;
};

TEST_P(TelaNaJanelaPrincipal, everyButtonOfTheGenerationScreenLiesInsideTheWorkArea)
{
    const auto janela = abreGeracao(GetParam());
    QMdiArea *area = janela->area();
    ASSERT_NE(area->currentSubWindow(), nullptr);
    auto *tela = qobject_cast<TfrmGeraArquivoTXT *>(area->currentSubWindow()->widget());
    ASSERT_NE(tela, nullptr);
    const QRect visivel(area->viewport()->mapTo(janela.get(), QPoint(0, 0)), area->viewport()->size());
    for (QPushButton *botao : tela->findChildren<QPushButton *>()) {
        if (!botao->isVisibleTo(tela) || !botao->parentWidget()->isVisible())
            continue;
        const QRect onde(botao->mapTo(janela.get(), QPoint(0, 0)), botao->size());
        EXPECT_TRUE(visivel.contains(onde)) << botao->text().toStdString() << " at " << onde.x() << "," << onde.y()
                                            << " outside " << visivel.width() << "x" << visivel.height();
    }
    // The screen sits beside the group bar, not under it.
    EXPECT_GE(area->mapTo(janela.get(), QPoint(0, 0)).x(), 193);
    if (qEnvironmentVariableIsSet("PRAVOLT_CAPTURAS"))
        janela->grab().save(qEnvironmentVariable("PRAVOLT_CAPTURAS") + u"/geracao-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));
}

INSTANTIATE_TEST_SUITE_P(Laptops, TelaNaJanelaPrincipal, ::testing::Values(QSize(1280, 720), QSize(1366, 768)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace

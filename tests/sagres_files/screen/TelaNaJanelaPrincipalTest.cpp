// The generation screen inside the main window, at the laptop sizes the
// accountants work on.
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/app/FabricaTelas.h"
#include "core/app/TFrmPrincipalPB2019.h"
#include "sagres_files/screen/TfrmGeraArquivoTXT.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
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

// A run that found errors opens the log under the divider: at least five
// rows of the writers' usual texts read whole at once, without the tip.
TEST_P(TelaNaJanelaPrincipal, theErrorLogShowsFiveWholeRowsAfterARun)
{
    const auto janela = abreGeracao(GetParam());
    auto *tela = qobject_cast<TfrmGeraArquivoTXT *>(janela->area()->currentSubWindow()->widget());
    ASSERT_NE(tela, nullptr);
    testsupport::RegistraEscritorTeste(tela->modulo(), {1});
    tela->cboMesSAGRES->setCurrentIndex(3);
    emit tela->cboMesSAGRES->activated(3);
    tela->edCaminho->setText(inst.saida());
    tela->edEmpresa->setText(u"1"_s);
    tela->edUnidade->setText(u"201045"_s);
    for (QCheckBox *caixa : tela->Ch)
        caixa->setChecked(caixa == tela->Ch[1]);
    tela->btnGeraArq->click();
    for (int k = 0; k < 6; ++k)
        tela->modulo().RegistrarErro(4, u"ACAO"_s, QString::number(1001 + k), u"DENOMINACAO DA ACAO INVALIDA"_s,
                                     u"INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, ATIVIDADE"_s);

    QTableView *grade = tela->DBGridLog;
    ASSERT_GE(grade->model()->rowCount(), TfrmGeraArquivoTXT::LinhasErrosVisiveis);
    const auto inteiras = [grade] {
        int linhas = 0;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            if (grade->rowViewportPosition(r) >= 0
                && grade->rowViewportPosition(r) + grade->rowHeight(r) <= grade->viewport()->height()
                && grade->rowHeight(r) >= static_cast<const QAbstractItemView *>(grade)->sizeHintForRow(r))
                ++linhas;
        return linhas;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return inteiras() >= TfrmGeraArquivoTXT::LinhasErrosVisiveis; }))
        << inteiras() << " whole rows in " << grade->viewport()->height() << " pixels";
    EXPECT_GT(tela->RzSplitter1->sizes().value(0), 0) << "the pages and the status list stay in view";
    // The log spans the screen's width, beside nothing.
    EXPECT_GT(grade->width(), tela->width() * 9 / 10);
    if (qEnvironmentVariableIsSet("PRAVOLT_CAPTURAS"))
        janela->grab().save(qEnvironmentVariable("PRAVOLT_CAPTURAS")
                            + u"/geracao-erros-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));
}

INSTANTIATE_TEST_SUITE_P(Laptops, TelaNaJanelaPrincipal, ::testing::Values(QSize(1280, 720), QSize(1366, 768)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace

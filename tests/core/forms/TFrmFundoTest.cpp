/*
 * Tests MostraModalComFundo, which shows a dialog above a full-screen TFrmFundo backdrop, and
 * tests the backdrop itself. The fixture sends every dialog through ScriptedInteraction. Backdrops
 * really run and their level is recorded, while other dialogs go to the replaceable dialogo
 * function. The tests check return codes for accept, close and a thrown exception, nested levels
 * up to NiveisDeFundo, refusal of a sixth level, and that FrmFundo finds nothing after each call.
 * They also check the backdrop's geometry, colour, opacity and per-level timer.
 */
#include "core/forms/MostraModalComFundo.h"
#include "core/forms/TFrmFundo.h"
#include "tests/support/ScriptedInteraction.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

/// Runs backdrops for real (their timer shows the dialog) and hands every
/// other dialog to `dialogo`.
class FundoTest : public testing::Test {
protected:
    void SetUp() override
    {
        interacao.onDialog = [this](QDialog &d) {
            if (auto *fundo = qobject_cast<TFrmFundo *>(&d)) {
                niveisVistos.push_back(fundo->nivel());
                // The backdrop's own timer opens the target dialog, so the backdrop's exec has to
                // run for dialogo to be reached at all.
                return d.exec();
            }
            return dialogo(d);
        };
    }

    testsupport::ScriptedInteraction interacao;
    // Default for dialogs a test does not script: report 1 without showing anything.
    std::function<int(QDialog &)> dialogo = [](QDialog &) { return 1; };
    std::vector<int> niveisVistos;
};

/// Closes a dialog as the user would, once its modal loop runs.
int fechaDepois(QDialog &d, std::function<void(QDialog &)> como)
{
    // A zero-delay timer fires only after exec has started the modal loop, so accept or close acts
    // on a dialog that is really running.
    QTimer::singleShot(0, &d, [&d, como] { como(d); });
    return d.exec();
}

TEST_F(FundoTest, okDoDialogoDevolveUm)
{
    QDialog form;
    form.setObjectName(QStringLiteral("frmTeste"));
    dialogo = [](QDialog &d) { return fechaDepois(d, [](QDialog &x) { x.accept(); }); };
    EXPECT_EQ(MostraModalComFundo(form), 1);
    EXPECT_EQ(niveisVistos, std::vector<int>{1});
    EXPECT_EQ(interacao.dialogsShown.back(), QStringLiteral("frmTeste"));
    // Once the call returns, the level-1 backdrop is no longer registered.
    EXPECT_EQ(FrmFundo(1), nullptr);
}

TEST_F(FundoTest, fecharPelaJanelaDevolveDois)
{
    QDialog form;
    dialogo = [](QDialog &d) { return fechaDepois(d, [](QDialog &x) { x.close(); }); };
    // Closing through the window rather than accept maps to 2.
    EXPECT_EQ(MostraModalComFundo(form), 2);
    EXPECT_EQ(FrmFundo(1), nullptr);
}

TEST_F(FundoTest, dialogoAbertoDeUmDialogoGanhaONivelDois)
{
    QDialog primeiro;
    QDialog segundo;
    QDialog terceiro;
    int resultadoInterno = 0;
    int resultadoSeguinte = 0;
    dialogo = [&](QDialog &d) {
        if (&d == &primeiro) {
            EXPECT_NE(FrmFundo(1), nullptr);
            // While primeiro is open, segundo gets level 2. Level 2 is freed when it returns, so
            // terceiro takes level 2 again rather than 3, which gives niveisVistos 1, 2, 2.
            resultadoInterno = MostraModalComFundo(segundo);
            EXPECT_EQ(FrmFundo(2), nullptr);
            EXPECT_NE(FrmFundo(1), nullptr);
            resultadoSeguinte = MostraModalComFundo(terceiro);
        }
        return 1;
    };
    EXPECT_EQ(MostraModalComFundo(primeiro), 1);
    EXPECT_EQ(resultadoInterno, 1);
    EXPECT_EQ(resultadoSeguinte, 1);
    EXPECT_EQ(niveisVistos, (std::vector<int>{1, 2, 2}));
}

TEST_F(FundoTest, cincoNiveisEmpilhadosESemSextoNivel)
{
    std::vector<std::unique_ptr<QDialog>> dialogos;
    for (int i = 0; i < 6; ++i)
        dialogos.push_back(std::make_unique<QDialog>());
    int sexto = -1;
    dialogo = [&](QDialog &d) {
        // nivel is d's index in dialogos; dialogs 0 to 3 each open the next, giving five nested
        // levels, and the fifth then asks for a sixth.
        const auto nivel = std::find_if(dialogos.begin(), dialogos.end(), [&](auto &p) { return p.get() == &d; })
            - dialogos.begin();
        if (nivel < 4)
            return MostraModalComFundo(*dialogos[nivel + 1]);
        sexto = MostraModalComFundo(*dialogos[5]);
        return 1;
    };
    EXPECT_EQ(MostraModalComFundo(*dialogos[0]), 1);
    EXPECT_EQ(niveisVistos, (std::vector<int>{1, 2, 3, 4, 5}));
    // No backdrop exists beyond NiveisDeFundo, so the sixth request returns 0 and records no
    // level.
    EXPECT_EQ(sexto, 0);
    for (int nivel = 1; nivel <= NiveisDeFundo; ++nivel)
        EXPECT_EQ(FrmFundo(nivel), nullptr);
}

TEST_F(FundoTest, erroAoMostrarODialogoFechaOFundoSemChegarAoChamador)
{
    QDialog form;
    dialogo = [](QDialog &) -> int { throw std::runtime_error("falhou"); };
    // An exception thrown by the dialog is not passed on to the caller; the call returns 2 and the
    // backdrop is still removed.
    EXPECT_EQ(MostraModalComFundo(form), 2);
    EXPECT_EQ(FrmFundo(1), nullptr);
}

TEST(TFrmFundo, cobreAAreaDeTrabalhoAPartirDaOrigem)
{
    TFrmFundo fundo(1);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(fundo.geometry().topLeft(), QPoint(0, 0));
    // The backdrop runs from (0,0) to the far corner of the available area, so its width is area.x
    // plus area.width, not the width alone.
    EXPECT_EQ(fundo.width(), area.x() + area.width());
    EXPECT_EQ(fundo.height(), area.y() + area.height());
    EXPECT_EQ(fundo.palette().color(QPalette::Window), QColor(83, 83, 83));
    EXPECT_NEAR(fundo.windowOpacity(), 200.0 / 255.0, 0.01);
}

TEST(TFrmFundo, niveisTemSeusTemporizadoresERegistramSeAteSeremDestruidos)
{
    // Expected timer interval for levels 1 to 5 in order.
    const int intervalos[NiveisDeFundo] = {100, 100, 100, 50, 50};
    for (int nivel = 1; nivel <= NiveisDeFundo; ++nivel) {
        {
            TFrmFundo fundo(nivel);
            EXPECT_EQ(fundo.intervalo(), intervalos[nivel - 1]);
            // A backdrop registers under its level on construction and unregisters on destruction;
            // the check right after the inner scope confirms this.
            EXPECT_EQ(FrmFundo(nivel), &fundo);
        }
        EXPECT_EQ(FrmFundo(nivel), nullptr);
    }
}

} // namespace

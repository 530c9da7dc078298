/*
 * Checks the wait window and the checks window of the lookup module. The wait window tests follow
 * the application's override cursor. Showing the window puts a wait cursor on top. Hiding it, or
 * destroying it while shown, takes off only its own cursor, so a cursor pushed earlier by other
 * code survives. frmAguardeVista points at the live instance and reads null once it is destroyed.
 * The checks window gets its read-only memo filled by the caller, centres on its parent, and
 * closes with result 2 from both the close button and Escape.
 */
#include "core/lookup/TFrmVerifica.h"
#include "core/lookup/TfrmAguardeVista.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns the shape of the topmost override cursor, or ArrowCursor when none is set, so tests
// compare a single value whether or not anything was pushed.
Qt::CursorShape overrideShape()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST(AguardeVista, showingSetsTheHourglassAndHidingRestoresIt)
{
    // The null checks below only make sense if the test starts with an empty cursor stack.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        TfrmAguardeVista wait;
        EXPECT_EQ(frmAguardeVista, &wait);
        EXPECT_EQ(wait.lblCaption->text(), QStringLiteral("Aguarde..."));
        EXPECT_EQ(wait.size(), QSize(400, 100));
        wait.lblCaption->setText(QStringLiteral("Aguarde Gerando Impressão..."));
        wait.show();
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        EXPECT_FALSE(wait.ProgressBar->isVisible());
        // A second show while already visible must not push another cursor, since one hide below
        // has to empty the stack.
        wait.show();
        wait.hide();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one show, one restore";
        // Left visible on purpose, so the end of the scope tests that destruction alone removes
        // the cursor.
        wait.show();
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "freed while shown, the cursor comes back";
    EXPECT_TRUE(frmAguardeVista.isNull());
}

TEST(AguardeVista, leavesACursorSetByOthersAlone)
{
    // Stands for a cursor pushed by other code; the window stacks its wait cursor on top and must
    // pop only that one.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    {
        TfrmAguardeVista wait;
        wait.show();
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(overrideShape(), Qt::BusyCursor);
    // Pops the test's own cursor so later tests start with none.
    QApplication::restoreOverrideCursor();
}

TEST(Verifica, listsTheCallersLinesAndClosesWithCancel)
{
    QMainWindow main;
    main.resize(800, 600);
    main.show();
    // The main window is visible at 800 by 600, so the form's centre can be compared with a real
    // parent geometry.
    TFrmVerifica form(&main);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Verificações"));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    form.Memo1->appendPlainText(QStringLiteral("Unidade orçamentária 02.010 sem código do TCE"));
    form.Memo1->appendPlainText(QStringLiteral("Pagamentos sem rateio"));
    form.show();
    EXPECT_EQ(form.Memo1->document()->blockCount(), 2);
    EXPECT_EQ(form.geometry().center(), main.geometry().center());

    auto *close = form.findChild<QPushButton *>(QStringLiteral("btnFechar"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), QStringLiteral("Fecha&r"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), 2);

    form.show();
    // Escape pressed in the memo must close the form exactly like the button, giving result 2
    // again.
    QTest::keyClick(form.Memo1, Qt::Key_Escape);
    EXPECT_EQ(form.result(), 2);
}

} // namespace

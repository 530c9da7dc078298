/*
 * Checks the report PreviewDialog and the PageRenderer it draws with. Dialog tests use
 * ScriptedInteraction to answer shown dialogs, file-name inputs and messages in place of a user.
 * The listing fixture lays out 60 rows in groups of ten with the outline turned on. The tests
 * cover how the dialog opens, clamped page navigation, zoom, search, the outline tree, PDF export
 * and printing through a print dialog redirected to a PDF file. A separate renderer test draws a
 * page into an image and counts dark pixels to check that text falls only inside its element's
 * box.
 */
#include "platform/report/PageRenderer.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"

#include "ReportBuilders.h"
#include "tests/support/ScriptedInteraction.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace reportbuild;

namespace {

// Three pages of 25 rows in groups of 10, with the outline shown.
Document listing()
{
    Body body;
    body.groups.push_back(group(QStringLiteral("G"), band(10, {field(0, 0, 30, QStringLiteral("G"))}), Band()));
    body.detail = band(10, {field(0, 0, 50, QStringLiteral("NOME"))});
    Definition definition = reportbuild::definition(body);
    definition.title = QStringLiteral("Listagem");
    definition.preview.outline = true;
    definition.pageFooter = band(10, {system(0, 0, SystemValue::PageNofM)});
    std::vector<RowsDataSource::Row> values;
    for (int i = 0; i < 60; ++i)
        values.push_back({QStringLiteral("Grupo %1").arg(i / 10 + 1), QStringLiteral("linha %1").arg(i + 1)});
    Report report(definition);
    report.setSource(rows({QStringLiteral("G"), QStringLiteral("NOME")}, values));
    return report.layout();
}

// Reads the number after "Pages:" in pdfinfo output; if the tool printed no such line, for example
// because the file does not exist, it returns -1.
int pdfPages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = text.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : text.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

TEST(PreviewDialog, previewOpensMaximisedAtTheDefinitionsZoomThroughTheInteraction)
{
    testsupport::ScriptedInteraction interaction;
    bool checked = false;
    // The callback sees the dialog while it is open, and its return value becomes the dialog's
    // result; setting checked shows that it ran.
    interaction.onDialog = [&checked](QDialog &dialog) {
        auto &preview = dynamic_cast<report::PreviewDialog &>(dialog);
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_DOUBLE_EQ(preview.zoom(), 100);
        EXPECT_EQ(preview.currentPage(), 0);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização - Listagem"));
        checked = true;
        return 2;
    };
    report::PreviewDialog::preview(listing());
    EXPECT_TRUE(checked);
    EXPECT_EQ(interaction.dialogsShown, std::vector<QString>{QStringLiteral("PreviewDialog")});
}

TEST(PreviewDialog, navigatesAndZoomsWithinTheDocument)
{
    report::PreviewDialog preview(listing());
    ASSERT_GE(preview.document().pageCount(), 3);
    preview.showPage(2);
    EXPECT_EQ(preview.currentPage(), 2);
    // showPage clamps out-of-range numbers: 99 goes to the last page and -5 to the first.
    preview.showPage(99);
    EXPECT_EQ(preview.currentPage(), preview.document().pageCount() - 1);
    preview.showPage(-5);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.setZoom(150);
    EXPECT_DOUBLE_EQ(preview.zoom(), 150);
    // fitWidth works from the widget's size, so the dialog is given a fixed size first; only a
    // lower bound on the zoom is checked.
    preview.resize(900, 700);
    preview.fitWidth();
    EXPECT_GT(preview.zoom(), 10);
}

TEST(PreviewDialog, findNextGoesFromHitToHitAndSaysWhenNothingIsFound)
{
    testsupport::ScriptedInteraction interaction;
    report::PreviewDialog preview(listing());
    const int expected = pageOf(preview.document(), QStringLiteral("linha 40"));
    // The hit has to be past the first page so that the jump to it can be seen.
    ASSERT_GT(expected, 0);
    // The search ignores case, and hits raise no message; a miss raises exactly one message that
    // quotes the text searched for.
    EXPECT_TRUE(preview.findNext(QStringLiteral("LINHA 40")));
    EXPECT_EQ(preview.currentPage(), expected);
    EXPECT_TRUE(preview.findNext(QStringLiteral("Grupo 6")));
    EXPECT_EQ(preview.currentPage(), pageOf(preview.document(), QStringLiteral("Grupo 6")));
    EXPECT_TRUE(interaction.messages.empty());

    EXPECT_FALSE(preview.findNext(QStringLiteral("inexistente")));
    ASSERT_EQ(interaction.messages.size(), 1u);
    EXPECT_EQ(interaction.lastText(), QStringLiteral("Texto não encontrado: \"inexistente\""));
}

TEST(PreviewDialog, outlineListsPagesAndGroupsAndShowsTheChosenOne)
{
    report::PreviewDialog preview(listing());
    QTreeWidget *tree = preview.outline();
    EXPECT_FALSE(tree->isHidden());
    // One top-level item per page; the children are group entries, and clicking the first child
    // under the last page must show that page.
    ASSERT_EQ(tree->topLevelItemCount(), preview.document().pageCount());
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Página 1"));
    QTreeWidgetItem *lastPage = tree->topLevelItem(tree->topLevelItemCount() - 1);
    ASSERT_GT(lastPage->childCount(), 0);
    emit tree->itemClicked(lastPage->child(0), 0);
    EXPECT_EQ(preview.currentPage(), preview.document().pageCount() - 1);
}

TEST(PreviewDialog, exportWritesThePdfChosenAndCancelWritesNothing)
{
    testsupport::ScriptedInteraction interaction;
    QTemporaryDir dir;
    report::PreviewDialog preview(listing());
    // The queued input is a name without an extension, and the written file is expected at that
    // name plus ".pdf".
    interaction.inputs.push_back(dir.filePath(QStringLiteral("saida")));
    EXPECT_TRUE(preview.exportPdf());
    EXPECT_EQ(pdfPages(dir.filePath(QStringLiteral("saida.pdf"))), preview.document().pageCount());

    // No input is queued for the second export, and it must return false and leave only the first
    // file in the folder.
    EXPECT_FALSE(preview.exportPdf());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(PreviewDialog, printSendsThePagesChosenInThePrintDialog)
{
    testsupport::ScriptedInteraction interaction;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    interaction.onDialog = [&path](QDialog &dialog) {
        QPrinter *printer = dynamic_cast<QPrintDialog &>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        // Printer page numbers start at 1, so 2 to 3 prints two pages; returning 1 from the
        // callback accepts the dialog.
        printer->setFromTo(2, 3);
        return 1;
    };
    report::PreviewDialog preview(listing());
    EXPECT_TRUE(preview.print());
    EXPECT_EQ(pdfPages(path), 2);

    // With the handler removed, the second print is expected to return false.
    interaction.onDialog = nullptr;
    EXPECT_FALSE(preview.print());
}

TEST(PageRenderer, drawsTextInsideItsBoxAndNothingElsewhere)
{
    Body body;
    body.detail = band(10, {label(20, 0, 60, QStringLiteral("MMMMMMMM"))});
    Report report(definition(body));
    report.setSource(rows({QStringLiteral("X")}, {{1}}));
    const Document document = report.layout();
    // At 4 pixels per mm, the image is the page size in mm times 4.
    const double dots = 4; // about 100 dpi
    QImage image(int(document.pageWidth * dots), int(document.pageHeight * dots), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report::PageRenderer(document, dots).render(painter, 0);
    painter.end();

    const auto darkIn = [&image](QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // The label's box: x 30 to 90 mm, y 10 to 14 mm.
    EXPECT_GT(darkIn(QRect(30 * 4, 10 * 4, 30 * 4, 4 * 4)), 50);
    EXPECT_EQ(darkIn(QRect(0, 0, image.width(), 9 * 4)), 0);
    EXPECT_EQ(darkIn(QRect(0, 15 * 4, image.width(), image.height() - 15 * 4)), 0);
}

} // namespace

/*
 * Checks the Document that Report::layout produces: its text dump, searching through its text, and
 * the list of texts on one page. The twoPages fixture has a 130 mm detail band, a title, and a
 * shaded footer with a dotted rule and page n of m. It lays out three rows, so two fit on page 1
 * and the third moves to page 2.
 */
#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include "ReportBuilders.h"

#include <gtest/gtest.h>

using namespace reportbuild;

namespace {

Document twoPages()
{
    Body body;
    body.detail = band(130, {field(0, 0, 50, QStringLiteral("NOME"))});
    Definition small = definition(body);
    small.title = QStringLiteral("Teste");
    Element rule;
    rule.kind = ElementKind::Line;
    rule.y = 5, rule.width = 190;
    rule.lineStyle = LineStyle::Dotted;
    Element number = system(150, 0, SystemValue::PageNofM);
    number.align = HAlign::Right;
    small.pageFooter = band(6, {rule, number});
    small.pageFooter.background = QColor(0xdc, 0xdc, 0xdc);
    Report report(small);
    report.setSource(rows({QStringLiteral("NOME")},
                          {{QStringLiteral("Ação")}, {QStringLiteral("Serviço")}, {QStringLiteral("ação final")}}));
    return report.layout();
}

TEST(Document, dumpListsEveryItemOfEveryPage)
{
    // Items carry page coordinates, so the 10 mm margin is added to each: the rows are at y 10 and
    // 140, and the 6 mm footer starts at 297 - 10 - 6 = 281. The footer's background rect is drawn
    // before its elements. The rule at band y 5 lands at 286, and the page number at x 150 lands
    // at 160. With no groups, the outline has one entry per page.
    EXPECT_EQ(twoPages().dump().toStdString(),
              "document \"Teste\" 210.00x297.00 pages 2\n"
              "font f0 \"DejaVu Sans\" 8\n"
              "page 1\n"
              "  text 10.00 10.00 50.00x3.29 f0 left #000000 \"Ação\"\n"
              "  text 10.00 140.00 50.00x3.29 f0 left #000000 \"Serviço\"\n"
              "  rect 10.00 281.00 190.00x6.00 fill #dcdcdc border none w0\n"
              "  line 10.00 286.00 - 200.00 286.00 w0.5 dotted #000000\n"
              "  text 160.00 281.00 50.00x3.29 f0 right #000000 \"Página 1 de 2\"\n"
              "page 2\n"
              "  text 10.00 10.00 50.00x3.29 f0 left #000000 \"ação final\"\n"
              "  rect 10.00 281.00 190.00x6.00 fill #dcdcdc border none w0\n"
              "  line 10.00 286.00 - 200.00 286.00 w0.5 dotted #000000\n"
              "  text 160.00 281.00 50.00x3.29 f0 right #000000 \"Página 2 de 2\"\n"
              "outline\n"
              "  \"Página 1\" -> page 1 at 0.00\n"
              "  \"Página 2\" -> page 2 at 0.00\n");
}

TEST(Document, findGoesOnFromTheLastHitAndWrapsAround)
{
    const Document document = twoPages();
    // The search ignores case: "AÇÃO" finds "Ação" on page 0.
    const auto first = document.find(QStringLiteral("AÇÃO"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 0);
    // Each search starts after the given hit, so the next match is "ação final" on page 1. The
    // search after that finds nothing further and wraps back to the first hit.
    const auto second = document.find(QStringLiteral("ação"), *first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 1);
    const auto third = document.find(QStringLiteral("ação"), *second);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->page, 0);
    EXPECT_EQ(third->item, first->item);
    EXPECT_FALSE(document.find(QStringLiteral("nada disso")));
    EXPECT_FALSE(document.find(QString()));
}

TEST(Document, pageTextsKeepTheDrawingOrder)
{
    const Document document = twoPages();
    // Pages are counted from 0, so 1 is the second page; a page past the end gives an empty list
    // instead of failing.
    EXPECT_EQ(document.pageTexts(1), QStringList({QStringLiteral("ação final"), QStringLiteral("Página 2 de 2")}));
    EXPECT_TRUE(document.pageTexts(5).isEmpty());
}

} // namespace

/*
 * Exercises report layout from end to end: each test builds a Definition with the reportbuild
 * helpers, feeds rows through setSource, calls layout and checks the resulting Document's text
 * lines, outline or fill rectangles. Shared fixtures supply a two-level ledger (UG, then UO inside
 * it) with group, report and page totals, and numbered rows that change group key every given
 * number of rows. Expected amounts use a decimal comma and points between thousands. Every setup
 * call (setSource, setDetailProvider, hooks, setSideSource, setPrintedAt) comes before layout.
 */
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include "ReportBuilders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace reportbuild;
using ::testing::ElementsAre;

namespace {

// The field order matches the order of the values in each row of ledgerRows.
const QStringList ledgerFields{QStringLiteral("UG"), QStringLiteral("UO"), QStringLiteral("NOME"),
                               QStringLiteral("VALOR")};

std::vector<RowsDataSource::Row> ledgerRows()
{
    // The rows arrive already sorted by UG and then UO, as the expected lines assume: A/1 sums
    // 30.00, A/2 5.50, A 35.50, B/1 and B 3.25.
    return {{QStringLiteral("A"), 1, QStringLiteral("x"), money("10.00")},
            {QStringLiteral("A"), 1, QStringLiteral("y"), money("20.00")},
            {QStringLiteral("A"), 2, QStringLiteral("z"), money("5.50")},
            {QStringLiteral("B"), 1, QStringLiteral("w"), money("1.25")},
            {QStringLiteral("B"), 1, QStringLiteral("v"), money("2.00")}};
}

Body ledgerBody()
{
    Body body;
    // The group header carries a sum as well; the expected lines show it printing the whole
    // group's total before the group's detail rows.
    body.groups.push_back(group(QStringLiteral("UG"),
                                band(5, {label(0, 0, 15, QStringLiteral("UG:")), field(20, 0, 20, QStringLiteral("UG")),
                                         sum(100, 0, QStringLiteral("VALOR"))}),
                                band(5, {label(0, 0, 30, QStringLiteral("Total UG")), sum(100, 0, QStringLiteral("VALOR"))})));
    body.groups.push_back(group(QStringLiteral("UO"),
                                band(5, {label(0, 0, 15, QStringLiteral("UO:")), field(20, 0, 20, QStringLiteral("UO")),
                                         sum(100, 0, QStringLiteral("VALOR"))}),
                                band(5, {label(0, 0, 30, QStringLiteral("Total UO")), sum(100, 0, QStringLiteral("VALOR"))})));
    body.detail = band(5, {field(0, 0, 50, QStringLiteral("NOME")),
                           field(100, 0, 30, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"), HAlign::Right)});
    // Report scope sums every row: 10 + 20 + 5.50 + 1.25 + 2 = 38.75.
    body.summary = band(5, {label(0, 0, 30, QStringLiteral("Total geral")),
                            sum(100, 0, QStringLiteral("VALOR"), AggregateScope::Report)});
    return body;
}

// `count` rows of one group key each `perGroup` rows, values 1.00.
std::vector<RowsDataSource::Row> numberedRows(int count, int perGroup = 1000)
{
    std::vector<RowsDataSource::Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("G%1").arg(i / perGroup), QStringLiteral("linha %1").arg(i + 1), money("1.00")});
    return rows;
}
const QStringList numberedFields{QStringLiteral("G"), QStringLiteral("NOME"), QStringLiteral("VALOR")};

TEST(Report, twoLevelGroupsPrintTotalsInHeadersAndFooters)
{
    Report report(definition(ledgerBody()));
    report.setSource(rows(ledgerFields, ledgerRows()));
    const Document document = report.layout();

    // Sixteen bands of 5 mm take 80 mm, well inside one page's body.
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_THAT(allLines(document),
                ElementsAre("UG: | A | 35,50", "UO: | 1 | 30,00", "x | 10,00", "y | 20,00", "Total UO | 30,00",
                            "UO: | 2 | 5,50", "z | 5,50", "Total UO | 5,50", "Total UG | 35,50", "UG: | B | 3,25",
                            "UO: | 1 | 3,25", "w | 1,25", "v | 2,00", "Total UO | 3,25", "Total UG | 3,25",
                            "Total geral | 38,75"));
}

TEST(Report, outlineListsGroupsUnderTheirPages)
{
    Report report(definition(ledgerBody()));
    report.setSource(rows(ledgerFields, ledgerRows()));
    const Document document = report.layout();

    // One top node per page; its children are UG values and their children UO values.
    ASSERT_EQ(document.outline.size(), 1u);
    const OutlineNode &page = document.outline[0];
    EXPECT_EQ(page.title, QStringLiteral("Página 1"));
    ASSERT_EQ(page.children.size(), 2u);
    EXPECT_EQ(page.children[0].title, QStringLiteral("A"));
    ASSERT_EQ(page.children[0].children.size(), 2u);
    EXPECT_EQ(page.children[0].children[1].title, QStringLiteral("2"));
    // Outline nodes carry their y on the page: group B's node lies below A's second UO node.
    EXPECT_GT(page.children[1].y, page.children[0].children[1].y);
}

TEST(Report, groupWithNewPageStartsEachGroupButTheFirstOnAPage)
{
    Body body = ledgerBody();
    // Only the outer UG group breaks pages; UO changes inside A stay on the same page.
    body.groups[0].newPage = true;
    Report report(definition(body));
    report.setSource(rows(ledgerFields, ledgerRows()));
    const Document document = report.layout();

    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(pageLines(document, 0).first(), QStringLiteral("UG: | A | 35,50"));
    EXPECT_EQ(pageLines(document, 1).first(), QStringLiteral("UG: | B | 3,25"));
}

// Body height 277 mm, bands of 10 mm: 27 on a page. Group G0 fills 22 of
// them, so group G1 (header, 10 rows, footer) does not fit below it.
Document keepTogetherRun(bool keepTogether)
{
    Body body;
    body.groups.push_back(group(QStringLiteral("G"), band(10, {field(0, 0, 30, QStringLiteral("G"))}),
                                band(10, {label(0, 0, 30, QStringLiteral("fim"))})));
    body.groups[0].keepTogether = keepTogether;
    body.detail = band(10, {field(0, 0, 50, QStringLiteral("NOME"))});
    // Twenty rows all keyed G0 (numberedRows(20, 20)), then ten G1 rows: G0 with header and footer
    // takes 22 bands, leaving 5 bands, while G1 needs 12.
    std::vector<RowsDataSource::Row> values = numberedRows(20, 20);
    for (int i = 0; i < 10; ++i)
        values.push_back({QStringLiteral("G1"), QStringLiteral("outra %1").arg(i + 1), money("1.00")});
    Report report(definition(body));
    report.setSource(rows(numberedFields, values));
    return report.layout();
}

TEST(Report, keepTogetherMovesAGroupThatDoesNotFitToTheNextPage)
{
    const Document flowing = keepTogetherRun(false);
    // Without keepTogether G1's header takes one of the five remaining bands and its rows spill,
    // so outra 10 lands on page 1.
    EXPECT_EQ(pageOf(flowing, QStringLiteral("G1")), 0);
    EXPECT_EQ(pageOf(flowing, QStringLiteral("outra 10")), 1);

    const Document kept = keepTogetherRun(true);
    ASSERT_EQ(kept.pageCount(), 2);
    EXPECT_EQ(pageOf(kept, QStringLiteral("G1")), 1);
    EXPECT_EQ(pageLines(kept, 1).first(), QStringLiteral("G1"));
    EXPECT_EQ(pageOf(kept, QStringLiteral("outra 10")), 1);
    // When G1 moves, page 0 ends with G0's footer.
    EXPECT_EQ(pageLines(kept, 0).last(), QStringLiteral("fim"));
}

TEST(Report, groupHeaderNeverStaysAloneAtThePageBottom)
{
    // 26 rows of 10 mm leave 17 mm: room for the next header (10 mm) but
    // not for the header and its first row.
    Body body;
    body.groups.push_back(group(QStringLiteral("G"), band(10, {field(0, 0, 30, QStringLiteral("G"))}), Band()));
    body.detail = band(10, {field(0, 0, 50, QStringLiteral("NOME"))});
    Report report(definition(body));
    // numberedRows(27, 26) gives 26 rows under G0 and one row, linha 27, under G1.
    report.setSource(rows(numberedFields, numberedRows(27, 26)));
    const Document document = report.layout();

    // The G1 header moves with its only row instead of staying at the foot of page 0.
    EXPECT_EQ(pageOf(document, QStringLiteral("G1")), 1);
    EXPECT_EQ(pageOf(document, QStringLiteral("linha 27")), 1);
}

TEST(Report, memoOfFortyLinesPushesWhatFollowsAndBreaksAcrossPages)
{
    QStringList text;
    for (int i = 1; i <= 40; ++i)
        text << QStringLiteral("linha %1").arg(i);
    Body body;
    // A 200 mm title leaves 77 mm of page 0's body, too little for a forty-line memo.
    body.title = band(200, {label(0, 0, 50, QStringLiteral("topo"))});
    // The label at y 5 lies inside the memo's area; the expected lines show it after every memo
    // line, so the stretched memo pushes it down.
    body.detail = band(10, {memo(0, 0, 100, text.join(QLatin1Char('\n'))), label(0, 5, 50, QStringLiteral("depois"))});
    body.summary = band(5, {label(0, 0, 50, QStringLiteral("fim"))});
    Report report(definition(body));
    report.setSource(rows({QStringLiteral("X")}, {{1}}));
    const Document document = report.layout();

    ASSERT_EQ(document.pageCount(), 2);
    QStringList expected{QStringLiteral("topo")};
    expected << text << QStringLiteral("depois") << QStringLiteral("fim");
    EXPECT_EQ(allLines(document), expected);
    // Subtracting one leaves out the topo line, leaving only the memo lines printed on page 0.
    const int onFirst = int(pageLines(document, 0).size()) - 1;
    EXPECT_GT(onFirst, 5);
    EXPECT_LT(onFirst, 40);
    // The rest of the memo starts at the top of the next page's body.
    const auto &first = std::get<TextItem>(document.pages[1].items.front());
    EXPECT_EQ(first.text, QStringLiteral("linha %1").arg(onFirst + 1));
    // No page header is defined, so the body, and the memo's rest, starts at the 10 mm top margin.
    EXPECT_NEAR(first.box.top(), 10.0, 1e-6);
}

TEST(Report, aShadedMemoBreaksWhereThePageEndsWithItsShadeCut)
{
    QStringList text;
    for (int i = 1; i <= 100; ++i)
        text << QStringLiteral("linha %1").arg(i);
    Element shaded = memo(0, 0, 100, text.join(QLatin1Char('\n')));
    shaded.background = QColor(0xdc, 0xdc, 0xdc);
    Body body;
    body.title = band(200, {label(0, 0, 50, QStringLiteral("topo"))});
    body.detail = band(10, {shaded});
    Report report(definition(body));
    report.setSource(rows({QStringLiteral("X")}, {{1}}));
    const Document document = report.layout();

    // 200 mm of title leave 77 mm: the memo starts under it, not on a page of its own.
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(pageLines(document, 0).at(1), QStringLiteral("linha 1"));
    double shadedHeight = 0;
    for (const Page &page : document.pages)
        for (const Item &item : page.items)
            if (const auto *fill = std::get_if<RectItem>(&item)) {
                // 287 is the page height less the 10 mm bottom margin; no shade piece may reach
                // past it.
                EXPECT_LE(fill->box.bottom(), 287.0 + 1e-6);
                shadedHeight += fill->box.height();
            }
    // The last item on page 0 is a memo line, whose height serves as one line's height.
    const double lineHeight = std::get<TextItem>(document.pages[0].items.back()).box.height();
    // The pieces on both pages add up to exactly 100 lines, so the cut neither loses nor doubles
    // shade.
    EXPECT_NEAR(shadedHeight, 100 * lineHeight, 1e-6);
}

TEST(Report, subReportPrintsTheDetailRowsOfEachMasterRow)
{
    Body notes;
    notes.title = band(5, {label(5, 0, 30, QStringLiteral("Notas:"))});
    notes.detail = band(5, {field(5, 0, 30, QStringLiteral("NOTA")),
                            field(60, 0, 30, QStringLiteral("VALOR"), QStringLiteral("#,0.00"), HAlign::Right)});
    notes.summary = band(5, {sum(60, 0, QStringLiteral("VALOR"), AggregateScope::Report)});
    Element sub = label(10, 5, 120, QString());
    sub.kind = ElementKind::SubReport;
    // The sub-report is named NOTAS and the provider is registered as notas, and the master field
    // is read as num: the test relies on these names matching without regard to case.
    sub.subReport = Cloned<SubReport>(SubReport{QStringLiteral("NOTAS"), notes});
    Body body;
    body.detail = band(15, {field(0, 0, 20, QStringLiteral("NUM")), sub, label(0, 10, 50, QStringLiteral("fim empenho"))});

    Report report(definition(body));
    report.setSource(rows({QStringLiteral("NUM")}, {{1}, {2}, {3}}));
    int calls = 0;
    // Called once for each master row with that row; row 2 gets an empty source.
    report.setDetailProvider(QStringLiteral("notas"), [&calls](const RowView &master) {
        ++calls;
        std::vector<RowsDataSource::Row> values;
        const qint64 number = master.value(QStringLiteral("num")).toInt64();
        if (number == 1)
            values = {{QStringLiteral("n1"), money("1.00")}, {QStringLiteral("n2"), money("2.00")}};
        if (number == 3)
            values = {{QStringLiteral("n3"), money("7.00")}};
        return rows({QStringLiteral("NOTA"), QStringLiteral("VALOR")}, values);
    });
    const Document document = report.layout();

    EXPECT_EQ(calls, 3);
    // Master row 2 prints neither Notas: nor a total, so a sub-report with no rows prints none of
    // its bands; row 1's summary is 1,00 + 2,00 = 3,00.
    EXPECT_THAT(allLines(document),
                ElementsAre("1", "Notas:", "n1 | 1,00", "n2 | 2,00", "3,00", "fim empenho", "2", "fim empenho", "3",
                            "Notas:", "n3 | 7,00", "7,00", "fim empenho"));
}

TEST(Report, subReportWithoutProviderIsRefused)
{
    Element sub = label(0, 0, 100, QString());
    sub.kind = ElementKind::SubReport;
    sub.subReport = Cloned<SubReport>(SubReport{QStringLiteral("PPNOTA"), Body()});
    Body body;
    body.detail = band(5, {sub});
    Report report(definition(body));
    report.setSource(rows({QStringLiteral("X")}, {{1}}));
    try {
        report.layout();
        // Reaching this line means layout returned without throwing.
        FAIL() << "no error";
    } catch (const ReportError &error) {
        // The error names the sub-report that has no provider.
        EXPECT_TRUE(error.message().contains(QStringLiteral("PPNOTA")));
    }
}

Definition pagedListing()
{
    Body body;
    body.detail = band(10, {field(0, 0, 50, QStringLiteral("NOME"))});
    Definition result = definition(body);
    // The page header shows page N of M and the running total from earlier pages; the footer shows
    // the page number, the page sum and the running total.
    result.pageHeader = band(10, {system(0, 0, SystemValue::PageNofM),
                                  sum(100, 0, QStringLiteral("VALOR"), AggregateScope::Running)});
    result.pageFooter = band(10, {system(0, 0, SystemValue::PageNumber, QStringLiteral("pag 00")),
                                  sum(60, 0, QStringLiteral("VALOR"), AggregateScope::Page),
                                  sum(100, 0, QStringLiteral("VALOR"), AggregateScope::Running)});
    return result;
}

TEST(Report, pageNumberAndCountAreRightOnEveryPage)
{
    Report report(pagedListing());
    report.setSource(rows(numberedFields, numberedRows(60)));
    const Document document = report.layout();

    // 257 mm between header and footer: 25 rows a page.
    ASSERT_EQ(document.pageCount(), 3);
    // 60 rows at 25 a page fill 25, 25 and 10 rows on three pages.
    for (int p = 0; p < 3; ++p) {
        const QStringList lines = pageLines(document, p);
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Página %1 de 3").arg(p + 1))) << lines.first();
        // The pag 00 pattern pads to two digits: page 1 prints pag 01.
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("pag 0%1").arg(p + 1))) << lines.last();
    }
}

TEST(Report, pageFootersSumThePageAndTheRunningTotal)
{
    Report report(pagedListing());
    report.setSource(rows(numberedFields, numberedRows(60)));
    const Document document = report.layout();

    ASSERT_EQ(document.pageCount(), 3);
    // Each row is worth 1.00, so a page's sum equals its row count and the running total adds the
    // pages so far.
    EXPECT_EQ(pageLines(document, 0).last(), QStringLiteral("pag 01 | 25,00 | 25,00"));
    EXPECT_EQ(pageLines(document, 1).last(), QStringLiteral("pag 02 | 25,00 | 50,00"));
    EXPECT_EQ(pageLines(document, 2).last(), QStringLiteral("pag 03 | 10,00 | 60,00"));
    // The header carries forward what the pages before it summed.
    EXPECT_EQ(pageLines(document, 1).first(), QStringLiteral("Página 2 de 3 | 25,00"));
}

struct EmptyCase {
    EmptyData policy;
    // Expected lines for each policy, as UTF-8 so accented text compares correctly.
    std::vector<const char *> lines;
};

class EmptySource : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptySource, printsWhatTheDefinitionAsks)
{
    Definition empty = definition(ledgerBody());
    empty.body.title = band(5, {label(0, 0, 50, QStringLiteral("Título"))});
    empty.pageHeader = band(5, {label(0, 0, 50, QStringLiteral("Cabeçalho"))});
    empty.emptyData = GetParam().policy;
    empty.emptyText = QStringLiteral("Nenhuma informação para imprimir!");
    Report report(empty);
    // An empty list of rows with the ledger's fields.
    report.setSource(rows(ledgerFields, {}));
    const Document document = report.layout();

    // Every policy still yields exactly one page.
    ASSERT_EQ(document.pageCount(), 1);
    QStringList expected;
    for (const char *line : GetParam().lines)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(allLines(document), expected);
}

// BlankReport prints header, title and a zero report total but no group bands; BlankPage prints a
// page without text; MessagePage prints the page header and emptyText but not the title.
INSTANTIATE_TEST_SUITE_P(
    Policies, EmptySource,
    ::testing::Values(EmptyCase{EmptyData::BlankReport, {"Cabeçalho", "Título", "Total geral | 0,00"}},
                      EmptyCase{EmptyData::BlankPage, {}},
                      EmptyCase{EmptyData::MessagePage, {"Cabeçalho", "Nenhuma informação para imprimir!"}}));

TEST(Report, hooksChangeTextsInDefinitionOrderAndHideBands)
{
    Body body;
    body.detail = band(5, {field(0, 0, 30, QStringLiteral("NOME"), {}, HAlign::Left),
                           label(40, 0, 60, QString(), QStringLiteral("lblDobro"))},
                       QStringLiteral("detalhe"));
    body.detail.elements[0].name = QStringLiteral("NOME");
    Report report(definition(body));
    report.setSource(rows(ledgerFields, ledgerRows()));
    QString seen;
    // Hooks are registered as nome, LBLDOBRO and DETALHE against NOME, lblDobro and detalhe, so
    // the test relies on names matching without regard to case.
    report.hooks().onElement(QStringLiteral("nome"), [&seen](ElementPrint &print) {
        seen = print.text;
        print.text = print.text.toUpper();
    });
    // This reads what the NOME hook stored for the same row, so it relies on elements firing in
    // definition order.
    report.hooks().onElement(QStringLiteral("LBLDOBRO"), [&seen](ElementPrint &print) {
        print.text = seen + seen;
        print.visible = seen != QStringLiteral("z");
    });
    // Only UG A rows print: x, y and z; the z row's label is hidden by its own hook.
    report.hooks().onBand(QStringLiteral("DETALHE"), [](BandPrint &print) {
        print.visible = print.row.value(QStringLiteral("UG")).toString() == QStringLiteral("A");
    });
    const Document document = report.layout();

    EXPECT_THAT(allLines(document), ElementsAre("X | xx", "Y | yy", "Z"));
}

TEST(Report, sideSourceFieldsReadTheFirstRowOfTheirSource)
{
    Body body;
    body.detail = band(5, {field(0, 0, 30, QStringLiteral("NOME"))});
    Definition header = definition(body);
    Element entity = field(0, 0, 100, QStringLiteral("CLNT1"));
    // The field reads CLNT1 from the first row of the side source named DBCliente, not from the
    // main rows.
    entity.source = QStringLiteral("DBCliente");
    header.pageHeader = band(5, {entity});
    Report report(header);
    report.setSource(rows(ledgerFields, ledgerRows()));
    report.setSideSource(QStringLiteral("DBCliente"),
                         rows({QStringLiteral("CLNT1")}, {{QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")}}));
    const Document document = report.layout();

    EXPECT_EQ(pageLines(document, 0).first(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
}

TEST(Report, printDateUsesTheRunsMoment)
{
    Body body;
    // No main source is set, yet the summary still prints once.
    body.summary = band(5, {system(0, 0, SystemValue::DateTime)});
    Report report(definition(body));
    // A fixed moment keeps the output independent of the clock.
    report.setPrintedAt(QDateTime(QDate(2019, 12, 31), QTime(23, 59, 1)));
    const Document document = report.layout();

    // Day first, with seconds.
    EXPECT_EQ(allLines(document), QStringList{QStringLiteral("31/12/2019 23:59:01")});
}

TEST(Report, bandBackgroundCoversEveryPieceOfABrokenBand)
{
    QStringList text;
    for (int i = 1; i <= 100; ++i)
        text << QStringLiteral("linha %1").arg(i);
    Body body;
    body.detail = band(10, {memo(0, 0, 100, text.join(QLatin1Char('\n')))});
    body.detail.background = QColor(0xdc, 0xdc, 0xdc);
    Report report(definition(body));
    report.setSource(rows({QStringLiteral("X")}, {{1}}));
    const Document document = report.layout();

    ASSERT_EQ(document.pageCount(), 2);
    for (const Page &page : document.pages) {
        // The band fill is each page's first item, drawn beneath the memo text, starting at the
        // body's top on both pages.
        const auto *fill = std::get_if<RectItem>(&page.items.front());
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->fill, QColor(0xdc, 0xdc, 0xdc));
        EXPECT_NEAR(fill->box.top(), 10.0, 1e-6);
        EXPECT_LE(fill->box.bottom(), 287.0 + 1e-6);
    }
}

} // namespace

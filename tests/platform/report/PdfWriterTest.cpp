/*
 * Checks PdfWriter by writing laid-out reports to PDF and reading them back with the external
 * pdfinfo and pdftotext tools. The annex fixture is a landscape report with a header holding a
 * transparent logo, a dotted rule, a shaded box and page n of m. It has one group by UG with a
 * subtotal and a grand total. The tests check page count, page size, title and a cap on file size.
 * They also check the extracted text, where a right-aligned amount ends, the error for a folder
 * that does not exist, and that an empty report still gives a one-page PDF.
 */
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include "ReportBuilders.h"

#include <QBuffer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportbuild;

namespace {

// On a timeout after 30 s or a nonzero exit, run returns a marker string that holds stderr instead
// of the output, so a missing or failing tool shows up as a failed comparison with its reason.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Picks the value from a "Name: value" line of pdfinfo output; if there is no such line, the
// capture is empty.
QString infoField(const QString &info, const QString &name)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(name), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// The transparent variant is half-alpha red in ARGB, so a logo built from it makes the writer
// handle an alpha channel; otherwise the image is opaque blue.
QByteArray pngBytes(bool transparent)
{
    QImage image(8, 8, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(transparent ? QColor(255, 0, 0, 128) : QColor(Qt::blue));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A landscape annex: a header with the entity, page n of m and a logo,
// one group with totals, amounts right-aligned.
Definition annex()
{
    Body body = [] {
        Body result;
        result.groups.push_back(group(
            QStringLiteral("UG"), band(6, {label(0, 0, 20, QStringLiteral("Unidade")), field(25, 0, 40, QStringLiteral("UG"))}),
            band(6, {label(0, 0, 80, QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA")), sum(150, 0, QStringLiteral("VALOR"))})));
        result.detail = band(5, {field(0, 0, 60, QStringLiteral("NOME")),
                                 field(150, 0, 30, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"), HAlign::Right)});
        result.summary = band(6, {label(0, 0, 50, QStringLiteral("TOTAL GERAL")),
                                  sum(150, 0, QStringLiteral("VALOR"), AggregateScope::Report)});
        return result;
    }();
    Definition result = definition(body);
    result.title = QStringLiteral("Anexo I");
    result.page.orientation = PageSetup::Orientation::Landscape;
    Element entity = label(0, 0, 150, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
    entity.font = Font{QStringLiteral("DejaVu Sans"), 14, true, false, false};
    Element logo;
    logo.kind = ElementKind::Image;
    logo.x = 240, logo.width = 15, logo.height = 15;
    logo.image = pngBytes(true);
    Element rule;
    rule.kind = ElementKind::Line;
    rule.y = 16, rule.width = 277;
    rule.lineStyle = LineStyle::Dotted;
    Element shade;
    shade.kind = ElementKind::Rectangle;
    shade.y = 17, shade.width = 100, shade.height = 3;
    shade.background = QColor(0xdc, 0xdc, 0xdc);
    Element page = system(200, 0, SystemValue::PageNofM);
    page.align = HAlign::Right;
    page.width = 35;
    result.pageHeader = band(20, {entity, logo, rule, shade, page});
    return result;
}

// Every row has the same UG, so all of them fall in one group. Amounts are 1234.56 + i/100, so 60
// rows add up to 60 × 1234.56 + 17.70 = 74091.30, which is both the group total and the grand
// total checked below.
std::vector<RowsDataSource::Row> annexRows(int count)
{
    std::vector<RowsDataSource::Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("02.001"), QStringLiteral("Fornecedor Ação %1").arg(i + 1),
                        fb::Value(text::Decimal(123456 + i, 2))});
    return rows;
}

TEST(PdfWriter, writesThePagesAtTheirSizeWithSearchableText)
{
    Report report(annex());
    report.setSource(rows({QStringLiteral("UG"), QStringLiteral("NOME"), QStringLiteral("VALOR")}, annexRows(60)));
    const Document document = report.layout();
    // The page-count and page-text checks below expect exactly two pages from these 60 rows.
    ASSERT_EQ(document.pageCount(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anexo.pdf"));
    PdfWriter::write(document, path);

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_EQ(infoField(info, QStringLiteral("Pages")), QStringLiteral("2"));
    // Landscape A4 is 297 × 210 mm, which at 72/25.4 points per mm is 841.89 × 595.28 points.
    EXPECT_TRUE(infoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("841.89 x 595.28 pts"))) << info;
    EXPECT_EQ(infoField(info, QStringLiteral("Title")), QStringLiteral("Anexo I"));
    EXPECT_LT(QFileInfo(path).size(), 60000);

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página 2 de 2")));
    // With -layout, a label and its amount stay on one text line with spaces between them, so \s+
    // joins them; amounts use a dot for thousands and a comma for decimals.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Fornecedor Ação 1\\s+1.234,56"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA\\s+74.091,30"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL GERAL\\s+74.091,30"))));
}

TEST(PdfWriter, pdfTextStandsWhereTheLayoutPutIt)
{
    Report report(annex());
    report.setSource(rows({QStringLiteral("UG"), QStringLiteral("NOME"), QStringLiteral("VALOR")}, annexRows(1)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.pdf"));
    PdfWriter::write(report.layout(), path);

    // Right-aligned amounts end at the right edge of their box (10 + 150 + 30 mm).
    const QString box = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // pdftotext -bbox gives each word's box in points, and xMax is its right edge.
    const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>1.234,56<"));
    const QRegularExpressionMatch match = word.match(box);
    ASSERT_TRUE(match.hasMatch()) << box;
    // Points are turned into mm with × 25.4 / 72 and compared with the box's right edge, 190 mm,
    // within 0.3 mm.
    EXPECT_NEAR(match.captured(1).toDouble() * 25.4 / 72, 190.0, 0.3);
}

TEST(PdfWriter, anUnwritableFileIsAClearError)
{
    Report report(annex());
    // No source is set, so the layout has no rows; the write must still fail on the path, and the
    // message must quote it.
    const Document document = report.layout();
    try {
        PdfWriter::write(document, QStringLiteral("/nonexistent-folder/x.pdf"));
        FAIL() << "no error";
    } catch (const ReportError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("/nonexistent-folder/x.pdf")));
    }
}

TEST(PdfWriter, emptyDocumentPageIsStillAValidPdf)
{
    Definition blank = annex();
    // With BlankPage set for empty data and no source given, the layout must still give one page,
    // and the PDF must be valid.
    blank.emptyData = EmptyData::BlankPage;
    Report report(blank);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blank.pdf"));
    PdfWriter::write(report.layout(), path);
    EXPECT_EQ(infoField(run(QStringLiteral("pdfinfo"), {path}), QStringLiteral("Pages")), QStringLiteral("1"));
}

} // namespace

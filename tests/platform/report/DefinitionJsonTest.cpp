/*
 * Checks that DefinitionJson saves a report Definition as JSON and loads it back. The everything
 * fixture sets every element kind and option, so that saving, loading and saving again can be
 * compared byte for byte and the loaded fields checked one by one. Other tests run the same round
 * trip through files. They also check that malformed, foreign or invalid input raises a
 * ReportError whose message starts with a fixed prefix and gives the dotted path of the bad key.
 * Attributes that are left out must load with their defaults.
 */
#include "platform/report/DefinitionJson.h"
#include "platform/report/ReportError.h"

#include "ReportBuilders.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportbuild;

namespace {

// Builds a 4x2 single-colour PNG in memory; the load test calls it again and compares the result
// byte for byte with the loaded image, so the two calls must give the same bytes.
QByteArray pngBytes()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x40, 0x80));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A page header with a styled label, a line, a box, embedded and data
// pictures, page n of m and the date.
Band everyHeaderElement()
{
    Element title = label(0, 0, 120, QStringLiteral("Título"), QStringLiteral("tit"));
    title.font = Font{QStringLiteral("DejaVu Sans"), 12, true, false, true};
    title.align = HAlign::Center;
    // A semi-transparent background, so the round trip must keep the alpha channel; the load test
    // compares the colour with alpha 0x80.
    title.background = QColor(0xdc, 0xdc, 0xdc, 0x80);
    Element line;
    line.kind = ElementKind::Line;
    line.width = 200;
    line.linePosition = LinePosition::Bottom;
    line.lineStyle = LineStyle::Dotted;
    line.lineWidth = 0.25;
    Element box;
    box.kind = ElementKind::Rectangle;
    box.width = 50, box.height = 10;
    box.background = QColor(0x9c, 0xde, 0xf7);
    Element logo;
    logo.kind = ElementKind::Image;
    logo.width = 20, logo.height = 20;
    logo.image = pngBytes();
    // dataLogo starts as a copy of the embedded logo, then its bytes are cleared so that it takes
    // its picture from field LOGO of source DBLogo instead.
    Element dataLogo = logo;
    dataLogo.image.clear();
    dataLogo.field = QStringLiteral("LOGO");
    dataLogo.source = QStringLiteral("DBLogo");
    dataLogo.keepAspect = false;
    Band header = band(25, {title, line, box, logo, dataLogo,
                            system(150, 0, SystemValue::PageNofM, QStringLiteral("Página {page} de {pages}")),
                            system(150, 5, SystemValue::Date, QStringLiteral("dd/mm/yyyy"))},
                       QStringLiteral("ppHeaderBand1"));
    // Turned off so the round trip has to carry this band flag as well.
    header.printOnFirstPage = false;
    return header;
}

// A definition that uses every kind of element and every option.
Definition everything()
{
    Definition result = definition(Body());
    result.title = QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS");
    result.page.paper = QStringLiteral("Letter");
    result.page.orientation = PageSetup::Orientation::Landscape;
    // Width and height are given in portrait order with a landscape orientation; the load test
    // expects pageWidth() to be 279.4, so the larger side becomes the width.
    result.page.width = 215.9;
    result.page.height = 279.4;
    result.font.size = 7.5;
    result.emptyData = EmptyData::MessagePage;
    result.emptyText = QStringLiteral("Nenhuma informação para imprimir!");
    result.preview.outline = true;
    result.preview.zoom = 75;
    result.pageHeader = everyHeaderElement();
    result.pageFooter = band(6, {sum(100, 0, QStringLiteral("valor"), AggregateScope::Running)});
    result.pageFooter.printOnLastPage = false;

    Body notes;
    notes.detail = band(4, {field(0, 0, 40, QStringLiteral("numero"))});
    Element sub;
    sub.kind = ElementKind::SubReport;
    sub.y = 5, sub.width = 150, sub.height = 5;
    sub.subReport = Cloned<SubReport>(SubReport{QStringLiteral("PPNota"), notes});
    Element amount = field(100, 0, 30, QStringLiteral("valor"), QStringLiteral("#,0.00;(#,0.00)"), HAlign::Right);
    amount.blankWhenZero = true;
    // The element starts as a group-level sum at level 1 and is turned into a count; the load test
    // checks both the kind and the level.
    Element count = sum(140, 0, QStringLiteral("valor"), AggregateScope::Group, 1);
    count.aggregate = AggregateKind::Count;
    // The CR LF pair in the memo text means control characters must pass through the JSON escaping
    // unchanged for the byte-equal round trip.
    Element text = memo(0, 10, 90, QStringLiteral("Erro:\r\nlinha"));
    text.field = QStringLiteral("ERRO");
    text.wordWrap = true;
    text.visible = false;
    // The element order matters because the load test reads them by position: [1] count, [2]
    // hidden memo, [3] subreport.
    result.body.detail = band(10, {amount, count, text, sub});
    result.body.detail.keepTogether = true;
    result.body.detail.background = QColor(Qt::white);
    Group byType = group(QStringLiteral("TIPO"), band(5, {field(0, 0, 30, QStringLiteral("TIPO"))}), Band());
    byType.newPage = true;
    byType.keepTogether = true;
    byType.captionField = QStringLiteral("NOME");
    result.body.groups.push_back(byType);
    result.body.title = band(8, {label(0, 0, 100, QStringLiteral("Annex"))});
    result.body.summary = band(8, {sum(100, 0, QStringLiteral("valor"), AggregateScope::Report)});
    return result;
}

// The FAIL inside the try is reached only if load returns normally. Any other exception type is
// not caught here, and the test ends with an error.
void expectRefused(const QByteArray &json, const QString &part)
{
    try {
        DefinitionJson::load(json);
        FAIL() << "accepted: " << json.toStdString();
    } catch (const ReportError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Layout de relatório inválido"))) << error.message();
        EXPECT_TRUE(error.message().contains(part)) << error.message() << " lacks " << part;
    }
}

// Wraps a report object in a valid envelope of format and version 1, so that only the report part
// under test can be at fault.
QByteArray withReport(const char *reportJson)
{
    return QByteArray(R"({"format":"pravolt-report","version":1,"report":)") + reportJson + "}";
}

TEST(DefinitionJson, saveLoadSaveGivesTheSameBytes)
{
    // Equal bytes require save to write keys and numbers in a fixed way, and load to keep every
    // attribute that save writes.
    const QByteArray first = DefinitionJson::save(everything());
    const QByteArray second = DefinitionJson::save(DefinitionJson::load(first));
    EXPECT_EQ(first, second);
    // These two checks also fix the spacing after the colon, which the version test below relies
    // on when it edits the text.
    EXPECT_TRUE(first.contains("\"format\": \"pravolt-report\""));
    EXPECT_TRUE(first.contains("\"version\": 1"));
}

TEST(DefinitionJson, loadKeepsWhatWasSaved)
{
    const Definition loaded = DefinitionJson::load(DefinitionJson::save(everything()));
    EXPECT_EQ(loaded.title, QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"));
    EXPECT_EQ(loaded.page.orientation, PageSetup::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(loaded.page.pageWidth(), 279.4);
    EXPECT_EQ(loaded.pageHeader.elements[0].background, QColor(0xdc, 0xdc, 0xdc, 0x80));
    EXPECT_TRUE(loaded.pageHeader.elements[0].font->underline);
    EXPECT_EQ(loaded.pageHeader.elements[3].image, pngBytes());
    EXPECT_EQ(loaded.body.detail.elements[1].aggregate, AggregateKind::Count);
    EXPECT_EQ(loaded.body.detail.elements[1].groupLevel, 1);
    EXPECT_FALSE(loaded.body.detail.elements[2].visible);
    ASSERT_TRUE(loaded.body.detail.elements[3].subReport);
    EXPECT_EQ(loaded.body.detail.elements[3].subReport->source, QStringLiteral("PPNota"));
    EXPECT_EQ(loaded.body.detail.elements[3].subReport->body.detail.elements[0].field, QStringLiteral("numero"));
    EXPECT_TRUE(loaded.body.groups[0].newPage);
    EXPECT_EQ(loaded.emptyData, EmptyData::MessagePage);
}

TEST(DefinitionJson, filesRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.json"));
    DefinitionJson::saveFile(everything(), path);
    // The saved bytes are compared rather than the Definitions, so file loading is judged by the
    // same test as the in-memory round trip.
    EXPECT_EQ(DefinitionJson::save(DefinitionJson::loadFile(path)), DefinitionJson::save(everything()));
    EXPECT_THROW(DefinitionJson::loadFile(dir.filePath(QStringLiteral("missing.json"))), ReportError);
}

TEST(DefinitionJson, malformedTruncatedOrForeignTextIsRefused)
{
    const QByteArray good = DefinitionJson::save(everything());
    // Cutting the valid output in half leaves truncated JSON. Empty input fails in the same way,
    // while "[1,2]" is valid JSON that is not an object. Each of the last three cases lacks or
    // spoils one envelope key: format, version or report.
    expectRefused(good.left(good.size() / 2), QStringLiteral("não é JSON válido"));
    expectRefused(QByteArray(), QStringLiteral("não é JSON válido"));
    expectRefused("[1,2]", QStringLiteral("não é um objeto"));
    expectRefused(R"({"format":"outro","version":1,"report":{}})", QStringLiteral("formato"));
    expectRefused(R"({"format":"pravolt-report","report":{}})", QStringLiteral("falta a versão"));
    expectRefused(R"({"format":"pravolt-report","version":1})", QStringLiteral("falta o relatório"));
}

TEST(DefinitionJson, unknownVersionIsRefused)
{
    QByteArray json = DefinitionJson::save(everything());
    // This works only because save writes exactly "\"version\": 1"; the refusal message must quote
    // the version it read.
    json.replace("\"version\": 1", "\"version\": 2");
    expectRefused(json, QStringLiteral("versão 2 não suportada"));
}

TEST(DefinitionJson, badContentIsRefusedSayingWhere)
{
    // Error paths name each level: dotted object keys, and arrays with an index such as
    // elements[0].
    expectRefused(withReport(R"({"colour":1})"), QStringLiteral("report.colour: chave desconhecida"));
    expectRefused(withReport(R"({"page":{"width":"wide"}})"), QStringLiteral("report.page.width: esperado um número"));
    expectRefused(withReport(R"({"body":{"detail":{"elements":[{"kind":"chart"}]}}})"),
                  QStringLiteral("report.body.detail.elements[0].kind: valor desconhecido \"chart\""));
    expectRefused(withReport(R"({"body":{"detail":{"elements":[{"x":1}]}}})"),
                  QStringLiteral("report.body.detail.elements[0].kind: falta o tipo"));
    // Allowed keys depend on the element kind, so text, which is valid on other kinds, is an
    // unknown key on a line.
    expectRefused(withReport(R"({"body":{"detail":{"elements":[{"kind":"line","text":"x"}]}}})"),
                  QStringLiteral("elements[0].text: chave desconhecida"));
    expectRefused(withReport(R"({"body":{"groups":[{"header":{"background":"blue"}}]}})"),
                  QStringLiteral("report.body.groups[0].header.background: cor inválida"));
    // Left and right margins of 150 each add up to more than the default page width of 210 mm.
    expectRefused(withReport(R"({"page":{"margins":{"left":150,"right":150}}})"),
                  QStringLiteral("margens inválidos"));
    expectRefused(withReport(R"({"body":{"detail":{"height":-5}}})"),
                  QStringLiteral("report.body.detail.height: medida negativa"));
}

TEST(DefinitionJson, leftOutAttributesTakeTheirDefaults)
{
    // Only a detail band with one field is given; everything else must come from defaults, such as
    // a 297 mm page height, a visible element and black text.
    const Definition loaded =
        DefinitionJson::load(withReport(R"({"body":{"detail":{"height":5,"elements":[{"kind":"field","field":"X"}]}}})"));
    EXPECT_EQ(loaded.font.family, QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(loaded.page.pageHeight(), 297);
    ASSERT_EQ(loaded.body.detail.elements.size(), 1u);
    EXPECT_TRUE(loaded.body.detail.elements[0].visible);
    EXPECT_EQ(loaded.body.detail.elements[0].color, QColor(Qt::black));
}

} // namespace

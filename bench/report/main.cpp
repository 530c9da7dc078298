// bench_report: laying out and writing a large listing as PDF, against
// loading the same rows from the database.
//
//   bench_report [rows]        (default 100,000: about 2,000 pages)
//
// It fills a throwaway embedded database with a listing of commitments
// (managing unit, budget unit, number, date, creditor, amount), then times:
//   load    attach, SELECT every row ordered for the groups, fetch them all
//           into memory through platform/fb, detach;
//   report  lay the rows out (two group levels with totals in headers and
//           footers, page totals and running totals, page n of m) and write
//           the PDF file.
// Each runs three times and the fastest run counts (the first run of each
// also pays for starting the engine and loading the fonts).

#include "bench/common/MixedTable.h"
#include "bench/common/Stopwatch.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/report/RowsDataSource.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

using namespace report;

constexpr int rounds = 3;

// Rows come sorted by UG, then UO, then NUM, the same order as the two group levels that listing()
// defines on UG and UO.
const QString query = QStringLiteral("SELECT UG, UO, NUM, DATAE, CREDOR, VALOR FROM EMPENHO ORDER BY UG, UO, NUM");
// The column names in the SELECT's order; the listing's Field and Aggregate elements refer to
// these names.
const QStringList fields{QStringLiteral("UG"),    QStringLiteral("UO"),     QStringLiteral("NUM"),
                         QStringLiteral("DATAE"), QStringLiteral("CREDOR"), QStringLiteral("VALOR")};

// Creates the database and fills EMPENHO from a key K. For K = 2600, integer division gives
// 'Unidade Gestora 1' (2600/2500) and UO '02.010' (2600/250 = 10, padded to three digits). So UG
// changes every 2,500 keys and UO every 250, giving ten budget units per managing unit. MOD
// spreads the dates over 2019.
void fill(const fb::ConnectionOptions &options, int rows)
{
    fb::Connection connection = fb::Connection::create(options);
    benchsupport::createGeneratedTable(connection, QStringLiteral(R"(
        CREATE TABLE EMPENHO (UG VARCHAR(60), UO VARCHAR(10), NUM INTEGER, DATAE DATE,
                              CREDOR VARCHAR(60), VALOR NUMERIC(15,2)))"),
                                       QStringLiteral(R"(
            INSERT INTO EMPENHO VALUES ('Unidade Gestora ' || (:K / 2500), '02.' || LPAD(:K / 250, 3, '0'), :K,
                                        DATEADD(MOD(:K, 365) DAY TO DATE '2019-01-01'),
                                        'Fornecedor ' || MOD(:K * 7, 3001) || ' Ação São João', MOD(:K * 37, 100000) * 1.07))"),
                                       rows);
}

// The timer starts before the attach and stops after close(), so attaching, fetching every row and
// detaching all count toward the load time. The rows are returned for the report round that
// follows.
std::vector<RowsDataSource::Row> load(const fb::ConnectionOptions &options, double &seconds)
{
    const benchsupport::Stopwatch timer;
    std::vector<RowsDataSource::Row> rows;
    fb::Connection connection(options);
    fb::Transaction transaction(connection, fb::TransactionOptions().setReadOnly(true));
    fb::Statement select(connection, &transaction, query);
    select.execute();
    while (select.fetch())
        rows.push_back(select.row());
    transaction.commit();
    connection.close();
    seconds = timer.seconds();
    return rows;
}

// Builds a 4-unit-high element. A Label keeps value as its text; every other kind takes it as a
// field name. Aggregates and the VALOR field get the money format. For example, text(Field, 167,
// 30, "VALOR") is formatted "#,0.00;-#,0.00".
Element text(ElementKind kind, double x, double width, const QString &value, HAlign align = HAlign::Left)
{
    Element element;
    element.kind = kind;
    element.x = x;
    element.width = width;
    element.height = 4;
    element.align = align;
    (kind == ElementKind::Label ? element.text : element.field) = value;
    if (kind == ElementKind::Aggregate || value == QLatin1String("VALOR"))
        element.format = QStringLiteral("#,0.00;-#,0.00");
    return element;
}

// A right-aligned 30-wide aggregate over VALOR. The scope chooses what it totals: page, running,
// group or report.
Element total(double x, AggregateScope scope)
{
    Element element = text(ElementKind::Aggregate, x, 30, QStringLiteral("VALOR"), HAlign::Right);
    element.scope = scope;
    return element;
}

Band band(double height, std::vector<Element> elements)
{
    Band result;
    result.height = height;
    result.elements = std::move(elements);
    return result;
}

// Page header, 16 high: entity name and page n of m on the first line, column labels at y 9, and a
// rule at y 14.
Definition listing()
{
    Definition definition;
    definition.title = QStringLiteral("Relação de Empenhos Emitidos");
    Element entity = text(ElementKind::Label, 0, 150, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    entity.font = Font{QStringLiteral("DejaVu Sans"), 12, true, false, false};
    entity.height = 6;
    Element page = text(ElementKind::System, 150, 47, QString(), HAlign::Right);
    page.system = SystemValue::PageNofM;
    Element rule;
    rule.kind = ElementKind::Line;
    rule.y = 14;
    rule.width = 197;
    definition.pageHeader = band(16, {entity, page, text(ElementKind::Label, 0, 30, QStringLiteral("Número")),
                                      text(ElementKind::Label, 20, 20, QStringLiteral("Data")),
                                      text(ElementKind::Label, 45, 80, QStringLiteral("Credor")),
                                      text(ElementKind::Label, 167, 30, QStringLiteral("Valor"), HAlign::Right), rule});
    // Skips indices 0 and 1 (entity, page) and the last element (the rule), so only the four
    // column labels move to y 9. If elements are added to the band after the rule, these bounds
    // shift.
    for (std::size_t i = 2; i < definition.pageHeader.elements.size() - 1; ++i)
        definition.pageHeader.elements[i].y = 9;
    definition.pageFooter = band(6, {text(ElementKind::Label, 0, 50, QStringLiteral("Total da página")),
                                     total(120, AggregateScope::Page), total(167, AggregateScope::Running)});

    Group unit;
    unit.field = QStringLiteral("UG");
    unit.header = band(5, {text(ElementKind::Field, 0, 120, QStringLiteral("UG")), total(167, AggregateScope::Group)});
    unit.header.background = QColor(0xdc, 0xdc, 0xdc);
    unit.footer = band(5, {text(ElementKind::Label, 0, 120, QStringLiteral("TOTAL DA UNIDADE GESTORA")),
                           total(167, AggregateScope::Group)});
    Group budget;
    budget.field = QStringLiteral("UO");
    budget.keepTogether = false;
    budget.header = band(5, {text(ElementKind::Field, 5, 60, QStringLiteral("UO"))});
    budget.footer = band(5, {text(ElementKind::Label, 5, 120, QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA")),
                             total(167, AggregateScope::Group)});
    definition.body.groups = {unit, budget};
    Element date = text(ElementKind::Field, 20, 22, QStringLiteral("DATAE"));
    date.format = QStringLiteral("dd/mm/yyyy");
    definition.body.detail =
        band(5.2, {text(ElementKind::Field, 0, 18, QStringLiteral("NUM"), HAlign::Right), date,
                   text(ElementKind::Field, 45, 110, QStringLiteral("CREDOR")),
                   text(ElementKind::Field, 167, 30, QStringLiteral("VALOR"), HAlign::Right)});
    definition.body.summary = band(6, {text(ElementKind::Label, 0, 50, QStringLiteral("TOTAL GERAL")),
                                       total(167, AggregateScope::Report)});
    return definition;
}

// Takes the rows by value so the caller can move them in. The first timer reading separates layout
// from PDF writing. pages is set from the laid-out document, and the return value is layout plus
// PDF.
double layOutAndWrite(std::vector<RowsDataSource::Row> rows, const QString &path, int &pages)
{
    const benchsupport::Stopwatch timer;
    Report report(listing());
    report.setSource(std::make_unique<RowsDataSource>(fields, std::move(rows)));
    const Document document = report.layout();
    const double layout = timer.seconds();
    PdfWriter::write(document, path);
    pages = document.pageCount();
    const double all = timer.seconds();
    std::printf("  layout %.3f s, pdf %.3f s\n", layout, all - layout);
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    // Selects the offscreen platform unless one is already set, so QGuiApplication can start
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A non-numeric argument converts to 0 and is rejected below with exit code 2.
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100'000;
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_report [rows]\n");
        return 2;
    }
    QTemporaryDir dir;
    // Forced writes are off so that filling the throwaway database is not slowed by synchronous
    // disk writes.
    const fb::ConnectionOptions options =
        fb::ConnectionOptions().setDatabase(dir.filePath(QStringLiteral("bench.fdb"))).setForcedWrites(false);
    try {
        fill(options, count);
        // Start far above any real time so that the first round's std::min always takes that
        // round's figure.
        double loadTime = 1e30, reportTime = 1e30;
        std::size_t loaded = 0;
        int pages = 0;
        for (int round = 0; round < rounds; ++round) {
            double seconds = 0;
            std::vector<RowsDataSource::Row> rows = load(options, seconds);
            loadTime = std::min(loadTime, seconds);
            // Recorded before the move below empties the vector. Like pages, it holds the last
            // round's value.
            loaded = rows.size();
            // Every round writes to the same listing.pdf path, overwriting the previous file.
            reportTime = std::min(reportTime, layOutAndWrite(std::move(rows), dir.filePath(QStringLiteral("listing.pdf")), pages));
        }
        // The size of the PDF the last round wrote.
        const qint64 size = QFileInfo(dir.filePath(QStringLiteral("listing.pdf"))).size();
        std::printf("rows:            %zu\npages:           %d (%.1f MB)\n", loaded, pages, double(size) / 1e6);
        // The target is met only when laying out and writing take less time than loading the same
        // rows.
        std::printf("load from db:    %.3f s\nlayout + pdf:    %.3f s\nratio:           %.2f (target < 1: %s)\n",
                    loadTime, reportTime, reportTime / loadTime, reportTime < loadTime ? "met" : "missed");
    } catch (const fb::Exception &error) {
        // A database failure prints its message and exits with 1, as does any other exception
        // below.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

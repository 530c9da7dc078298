// bench_fb: how fast the Firebird layer reads a large result, against isql
// reading the same query, both in the same run on the same file.
//
//   bench_fb [rows]        (default 1,000,000)
//
// It fills a throwaway database with rows of ten mixed columns, then times
// fetching all of them through platform/fb (attach, fetch, detach) and through
// `isql-fb -q -i script` with its output going to /dev/null. The embedded
// engine holds the file for one process at a time, so the two run in turn;
// each runs twice and the faster run counts.

#include "bench/common/MixedTable.h"
#include "bench/common/Stopwatch.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QString query = benchsupport::mixedTableQuery();

void fill(const fb::ConnectionOptions &options, int rows)
{
    fb::Connection conn = fb::Connection::create(options);
    benchsupport::createMixedTable(conn, rows);
}

// Attach, read every row, detach. Reads a value of each row so the
// decoding is not skipped.
double fetchThroughLayer(const fb::ConnectionOptions &options, std::int64_t *rowsRead)
{
    const benchsupport::Stopwatch timer;
    fb::Connection conn(options);
    fb::Transaction tx(conn, fb::TransactionOptions().setReadOnly(true));
    fb::Statement s(conn, &tx, query);
    s.execute();
    std::int64_t rows = 0;
    qsizetype chars = 0;
    while (s.fetch()) {
        ++rows;
        chars += s.value(3).toString().size();
    }
    tx.commit();
    conn.close();
    *rowsRead = rows + (chars < 0 ? 1 : 0);
    return timer.seconds();
}

double fetchThroughIsql(const QString &isql, const QString &script, const fb::ConnectionOptions &options)
{
    const benchsupport::Stopwatch timer;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), options.user(), QStringLiteral("-i"), script,
                         options.database()});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb failed: %s\n", process.readAllStandardError().constData());
        std::exit(1);
    }
    return timer.seconds();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1'000'000;
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (rows <= 0 || isql.isEmpty()) {
        std::fprintf(stderr, rows <= 0 ? "usage: bench_fb [rows]\n" : "isql-fb is not installed\n");
        return 2;
    }
    QTemporaryDir dir;
    const fb::ConnectionOptions options =
        fb::ConnectionOptions().setDatabase(dir.filePath(QStringLiteral("bench.fdb"))).setForcedWrites(false);
    const QString script = dir.filePath(QStringLiteral("fetch.sql"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write((query + QStringLiteral(";\n")).toUtf8()) < 0)
        return 2;
    file.close();

    try {
        const benchsupport::Stopwatch timer;
        fill(options, rows);
        std::printf("filled %d rows in %.2f s\n", rows, timer.seconds());
        double layer = 1e30;
        double bare = 1e30;
        std::int64_t read = 0;
        for (int round = 0; round < 2; ++round) {
            layer = std::min(layer, fetchThroughLayer(options, &read));
            bare = std::min(bare, fetchThroughIsql(isql, script, options));
        }
        if (read != rows) {
            std::fprintf(stderr, "read %lld rows of %d\n", static_cast<long long>(read), rows);
            return 1;
        }
        const double ratio = layer / bare;
        std::printf("platform/fb: %.3f s\nisql-fb:     %.3f s\nratio:       %.2f (target <= 1.50: %s)\n", layer,
                    bare, ratio, ratio <= 1.5 ? "met" : "missed");
    } catch (const fb::Exception &e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), qPrintable(e.context()));
        return 1;
    }
    return 0;
}

// bench_data: what the dataset layer costs on top of the Firebird layer.
//
//   bench_data [rows]        (default 100,000)
//
// 1. Loading a query into a DataSet (through SqlProvider) against the bare
//    fetch of the same query through platform/fb, reading every value of
//    every row. Goal: at most 1.5 times.
// 2. Sorting the loaded rows by a two-field client index against a
//    std::stable_sort of the same two keys copied into a vector, with the
//    same comparisons. Goal: at most 3 times.
// Each measurement runs several times and the fastest run counts.

#include "bench/common/MixedTable.h"
#include "bench/common/Stopwatch.h"
#include "platform/data/DataSet.h"
#include "platform/data/SqlProvider.h"
#include "platform/data/ValueCompare.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const QString query = benchsupport::mixedTableQuery();
constexpr int runs = 7;

// The fastest of several runs of `work`, each after an untimed `prepare`.
double best(const std::function<void()> &work, const std::function<void()> &prepare = {}, int times = runs)
{
    double fastest = 1e300;
    for (int i = 0; i < times; ++i) {
        if (prepare)
            prepare();
        const benchsupport::Stopwatch timer;
        work();
        fastest = std::min(fastest, timer.seconds());
    }
    return fastest;
}

// The bare fetch: every value of every row read through platform/fb.
void bareFetch(fb::Connection &conn)
{
    fb::Transaction tx(conn, fb::TransactionOptions().setReadOnly(true));
    fb::Statement s(conn, &tx, query);
    s.execute();
    const int columns = int(s.columns().size());
    std::int64_t kinds = 0;
    while (s.fetch()) {
        for (int c = 0; c < columns; ++c)
            kinds += int(s.value(c).kind());
    }
    tx.commit();
    if (kinds < 0)
        std::puts("");
}

void loadDataSet(fb::Connection &conn, data::DataSet &ds)
{
    fb::Transaction tx(conn, fb::TransactionOptions().setReadOnly(true));
    data::SqlProvider provider(conn, query);
    provider.setTransaction(&tx);
    ds.setProvider(&provider);
    ds.open();
    ds.setProvider(nullptr);
    tx.commit();
}

// The fastest bare fetch and the fastest load, measured in turns so that
// the machine's other work weighs on both alike.
std::pair<double, double> fetchAndLoad(fb::Connection &conn, data::DataSet &ds)
{
    double fetch = 1e300;
    double load = 1e300;
    for (int i = 0; i < runs; ++i) {
        fetch = std::min(fetch, best([&] { bareFetch(conn); }, {}, 1));
        load = std::min(load, best([&] { loadDataSet(conn, ds); }, [&] { ds.close(); }, 1));
    }
    return {fetch, load};
}

double sortByIndex(data::DataSet &ds)
{
    return best([&] { ds.setIndexFieldNames(QStringLiteral("C10;N")); }, [&] { ds.setIndexFieldNames(QString()); });
}

double sortCopiedKeys(data::DataSet &ds)
{
    struct Key {
        QString text;
        text::Decimal amount;
        std::uint32_t row;
    };
    std::vector<Key> keys;
    ds.setIndexFieldNames(QString());
    const int c10 = ds.fieldIndex(QStringLiteral("C10"));
    const int n = ds.fieldIndex(QStringLiteral("N"));
    for (int row = 0; row < ds.recordCount(); ++row)
        keys.push_back({ds.rowValue(row, c10).toString(), ds.rowValue(row, n).toDecimal(), std::uint32_t(row)});
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        std::vector<Key> copy = keys;
        const benchsupport::Stopwatch timer;
        std::stable_sort(copy.begin(), copy.end(), [](const Key &a, const Key &b) {
            const int c = data::compareText(a.text, b.text, false);
            return c != 0 ? c < 0 : a.amount < b.amount;
        });
        fastest = std::min(fastest, timer.seconds());
    }
    return fastest;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    QTemporaryDir dir;
    const auto options = fb::ConnectionOptions().setDatabase(dir.filePath(QStringLiteral("bench_data.fdb")));
    {
        fb::Connection conn = fb::Connection::create(options);
        benchsupport::createMixedTable(conn, rows);
    }
    fb::Connection conn(options);
    data::DataSet ds(QStringLiteral("cdsBench"));
    const auto [fetch, load] = fetchAndLoad(conn, ds);
    if (ds.recordCount() != rows) {
        std::fprintf(stderr, "loaded %d rows of %d\n", ds.recordCount(), rows);
        return 1;
    }
    const double baseline = sortCopiedKeys(ds);
    const double sorted = sortByIndex(ds);

    const double loadRatio = load / fetch;
    const double sortRatio = sorted / baseline;
    std::printf("rows: %d\n", rows);
    std::printf("bare fetch through platform/fb: %.3f s\n", fetch);
    std::printf("load into a DataSet:            %.3f s\n", load);
    std::printf("load ratio: %.2f (goal <= 1.5) %s\n", loadRatio, loadRatio <= 1.5 ? "ok" : "OVER");
    std::printf("stable_sort of copied keys:     %.3f s\n", baseline);
    std::printf("sort by index C10;N:            %.3f s\n", sorted);
    std::printf("sort ratio: %.2f (goal <= 3) %s\n", sortRatio, sortRatio <= 3.0 ? "ok" : "OVER");
    return 0;
}

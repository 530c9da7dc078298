// kova_datagen: fills an existing accounting database with generated rows of
// a municipality of the chosen size, for benchmarks and trials.
//
//   kova_datagen KOVA2019.FDB --journal-lines 200000 --month 3 --units 5

#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/KovaGenerators.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Reads an option as an int and exits with code 2, after a message on stderr, when it is not a
// whole number or lies outside [low, high]; "--month 13" against 1..12 exits. An option left unset
// takes its addOption default and goes through the same check.
int number(const QCommandLineParser &parser, const QString &option, int low, int high)
{
    bool ok = false;
    const int n = parser.value(option).toInt(&ok);
    if (!ok || n < low || n > high) {
        std::fprintf(stderr, "--%s must be a number from %d to %d\n", qPrintable(option), low, high);
        std::exit(2);
    }
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills an accounting database with generated rows."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database file or host:path."));
    parser.addOption({QStringLiteral("year"), QStringLiteral("Exercise year."), QStringLiteral("year"), QStringLiteral("2019")});
    parser.addOption({QStringLiteral("month"), QStringLiteral("Month of the rows."), QStringLiteral("month"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("units"), QStringLiteral("Managing units the rows spread over."), QStringLiteral("n"),
                      QStringLiteral("3")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("n"), QStringLiteral("2019")});
    parser.addOption({QStringLiteral("charset"), QStringLiteral("Connection character set."), QStringLiteral("name"),
                      QStringLiteral("NONE")});
    parser.addOption({QStringLiteral("user"),
                      QStringLiteral("Database user (the product's by default; the password comes from "
                                     "PRAVOLT_DB_PASSWORD when set)."),
                      QStringLiteral("name")});
    // Each table generator adds its own row-count option, defaulting to 0; the same list is walked
    // again below to read them, so option names and the keys of settings.rows always match.
    for (const auto &g : datagen::kovaGenerators())
        parser.addOption({g.sizeOption, g.description, QStringLiteral("rows"), QStringLiteral("0")});
    parser.process(app);
    // Exactly one database argument is accepted; none or several show the help and exit with 2.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    datagen::GenerationSettings settings;
    settings.year = number(parser, QStringLiteral("year"), 1900, 2100);
    settings.month = number(parser, QStringLiteral("month"), 1, 12);
    settings.units = number(parser, QStringLiteral("units"), 1, 999);
    // The seed is parsed as an int, so its range stops at the int maximum before widening to 64
    // bits.
    settings.seed = std::uint64_t(number(parser, QStringLiteral("seed"), 0, 2147483647));
    for (const auto &g : datagen::kovaGenerators())
        settings.rows.insert(g.sizeOption, number(parser, g.sizeOption, 0, 100'000'000));

    try {
        fb::ConnectionOptions options;
        options.setDatabase(parser.positionalArguments().first()).setCharSet(parser.value(QStringLiteral("charset")));
        if (parser.isSet(QStringLiteral("user")))
            options.setUser(parser.value(QStringLiteral("user")));
        // Connecting happens before the timer starts, so the printed time covers only the
        // generation run.
        fb::Connection conn(options);
        QElapsedTimer timer;
        timer.start();
        // The run returns a row count per key; QMap iterates its keys in sorted order, so the
        // lines print in that order, not in generator order.
        const QMap<QString, int> done = datagen::DataGenerator(conn).run(datagen::kovaGenerators(), settings);
        for (auto it = done.begin(); it != done.end(); ++it)
            std::printf("%s: %d rows\n", qPrintable(it.key()), it.value());
        std::printf("%.1f s\n", double(timer.elapsed()) / 1000.0);
    } catch (const fb::Exception &e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), qPrintable(e.context()));
        return 1;
    }
    return 0;
}

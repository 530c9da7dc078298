/*
 * Wraps a benchmark body with the shared setup and turns how it ends into an exit code, so each
 * benchmark's main is one call.
 */
#include "bench/common/ExecutaBench.h"

#include "platform/fb/Exception.h"

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

namespace benchsupport {

int ExecutaBench(int argc, char *argv[], const char *uso, int padrao,
                 const std::function<void(int tamanho, const QString &isql)> &corpo)
{
    // A platform already set in the environment wins, otherwise offscreen; it must be set before
    // QApplication is built, since that is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication aplicacao(argc, argv);
    const int tamanho = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : padrao;
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (tamanho <= 0 || isql.isEmpty()) {
        std::fprintf(stderr, "%s\n", tamanho <= 0 ? uso : "isql-fb is not installed");
        return 2;
    }
    try {
        corpo(tamanho, isql);
    } catch (const fb::Exception &e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), qPrintable(e.context()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace benchsupport

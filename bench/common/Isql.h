#pragma once

#include "bench/common/Stopwatch.h"
#include "platform/fb/Connection.h"

#include <QProcess>
#include <QString>
#include <stdexcept>

namespace benchsupport {

/// Seconds `isql-fb -q -i script` takes to fetch the script's queries from
/// the database to /dev/null; `ambiente` may carry ISC_PASSWORD for a server.
inline double BuscaIsql(const QString &isql, const QString &script, const QString &banco,
                        const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
{
    const Stopwatch relogio;
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), fb::ConnectionOptions().user(),
                          QStringLiteral("-i"), script, banco});
    if (!processo.waitForFinished(-1) || processo.exitCode() != 0)
        throw std::runtime_error("isql-fb failed: " + processo.readAllStandardError().toStdString());
    return relogio.seconds();
}

/// Prints both times and their ratio against the goal.
inline void ImprimeRazao(const char *nome, double nosso, const char *base, double referencia, double meta)
{
    const double razao = nosso / referencia;
    std::printf("%-40s %8.3f s\n%-40s %8.3f s\nratio: %.2f (goal: at most %.1f) %s\n", nome, nosso, base, referencia,
                razao, meta, razao <= meta ? "met" : "missed");
}

} // namespace benchsupport

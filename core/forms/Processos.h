#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// Ends the running processes of an executable: by the file name of their
/// executable when `nomeExecutavel` has no folder part, by the full path
/// otherwise; compared case-insensitively (ASCII), ".exe" optional on either
/// side. Only processes of the same user are ended (SIGKILL), and never the
/// calling process itself, which goes on and exits normally, nor one that
/// `encerravel` (given the process id) refuses. True when any process was
/// ended.
bool FinalizaProcesso(const QString &nomeExecutavel, const std::function<bool(qint64)> &encerravel = {});

/// Starts `programa` with `argumentos` as they are (no shell, nothing of them
/// is parsed or expanded) without waiting for it. True when it started.
bool ExecutaComando(const QString &programa, const QStringList &argumentos = {});

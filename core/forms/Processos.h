#pragma once

#include <QString>
#include <QStringList>

/// Ends the running processes of an executable: by the file name of their
/// executable when `nomeExecutavel` has no folder part, by the full path
/// otherwise; compared case-insensitively (ASCII), ".exe" optional on either
/// side. Only processes of the same user are ended (SIGKILL), and never the
/// calling process itself, which goes on and exits normally, nor `poupado`
/// (the copy holding the instance lock: a working copy). True when any
/// process was ended.
bool FinalizaProcesso(const QString &nomeExecutavel, qint64 poupado = 0);

/// Starts `programa` with `argumentos` as they are (no shell, nothing of them
/// is parsed or expanded) without waiting for it. True when it started.
bool ExecutaComando(const QString &programa, const QStringList &argumentos = {});

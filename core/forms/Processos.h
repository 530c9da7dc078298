#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Ends the running processes of an executable: by the file name of their
/// executable when `nomeExecutavel` has no folder part, by the full path
/// otherwise; compared case-insensitively (ASCII), ".exe" optional on either
/// side. Only processes of the same user are ended (SIGKILL), and never the
/// calling process itself, which goes on and exits normally, nor those of
/// `poupados` (copies holding an instance lock: working copies). True when
/// any process was ended.
bool FinalizaProcesso(const QString &nomeExecutavel, const QList<qint64> &poupados = {});

/// Starts `programa` with `argumentos` as they are (no shell, nothing of them
/// is parsed or expanded) without waiting for it. True when it started.
bool ExecutaComando(const QString &programa, const QStringList &argumentos = {});

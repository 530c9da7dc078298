#pragma once

#include "platform/fb/Exception.h"

#include <QString>
#include <optional>

/// True when the database `arquivo`, in the folder the path code names, can
/// be opened: the code's first "D" becomes "B" (case-sensitive: "D" -> "B",
/// "TD" -> "TB") and `CaminhoSistema` gives the folder, local or on a server.
/// Every failure to connect gives False; the path resolution's own errors
/// (a year that is not a number, a folder that cannot be created) are thrown.
bool TestaBaseDados(const QString &arquivo, const QString &codigo, const QString &separador = QStringLiteral("/"));

/// The engine's error that keeps the database `arquivo` (found as
/// TestaBaseDados finds it) closed; nothing when it opens.
std::optional<fb::Exception> FalhaBaseDados(const QString &arquivo, const QString &codigo,
                                            const QString &separador = QStringLiteral("/"));

#pragma once

#include "platform/fb/ConnectionOptions.h"

#include <QString>
#include <QTemporaryDir>

namespace benchsupport {

/// Options of a throwaway database: forced writes off.
fb::ConnectionOptions OpcoesDescartaveis(const QString &arquivo, const QString &charSet);

/// Lays out the demo installation in `pasta` as the generation tests do: the
/// demo databases, the court table a run asks for, an output folder "saida"
/// and "bin/KOVA.INI" naming the data folder. Returns the accounting
/// database. Throws when a file cannot be written.
QString InstalaDemo(const QTemporaryDir &pasta);

} // namespace benchsupport

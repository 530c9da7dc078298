#pragma once

#include "platform/report/Definition.h"

#include <QString>

/// The layout of a report of this folder, kept as a report definition among
/// the program's resources (definitions/<nome>.json). Throws ReportError
/// when it cannot be read.
report::Definition CarregaDefinicao(const QString &nome);

/// The layout `nome` under the shared header `cabecalho`: the header's page
/// band comes first and the layout's own page band (its column captions) is
/// moved down below it.
report::Definition DefinicaoComCabecalho(const QString &nome, const QString &cabecalho);

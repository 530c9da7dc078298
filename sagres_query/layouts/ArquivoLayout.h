#pragma once

#include "platform/report/Definition.h"

#include <QByteArray>
#include <QSet>
#include <QString>

/// The largest layout file or stored layout the manager reads.
constexpr qsizetype TamanhoMaximoLayout = 4 * 1024 * 1024;

/// Reads a layout file's or stored row's bytes as the report layer's
/// versioned definition and checks it strictly: size, format and version,
/// element kinds, every data field and nested report's rows against `campos`
/// (as CamposDoLayout names them) and embedded pictures that really are
/// pictures. Throws ErroLayout saying where and why; `origem` names the file
/// or the row.
report::Definition LeLayout(const QByteArray &bytes, const QSet<QString> &campos, const QString &origem);

/// The data fields a definition prints, sums or breaks on, upper-cased: a
/// field of other rows than the listing's as "SOURCE.FIELD", the rows of a
/// nested report as "SOURCE.*".
QSet<QString> CamposDoLayout(const report::Definition &definicao);

/// Reads a layout file, refusing one over the size cap before reading it.
QByteArray LeArquivoLayout(const QString &caminho);

/// Writes a layout file beside its place and renames it into place.
void GravaArquivoLayout(const QString &caminho, const QByteArray &bytes);

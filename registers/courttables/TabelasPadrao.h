#pragma once

#include "registers/courttables/TabelaTCE.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

/// A code and its description, one row of a default table.
using LinhaPadrao = std::pair<QString, QString>;

/// The rows written when the extra-budget revenue, extra-budget expense or
/// millennium-goal table is missing; empty for the other tables.
const std::vector<LinhaPadrao> &LinhasPadrao(const TabelaTCE &tabela);

/// Whether the table is written with its default rows when missing.
inline bool TemTabelaPadrao(const TabelaTCE &tabela) { return !LinhasPadrao(tabela).empty(); }

/// The default table as a data packet: columns CODIGO and DESCRICAO,
/// fixed-length text of 256 characters, the rows in order, in the plain
/// (not UTF-8) variant with every character beyond ASCII written as a
/// character reference, so the bytes read the same under any encoding guess.
QByteArray PacoteTabelaPadrao(const TabelaTCE &tabela);

/// Writes PacoteTabelaPadrao to `caminho` beside the final name and renames
/// it into place, so a failed write leaves no half file. Throws
/// data::DatabaseError "Cannot create file ..." when the folder refuses it.
void EscreveTabelaPadrao(const TabelaTCE &tabela, const QString &caminho);

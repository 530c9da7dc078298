#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QString>
#include <vector>

// The pieces of a conta-corrente code that the catalogue's expressions pad
// to a fixed width or take as stored: a document number, a liquidation, a
// bank, its agency and the account, a programme and its action, and the
// years. Cut to its width a piece would send another document's or
// account's code, and two lines of one entry would become one record; as
// stored (a bank "1", a programme "1") the pieces after it would move, and
// two keys could give one code. So the code keeps every piece whole,
// zero-padded to its width as its twin code pads the same field, and a year
// as stored, and the query carries each piece in a column of its own beside
// the code, where the checks below reject a piece longer than its width, or a
// year of any other width, naming the entry and the piece. A piece is one
// operand of the code's concatenation, known by what it does (a zero padding
// of the piece's column to its width, or the column as stored), however the
// catalogue spaces or cases it: a padding not recognised would cut silently.

namespace pecas {

/// The code's expression with every piece padded to its width and never cut.
QString SemCorte(const QString &expressao);

/// The select items that carry the pieces of `expressao` (the catalogue's
/// text, before SemCorte), NULL for the pieces it lacks; one item per piece
/// column, each followed by ", ". An empty text gives every column NULL.
QString Colunas(const QString &expressao);

/// The same items with each piece as the line reads it, before padding: for
/// a derived table whose select completes them with Completas. A query that
/// groups the line's rows (the bank-account joins repeat a line) pads each
/// piece once per line there, not once per joined row.
QString ColunasLidas(const QString &expressao);

/// The piece columns' names, each followed by ", " (for a select over the
/// items of Colunas).
QString Nomes();

/// The piece columns of a select over the items of ColunasLidas(expressao),
/// each whole as Colunas gives it; NULL again for the pieces the code lacks.
QString Completas(const QString &expressao);

/// The positions (from 1) among the piece columns of the pieces `expressao`
/// has: the others are NULL in every row, and a query groups by these alone,
/// its sort keys no wider than the code's pieces.
std::vector<int> Presentes(const QString &expressao);

/// How many piece columns Colunas gives.
int Quantidade();

/// One check per piece: a piece that does not fit its width rejects the row
/// under `entrada` (the entry, ending in a blank) followed by the piece's name
/// and value, so that two pieces of one entry are two rejected rows.
std::vector<VerificacaoLinha> Verificacoes(const VerificacaoLinha::Chave &entrada, const QString &solucaoLancamento,
                                           const QString &solucaoConta);

} // namespace pecas

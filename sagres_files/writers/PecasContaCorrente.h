#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QString>
#include <vector>

// The pieces of a conta-corrente code that the catalogue's expressions pad
// to a fixed width: a document number, a liquidation, a bank, its agency and
// the account. Cut to its width a piece would send another document's or
// account's code, and two lines of one entry would become one record; as
// stored (a bank "1") the pieces after it would move. So the code keeps every
// piece whole, zero-padded as the bank files pad it, and the query carries
// each piece in a column of its own beside the code, where the checks below
// reject a piece longer than its width, naming the entry and the piece.

namespace pecas {

/// A column zero-padded on the left to `largura` in SQL, its rightmost
/// characters kept: zeros beyond the width are padding and go, any other
/// character stays, so that a longer value reaches the checks whole.
QString ZerosSemCorte(const QString &valor, int largura);

/// The code's expression with every piece padded to its width and never cut.
QString SemCorte(QString expressao);

/// The select items that carry the pieces of `expressao` (the catalogue's
/// text, before SemCorte), NULL for the pieces it lacks; one item per piece
/// column, each followed by ", ". An empty text gives every column NULL.
QString Colunas(const QString &expressao);

/// The piece columns' names, each followed by ", " (for a select over the
/// items of Colunas).
QString Nomes();

/// How many piece columns Colunas gives.
int Quantidade();

/// One check per piece: a piece longer than its width rejects the row under
/// `entrada` (the entry, ending in a blank) followed by the piece's name and
/// value, so that two pieces of one entry are two rejected rows.
std::vector<VerificacaoLinha> Verificacoes(const VerificacaoLinha::Chave &entrada, const QString &solucaoDocumento,
                                           const QString &solucaoConta);

} // namespace pecas

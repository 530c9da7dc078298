#pragma once

#include "registers/courttables/TabelaTCE.h"

#include <QString>

namespace data {
class DataSet;
}

/// The width the registers and pick lists declare for every court column.
constexpr int LarguraPadraoTCE = 256;

/// Gives `destino` (closed first) one text field of `largura` characters per
/// column of `tabela`: the reader's own widths, whatever the file declares.
void PreparaTabelaTCE(data::DataSet &destino, const TabelaTCE &tabela, int largura = LarguraPadraoTCE);

/// Reads the court file at `caminho` into `destino`, which keeps its own
/// fields: each is bound to the file's column of the same name (any case);
/// a column the file lacks, or a row without the attribute, reads as NULL;
/// the blanks that pad a fixed-width value are dropped; a value longer than
/// the field is cut to it, as a narrower declared column reads. Rows the
/// file's change log deleted are left out and modified rows read as last
/// written. The rows load as the table's original state (no pending change)
/// and the insert handlers of `destino` do not run. Throws data::DatabaseError
/// for an unreadable or malformed file.
void LeTabelaTCE(data::DataSet &destino, const QString &caminho);

/// PreparaTabelaTCE, then LeTabelaTCE from the table-definition folder when
/// the file is there; without it `destino` opens empty and false is returned.
bool CarregaTabelaTCE(data::DataSet &destino, const TabelaTCE &tabela, int largura = LarguraPadraoTCE);

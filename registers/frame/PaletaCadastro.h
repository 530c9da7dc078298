#pragma once

#include <QColor>

/// The colours of a register grid: rows by record number and the selected
/// cell. Colours are the product's $BBGGRR numbers converted exactly.
struct PaletaCadastro {
    QColor impar;      ///< rows with an odd record number
    QColor par;        ///< rows with an even record number
    QColor selecionada; ///< the selected or focused cell

    /// The registers' palette: #DADAC5, #F9F9F7, selected #FFB66C.
    static PaletaCadastro Padrao();
    /// The entity register's: #EFEFE6, #F7F7EF, selected #F7DE9C.
    static PaletaCadastro Entidade();
};

/// A code cell whose court code is empty or not in the court table.
inline const QColor CorCodigoAusente{0xFF, 0x80, 0x80};
/// The selected or focused cell of a row whose court code is missing.
inline const QColor CorSelecionadaCodigoAusente{0xFF, 0x00, 0x00};

/// What decides a cell's colour.
struct EstadoCelula {
    bool registroImpar = false;    ///< the row's record number is odd
    bool selecionada = false;      ///< drawn selected, focused or both
    bool colunaCodigoTCE = false;  ///< the column holds the court code
    bool codigoAusente = false;    ///< the row's court code is empty or unknown
};

/// The brush of a cell, before the text is drawn (always black): the row
/// colour; the selected colour for a selected cell; #FF8080 for the court
/// code cell of a row whose code is missing; #FF0000 for the selected cell
/// of such a row, whichever its column.
QColor CorDaCelula(const PaletaCadastro &paleta, const EstadoCelula &estado);

#pragma once

class Tdm;

/// The one-time move of the court codes of DESDIS, then RECDIS: while no row
/// of a table has a court code in COD_TCE, its BALCO_TCE codes are copied
/// into COD_TCE and BALCO_TCE is emptied. Once any row has a code the table
/// is left alone. Each statement commits on its own (no explicit
/// transaction), through the module's `cdsAux` and `qrAux`.
void MoveCodigosTCE(Tdm &modulo);

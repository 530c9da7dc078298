#pragma once

#include <QString>
#include <optional>

/// The pieces that add the MSC complementary-information columns of type
/// `tipo` to a balance query: part "S" select columns (each ending so that the
/// caller can go on with its list), "L" joins, "G" grouping columns. The
/// exercise "2018" has texts of its own; the revenue join of type 6 follows
/// the revenue code's levels and, with 8 levels, the revenue state. Nothing
/// for a type or part without a text.
std::optional<QString> InfoComplementarMSC(int tipo, const QString &parte, const QString &exercicio,
                                           int niveisReceita, const QString &ufReceita);

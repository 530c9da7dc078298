#pragma once

#include "pcasp/TPCASPUF.h"

#include <QString>
#include <optional>

/// The default last level ("subdesdobro") of an expense nature in a state's
/// tables: zeros, 8, 6, 4 or 2 of them.
QString SubdesdobroPadrao(std::optional<TPCASPUF> uf);

/// An expense nature (such as 3.1.90.11.01.02) split into its levels.
class TCatec {
public:
    /// Splits at the full stops; blanks also separate items and a
    /// double-quoted stretch stays one item. Items from the sixth on are
    /// joined into the last level.
    explicit TCatec(const QString &Value);

    /// The levels with points, the last two only when present.
    QString ToString() const;
    /// The key of the state's expense tables: the levels without points and
    /// the last level, or the state's default when the nature has none. The
    /// exercise is not used.
    QString ToString(std::optional<TPCASPUF> Uf, const QString &Exerc) const;

    QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;
};

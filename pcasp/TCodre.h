#pragma once

#include "pcasp/TPCASPUF.h"

#include <QString>
#include <optional>

/// A revenue nature as received, with or without points.
class TCodre {
public:
    explicit TCodre(const QString &Value) : Codre(Value) {}

    /// The key of the state's revenue tables: the code without points, cut to
    /// the state's code length in the exercise (2019 on, 2018, or earlier).
    /// Throws std::invalid_argument when the exercise is not an integer.
    QString ToString(std::optional<TPCASPUF> Uf, const QString &Exerc) const;

    QString Codre;
};

#pragma once

#include <QString>
#include <array>
#include <optional>

/// The 27 Brazilian states in alphabetical order of their two-letter codes.
/// Every table indexed by state uses this order.
enum class TPCASPUF {
    UfAC, UfAL, UfAM, UfAP, UfBA, UfCE, UfDF, UfES, UfGO,
    UfMA, UfMG, UfMS, UfMT, UfPA, UfPB, UfPE, UfPI, UfPR,
    UfRJ, UfRN, UfRO, UfRR, UfRS, UfSC, UfSE, UfSP, UfTO
};

inline constexpr int QuantidadeUFs = 27;

/// The state of a two-letter code, compared without regard to letter case;
/// nothing for a code that is not one of the 27.
std::optional<TPCASPUF> UfIndex(const QString &sigla);

/// The two-letter code of a state, in capitals.
QString SiglaUF(TPCASPUF uf);

#pragma once

#include <algorithm>
#include <vector>

namespace benchsupport {

/// The middle value (the upper one of an even count): a reading that one
/// slow or fast run cannot move.
inline double Mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores.empty() ? 0 : valores[valores.size() / 2];
}

} // namespace benchsupport

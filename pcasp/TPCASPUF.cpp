/*
 * Maps two-letter state codes to TPCASPUF and back through one array whose order must match the
 * enum's, since the index is converted directly both ways.
 */
#include "pcasp/TPCASPUF.h"

namespace {

constexpr std::array<const char *, QuantidadeUFs> Siglas = {
    "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
    "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
    "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

} // namespace

std::optional<TPCASPUF> UfIndex(const QString &sigla)
{
    for (int i = 0; i < QuantidadeUFs; ++i) {
        if (sigla.compare(QLatin1String(Siglas[i]), Qt::CaseInsensitive) == 0)
            return TPCASPUF(i);
    }
    return std::nullopt;
}

QString SiglaUF(TPCASPUF uf)
{
    return QLatin1String(Siglas[static_cast<int>(uf)]);
}

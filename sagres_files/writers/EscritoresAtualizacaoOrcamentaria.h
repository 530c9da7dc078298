#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QString>

namespace text {
class Decimal;
}

// The changes to the budget: the credits and cancellations by allocation,
// and the decrees and laws that authorise them.

/// "AtualizacaoOrcamentaria.txt", 77 characters a record.
DescricaoEscritor EscritorAtualizacaoOrcamentaria();
/// "DecretoseOficios.txt", 41 characters a record.
DescricaoEscritor EscritorDecretoseOficios();

/// The court's update type of a budget movement of kind `ie` summing
/// `valor` on an allocation whose initial amount is `dotacao` (zero: an
/// allocation the credit created); empty for a kind the court has no type for.
QString TipoAtualizacao(int ie, const text::Decimal &valor, const text::Decimal &dotacao);

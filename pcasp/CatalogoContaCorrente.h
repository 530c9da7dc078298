#pragma once

#include "pcasp/ContaCorrenteDados.h"

#include <optional>
#include <vector>

/// The conta-corrente code of an answer to part "G", for a query's select
/// list: the expression itself, or "NULL" when there is none to place there
/// (no answer, a blank text, or a grouping list of several columns).
QString ExpressaoCodigo(const std::optional<ValorContaCorrente> &valor);

/// The conta-corrente catalogue: for the state whose chart of accounts is in
/// use, a conta-corrente type and a part, the key column names ("A") or the
/// SQL text that selects or builds the conta corrente from a CONDIA_TCE row.
///
/// States are tried in their order by exact code; a state without rows of its
/// own takes the default row. A type, part or exercise without a text answers
/// nothing: the caller decides what to do then.
class CatalogoContaCorrente {
public:
    CatalogoContaCorrente(std::vector<EstadoContaCorrente> estados, EstadoContaCorrente padrao);

    /// The system's catalogue, built on first use.
    static const CatalogoContaCorrente &sistema();

    /// `exercicio` is the exercise year as text; `filtroFonte` replaces
    /// MarcadorFiltroFonte in the texts. Throws std::invalid_argument where the
    /// state's rows read an exercise that is not an integer (see LeituraAno).
    std::optional<ValorContaCorrente> consulta(const QString &ufPlano, int tipo, const QString &parte,
                                               const QString &exercicio,
                                               const QString &filtroFonte = QString()) const;

private:
    const EstadoContaCorrente &estado(const QString &ufPlano) const;

    std::vector<EstadoContaCorrente> m_estados;
    EstadoContaCorrente m_padrao;
};

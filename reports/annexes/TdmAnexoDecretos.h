#pragma once

#include "core/db/ConsultaSQL.h"
#include "reports/annexes/Impressao.h"
#include "reports/annexes/ParametrosAnexo.h"
#include "reports/annexes/TextoDecreto.h"

namespace fb {
class Connection;
class Value;
}
struct TabelaLinhas;

/// The data module of annex VIII: the decrees registered in the period, each
/// on its own page with the wording of its act, the allocations it increases
/// and cancels and the sources that cover it. Lives for one click of the
/// annex screen; the connection must outlive it.
class TdmAnexoDecretos {
public:
    explicit TdmAnexoDecretos(fb::Connection &conexao);

    /// Lays the decrees of the period out; nothing when there is none.
    std::optional<report::Document> Monta(const ParametrosAnexo &parametros);
    /// Monta, then the preview or "Nenhum Decreto encontrado no período selecionado!".
    void Imprime(const ParametrosAnexo &parametros);

    /// Whether a decree number has details: a blank number, or one that reads
    /// as a whole number of 0 or less, has none.
    static bool DecretoComDetalhes(const fb::Value &numero);

    Visualizador Visualiza;

private:
    TipoAto tipoAto();
    void calculaCredito(TabelaLinhas &decretos);
    TabelaLinhas detalhes(const fb::Value &numero, ConsultaSQL (*consulta)(const QString &));

    fb::Connection &m_conexao;
};

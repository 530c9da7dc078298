#pragma once

#include "reports/annexes/Anexo.h"
#include "reports/annexes/Impressao.h"
#include "reports/annexes/ParametrosAnexo.h"

namespace fb {
class Connection;
}

/// The data module of annexes I to VII: the query of the annex chosen, its
/// layout with the annex header, and the preview or the warning. Lives for
/// one click of the annex screen; the connection must outlive it.
class TdmAnexo {
public:
    TdmAnexo(Anexo anexo, fb::Connection &conexao);

    /// Reads the annex's rows and lays the report out; nothing when the
    /// query returns no row. Throws fb::Exception or report::ReportError.
    std::optional<report::Document> Monta(const ParametrosAnexo &parametros);
    /// Monta, then the preview or "Nenhuma informação para imprimir!".
    void Imprime(const ParametrosAnexo &parametros);

    Visualizador Visualiza;

private:
    Anexo m_anexo;
    fb::Connection &m_conexao;
};

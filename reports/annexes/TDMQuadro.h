#pragma once

#include "reports/annexes/Anexo.h"
#include "reports/annexes/ConsultasQuadros.h"
#include "reports/annexes/Impressao.h"

namespace fb {
class Connection;
}

/// The data module of one additional report (Quadros I to III of the
/// vehicles and fuel): its query with the screen's filter, the rows in the
/// quadro's order, the layout with the logo header, and the preview or the
/// warning. Lives for one click; the connection must outlive it.
class TDMQuadro {
public:
    TDMQuadro(Quadro quadro, fb::Connection &conexao);

    /// Reads the rows and lays the quadro out; nothing when there is no row.
    std::optional<report::Document> Monta(const FiltroQuadros &filtro);
    /// Monta, then the preview or "Nenhuma informação para imprimir!".
    void Imprimir(const FiltroQuadros &filtro);

    Visualizador Visualiza;

private:
    Quadro m_quadro;
    fb::Connection &m_conexao;
};

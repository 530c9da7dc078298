#pragma once

#include <QString>
#include <vector>

/// One box of the reference-month tool: the register whose rows it dates,
/// its texts and its search.
struct CaixaAcerto {
    QString titulo;          ///< the box's frame
    QString rotulo;          ///< the code input's label
    QString tabela;          ///< the table whose DT_INSERIR is set
    QString chave;           ///< the column the typed code is compared with
    QString faltaCodigo;     ///< said when no code was typed
    QString naoEncontrado;   ///< said when no row has the code
    QString tituloBusca;     ///< the search window's caption
    QString filtroBusca;     ///< its base SELECT
    QString codigoBusca;     ///< the condition before the code pattern
    QString descricaoBusca;  ///< the condition before the description pattern
    QString campoBusca;      ///< the search's column copied into the code input
};

/// The three boxes, in screen order: programme, action, budget unit.
const std::vector<CaixaAcerto> &CaixasAcerto();

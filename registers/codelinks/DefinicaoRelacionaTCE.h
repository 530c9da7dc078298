#pragma once

#include "platform/data/FieldDef.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TabelaTCE;
#include "registers/frame/AjudaCadastros.h"


/// What sets one "own code to court code" register apart from the others of
/// its kind (resource sources, programmes): a grid of the database's rows, one
/// court-code column chosen from a court pick list with F2, the court
/// description of the current row's code in the bottom panel.
struct DefinicaoRelacionaTCE {
    QString nomeTela;                 ///< the form's class name, for the main window
    QString legenda;                  ///< window caption
    QString titulo;                   ///< title panel
    QString sql;                      ///< the register's SELECT
    QString tabelaAtualizada;         ///< the table the changes go to
    std::vector<data::FieldDef> campos; ///< persistent fields, with the key marked
    QString campoTCE;                 ///< the court-code column written
    /// Characters the court-code column holds; 0 for an integer column.
    int larguraTCE = 0;
    QStringList colunas;              ///< grid columns, in order (the court code first)
    QStringList titulos;              ///< their titles
    QString campoCodigo;              ///< the row's own code, for the list's status line
    QString campoNome;                ///< the row's own name, for the list's status line
    const TabelaTCE *tabela = nullptr; ///< the court table of the codes
    QString lista;                    ///< the pick list's code ("01", "37")
    QString tituloLista;              ///< the pick list's title
    std::optional<TopicoCadastro> ajuda; ///< the help topic; none: the button does nothing
};

/// The resource-source register: application links to the court's sources.
const DefinicaoRelacionaTCE &DefinicaoFonte();
/// The programme register: programmes of the multi-year plan to millennium goals.
const DefinicaoRelacionaTCE &DefinicaoPrograma();

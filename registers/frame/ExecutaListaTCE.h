#pragma once

#include <QString>
#include <functional>

class QDialog;

namespace data {
class DataSet;
}

/// Where a register puts the court code chosen in a pick list.
struct DestinoListaTCE {
    data::DataSet &registro;   ///< the register's client dataset, on the row to relate
    QString campoRegistro;     ///< its court-code column
    QString campoLista = QStringLiteral("CODIGO"); ///< the list's column to copy ("SUB" for sub-elements)
    /// Reads the register's court table again before the code is written
    /// (when its file exists); may be empty.
    std::function<void()> recarregaTabela;
    /// Whether the chosen code may go into the row (it says why not); unset: always.
    std::function<bool(const QString &codigo)> aceitaCodigo;
};

/// Runs a court pick list the caller has created and set up (title, list
/// code, status line): shows it modally through the interaction seam; when
/// it returns OK (1) and its dataset `dadosLista` is not empty, reloads the
/// court table, checks the code with `aceitaCodigo`, puts the register's row into edit state when it is not,
/// copies the chosen code and posts. The change is written only by the
/// register's save. Returns whether a code was copied.
bool ExecutaListaTCE(QDialog &lista, data::DataSet &dadosLista, const DestinoListaTCE &destino);

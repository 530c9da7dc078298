#pragma once

#include "registers/courttables/TabelaTCE.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <QStringList>

/// A court table a register keeps for look-ups: the court description of a
/// code, whether a code is missing from the court's list (for the grids'
/// colouring) and the text of the description panel. The table is read from
/// the table-definition folder by Carrega; a missing file is no error, it
/// only leaves the look-ups empty and marks nothing but empty codes.
class ConsultaTabelaTCE {
public:
    explicit ConsultaTabelaTCE(const TabelaTCE &tabela);
    ConsultaTabelaTCE(const ConsultaTabelaTCE &) = delete;
    ConsultaTabelaTCE &operator=(const ConsultaTabelaTCE &) = delete;

    /// Reads the file again when it is there; false (and an empty table) when not.
    bool Carrega();
    /// Whether the last Carrega found the file.
    bool ArquivoExiste() const { return m_existe; }
    const TabelaTCE &tabela() const { return m_tabela; }
    /// The loaded rows, indexed on the table's key.
    data::DataSet &dados() { return m_dados; }

    /// True when the code has no digits, or when the file was read and the
    /// code's digits (`SoNumeros`) are not a key of the table. For a table
    /// keyed on several columns, one part per key column.
    bool CodigoAusente(const QString &codigo) const { return CodigoAusente(QStringList{codigo}); }
    bool CodigoAusente(const QStringList &partes) const;
    /// The court description of the code (its digits), empty when not found;
    /// for a table keyed on several columns, one part per key column.
    QString Descricao(const QString &codigo) const { return Descricao(QStringList{codigo}); }
    QString Descricao(const QStringList &partes) const;
    /// The description panel under "TCE-PB: ": 17 blanks and the court
    /// description, or nothing when the code is not found or the file missing.
    QString TextoPainel(const QString &codigo) const;

private:
    std::vector<fb::Value> chave(const QStringList &partes) const;

    TabelaTCE m_tabela;
    data::DataSet m_dados;
    bool m_existe = false;
};

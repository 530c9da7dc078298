#pragma once

#include "registers/courttables/TabelaTCE.h"

#include <QSet>
#include <QString>
#include <QStringList>

/// The keys of one of the court's code tables (an XML data packet in the
/// table-definition folder), read whole once per file written. Codes are
/// compared by their numeric value, so the court's "001" and the register's
/// "01" meet.
class TabelaTribunal {
public:
    /// Reads the court table from the table-definition folder through the
    /// court-tables reader, keyed by its key columns. A missing file, or one
    /// without rows, leaves the table unloaded: the checks that need it are
    /// skipped. A file that is no data packet throws.
    static TabelaTribunal Le(const TabelaTCE &tabela);

    bool carregada() const { return m_carregada; }
    bool contem(const QStringList &codigos) const { return m_chaves.contains(chave(codigos)); }

    /// The comparable form of a code: its digits without leading zeros.
    static QString codigo(const QString &texto);

private:
    static QString chave(const QStringList &codigos);

    bool m_carregada = false;
    QSet<QString> m_chaves;
};

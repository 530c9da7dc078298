#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

/// The keys of one of the court's code tables (an XML data packet in the
/// table-definition folder), read whole once per file written. Codes are
/// compared by their numeric value, so the court's "001" and the register's
/// "01" meet.
class TabelaTribunal {
public:
    /// Reads `arquivo` from the table-definition folder, keyed by `colunas`.
    /// A missing file, or one without rows, leaves the table unloaded: the
    /// checks that need it are skipped. A file that is no data packet throws.
    static TabelaTribunal Le(const QString &arquivo, const QStringList &colunas);

    bool carregada() const { return m_carregada; }
    bool contem(const QStringList &codigos) const { return m_chaves.contains(chave(codigos)); }

    /// The comparable form of a code: its digits without leading zeros.
    static QString codigo(const QString &texto);

private:
    static QString chave(const QStringList &codigos);

    bool m_carregada = false;
    QSet<QString> m_chaves;
};

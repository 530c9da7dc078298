#pragma once

#include "platform/fb/ReadAhead.h"
#include "platform/text/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>

/// The current row of a writer's query, read by column name (the select
/// list's labels, compared case-insensitively) or by position. Text follows
/// the product's field text ("1234,5", "dd/mm/yyyy", CHAR blanks kept).
/// Follows its reader from row to row.
class LinhaConsulta {
public:
    explicit LinhaConsulta(const fb::ReadAhead &consulta);

    /// The column's position; throws std::invalid_argument for a name the
    /// query does not give (a writer naming a column its query lacks).
    int indice(const QString &coluna) const;
    bool temColuna(const QString &coluna) const { return m_indices.contains(coluna.toUpper()); }

    const fb::Value &valor(int indice) const { return m_consulta.value(indice); }
    const fb::Value &valor(const QString &coluna) const { return valor(indice(coluna)); }
    /// The value as the product's field text shows it.
    QString texto(int indice) const;
    QString texto(const QString &coluna) const { return texto(indice(coluna)); }
    /// NULL or a zero-length text.
    bool vazio(const QString &coluna) const;
    text::Decimal decimal(const QString &coluna) const;
    QDate data(const QString &coluna) const;
    std::int64_t inteiro(const QString &coluna) const;

private:
    const fb::ReadAhead &m_consulta;
    QHash<QString, int> m_indices;
};

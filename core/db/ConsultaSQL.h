#pragma once

#include "platform/fb/Value.h"

#include <QString>
#include <vector>

/// An SQL text built piece by piece with its bound values: the program's text
/// goes in with `texto`, every value with `valor`, which writes a "?" mark
/// and keeps the value for it in order. Typed text, database values and
/// dates thus never become SQL text.
class ConsultaSQL {
public:
    ConsultaSQL() = default;
    explicit ConsultaSQL(QString texto) : m_sql(std::move(texto)) {}

    ConsultaSQL &texto(const QString &texto)
    {
        m_sql += texto;
        return *this;
    }
    ConsultaSQL &valor(const fb::Value &valor)
    {
        m_sql += QLatin1Char('?');
        m_valores.push_back(valor);
        return *this;
    }
    /// Appends another piece with its values.
    ConsultaSQL &junta(const ConsultaSQL &outra)
    {
        m_sql += outra.m_sql;
        m_valores.insert(m_valores.end(), outra.m_valores.begin(), outra.m_valores.end());
        return *this;
    }

    const QString &sql() const { return m_sql; }
    const std::vector<fb::Value> &valores() const { return m_valores; }
    /// The text with each "?" replaced by its value as a literal, for the
    /// diagnosis dump only (never executed).
    QString textoDiagnostico() const;

private:
    QString m_sql;
    std::vector<fb::Value> m_valores;
};

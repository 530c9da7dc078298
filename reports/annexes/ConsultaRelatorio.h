#pragma once

#include "platform/fb/Value.h"

#include <QString>
#include <vector>

/// The SQL of a report built piece by piece with its bound values: program
/// text goes in with `texto`, every value with `valor`, which writes a "?"
/// and keeps the value for it in order. What the user chose (month, dates,
/// entity, codes) thus never becomes SQL text.
class ConsultaRelatorio {
public:
    ConsultaRelatorio() = default;
    explicit ConsultaRelatorio(QString texto) : m_sql(std::move(texto)) {}

    ConsultaRelatorio &texto(const QString &texto)
    {
        m_sql += texto;
        return *this;
    }
    ConsultaRelatorio &valor(const fb::Value &valor)
    {
        m_sql += QLatin1Char('?');
        m_valores.push_back(valor);
        return *this;
    }
    ConsultaRelatorio &junta(const ConsultaRelatorio &outra)
    {
        m_sql += outra.m_sql;
        m_valores.insert(m_valores.end(), outra.m_valores.begin(), outra.m_valores.end());
        return *this;
    }

    const QString &sql() const { return m_sql; }
    const std::vector<fb::Value> &valores() const { return m_valores; }

private:
    QString m_sql;
    std::vector<fb::Value> m_valores;
};

/*
 * Renders a built query as SQL text with each bound value written in as a literal, so the
 * diagnosis dump shows the statement as it would read.
 */
#include "core/db/ConsultaSQL.h"

namespace {

QString literal(const fb::Value &valor)
{
    switch (valor.kind()) {
    case fb::Value::Kind::Null:
        return QStringLiteral("NULL");
    case fb::Value::Kind::Int64:
    case fb::Value::Kind::Decimal:
    case fb::Value::Kind::Double:
        return valor.toString();
    case fb::Value::Kind::Date:
        return QLatin1Char('\'') + valor.toDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
    default:
        // Text and any other kind are quoted with each inner quote doubled, so it's becomes
        // 'it''s'.
        return QLatin1Char('\'') + valor.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
               + QLatin1Char('\'');
    }
}

} // namespace

QString ConsultaSQL::textoDiagnostico() const
{
    QString resultado;
    std::size_t proximo = 0;
    bool emTexto = false;
    // A quote flips the in-text state, so a "?" inside a quoted literal is kept; a doubled quote
    // flips twice and leaves the state as it was. Marks beyond the stored values are copied
    // unchanged.
    for (QChar c : m_sql) {
        if (c == QLatin1Char('\''))
            emTexto = !emTexto;
        if (c == QLatin1Char('?') && !emTexto && proximo < m_valores.size())
            resultado += literal(m_valores[proximo++]);
        else
            resultado += c;
    }
    return resultado;
}

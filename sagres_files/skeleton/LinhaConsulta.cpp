/*
 * Reads the current row of a query reader by column name or by position. The constructor maps each
 * column's upper-cased label to its position once. Every lookup by name goes through indice, which
 * throws for a name the query lacks. The accessors then turn the value at that position into field
 * text, a decimal, a date or an integer.
 */
#include "sagres_files/skeleton/LinhaConsulta.h"

#include "platform/data/FieldText.h"

#include <stdexcept>

LinhaConsulta::LinhaConsulta(const fb::ReadAhead &consulta) : m_consulta(consulta)
{
    const auto &colunas = consulta.columns();
    for (int i = 0; i < int(colunas.size()); ++i) {
        // The alias wins over the column's own name, and it is upper-cased so that indice can
        // match a capitalised name.
        const QString nome = (colunas[i].alias.isEmpty() ? colunas[i].name : colunas[i].alias).toUpper();
        // With a repeated label the first column keeps it: two columns labelled CODIGO at
        // positions 2 and 5 map to 2.
        if (!m_indices.contains(nome))
            m_indices.insert(nome, i);
    }
}

int LinhaConsulta::indice(const QString &coluna) const
{
    // Writers name their columns in capitals, as the labels are kept: the
    // name as given is tried first, sparing a copy for every field of every row.
    auto achado = m_indices.constFind(coluna);
    if (achado == m_indices.constEnd())
        achado = m_indices.constFind(coluna.toUpper());
    if (achado == m_indices.constEnd())
        throw std::invalid_argument(("Field '" + coluna + "' not found").toStdString());
    return *achado;
}

QString LinhaConsulta::texto(int indice) const
{
    return data::FieldText::plain(valor(indice));
}

bool LinhaConsulta::vazio(const QString &coluna) const
{
    const fb::Value &v = valor(coluna);
    // NULL is tested first; a non-null value whose field text has no characters counts as empty
    // too.
    return v.isNull() || texto(indice(coluna)).isEmpty();
}

text::Decimal LinhaConsulta::decimal(const QString &coluna) const
{
    return valor(coluna).toDecimal();
}

QDate LinhaConsulta::data(const QString &coluna) const
{
    return valor(coluna).toDate();
}

std::int64_t LinhaConsulta::inteiro(const QString &coluna) const
{
    return valor(coluna).toInt64();
}

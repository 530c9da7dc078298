/*
 * Stores print hooks under upper-cased names and reads row values through a RowView, which points
 * into a RowTable by row index.
 */
#include "platform/report/Hooks.h"

#include "platform/report/RowTable.h"

namespace report {

bool RowView::isValid() const
{
    // A row counts as valid only with a table and an index inside it, so a default RowView, or one
    // past the end, reads NULL.
    return m_table && m_row >= 0 && m_row < m_table->rowCount();
}

fb::Value RowView::value(const QString &field) const
{
    if (!isValid())
        return fb::Value();
    return m_table->at(m_row, m_table->column(field));
}

void Hooks::onElement(const QString &name, ElementHook hook)
{
    // The upper-cased key makes lookups case-insensitive; hooks for one name run in the order they
    // were registered.
    m_elements[name.toUpper()].push_back(std::move(hook));
}

void Hooks::onBand(const QString &name, BandHook hook)
{
    m_bands[name.toUpper()].push_back(std::move(hook));
}

const std::vector<Hooks::ElementHook> *Hooks::elementHooks(const QString &name) const
{
    // Empty names and empty maps return at once, so unnamed elements skip the hash lookup.
    if (m_elements.isEmpty() || name.isEmpty())
        return nullptr;
    auto found = m_elements.constFind(name.toUpper());
    return found == m_elements.constEnd() ? nullptr : &*found;
}

const std::vector<Hooks::BandHook> *Hooks::bandHooks(const QString &name) const
{
    if (m_bands.isEmpty() || name.isEmpty())
        return nullptr;
    auto found = m_bands.constFind(name.toUpper());
    return found == m_bands.constEnd() ? nullptr : &*found;
}

} // namespace report

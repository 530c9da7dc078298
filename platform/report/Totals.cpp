/*
 * Aggregates report columns in three ways. over caches one Accumulator per table, column and row
 * range. upTo keeps one forward-moving cursor per table and column. watch, addPlacedRow and
 * startPage feed the page and running accumulators that page and running read back. startPage
 * clears only the page side, so running totals keep growing across pages.
 */
#include "platform/report/Totals.h"

#include "platform/report/RowTable.h"

namespace report {

void Totals::Accumulator::add(const fb::Value &value)
{
    // Every value is counted, whatever its kind, but only integers, decimals and doubles add to
    // the sum.
    ++count;
    switch (value.kind()) {
    case fb::Value::Kind::Int64:
    case fb::Value::Kind::Decimal: exact += value.toDecimal(); break;
    case fb::Value::Kind::Double:
        approximate += value.toDouble();
        hasDouble = true;
        break;
    default: break;
    }
}

fb::Value Totals::Accumulator::result(AggregateKind kind) const
{
    // Any kind other than Count gets the sum.
    if (kind == AggregateKind::Count)
        return fb::Value(count);
    if (hasDouble)
        return fb::Value(approximate + exact.toDouble());
    return fb::Value(exact);
}

fb::Value Totals::over(const RowTable &table, int column, int begin, int end, AggregateKind kind)
{
    // The key leaves out the kind because one Accumulator answers both count and sum; tables are
    // told apart by address.
    const auto key = std::make_tuple(&table, column, begin, end);
    auto found = m_ranges.find(key);
    if (found == m_ranges.end()) {
        Accumulator total;
        for (int row = begin; row < end; ++row)
            total.add(table.at(row, column));
        found = m_ranges.emplace(key, total).first;
    }
    return found->second.result(kind);
}

fb::Value Totals::upTo(const RowTable &table, int column, int row, AggregateKind kind)
{
    Cursor &cursor = m_cursors[{&table, column}];
    // Asking for an earlier row starts again from row -1: after row 5, asking for row 2 adds rows
    // 0, 1 and 2 afresh.
    if (row < cursor.row)
        cursor = Cursor();
    for (; cursor.row < row; ++cursor.row)
        cursor.total.add(table.at(cursor.row + 1, column));
    return cursor.total.result(kind);
}

void Totals::watch(int column)
{
    if (!watched(column))
        m_watched.push_back({column, {}, {}});
}

void Totals::addPlacedRow(const RowTable &table, int row)
{
    ++m_pageRows;
    ++m_placedRows;
    for (Watched &entry : m_watched) {
        const fb::Value &value = table.at(row, entry.column);
        entry.page.add(value);
        entry.running.add(value);
    }
}

void Totals::startPage()
{
    m_pageRows = 0;
    for (Watched &entry : m_watched)
        entry.page = Accumulator();
}

const Totals::Watched *Totals::watched(int column) const
{
    for (const Watched &entry : m_watched)
        if (entry.column == column)
            return &entry;
    return nullptr;
}

fb::Value Totals::page(int column, AggregateKind kind) const
{
    // The page count is the number of placed rows, whatever the column and whether or not it is
    // watched; an unwatched column sums to a default Decimal.
    if (kind == AggregateKind::Count)
        return fb::Value(m_pageRows);
    const Watched *entry = watched(column);
    return entry ? entry->page.result(kind) : fb::Value(text::Decimal());
}

fb::Value Totals::running(int column, AggregateKind kind) const
{
    if (kind == AggregateKind::Count)
        return fb::Value(m_placedRows);
    const Watched *entry = watched(column);
    return entry ? entry->running.result(kind) : fb::Value(text::Decimal());
}

} // namespace report

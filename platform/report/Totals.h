#pragma once

#include "platform/fb/Value.h"
#include "platform/report/Definition.h"
#include "platform/text/Decimal.h"

#include <map>
#include <tuple>
#include <vector>

namespace report {

class RowTable;

/// Sums and counts of a report run. Exact values (integers, decimals) add up
/// exactly; doubles add as doubles; a sum of both kinds comes out a double.
///
/// Range totals (a group, the whole report) are computed once per range and
/// kept; running totals follow the rows in order; page totals count the detail
/// rows the pages receive as they are filled.
class Totals {
public:
    /// The aggregate of `column` over rows [begin, end) of `table`.
    fb::Value over(const RowTable &table, int column, int begin, int end, AggregateKind kind);
    /// The aggregate of `column` over rows [0, row] of `table`; rows must come in
    /// ascending order for a table.
    fb::Value upTo(const RowTable &table, int column, int row, AggregateKind kind);

    /// Starts keeping page and running totals of a column of the main table.
    void watch(int column);
    /// A detail row of the main table was placed on the current page.
    void addPlacedRow(const RowTable &table, int row);
    /// The current page is complete: page totals start again from zero.
    void startPage();
    fb::Value page(int column, AggregateKind kind) const;
    fb::Value running(int column, AggregateKind kind) const;

private:
    struct Accumulator {
        text::Decimal exact;
        double approximate = 0;
        bool hasDouble = false;
        int count = 0;

        void add(const fb::Value &value);
        fb::Value result(AggregateKind kind) const;
    };
    struct Watched {
        int column;
        Accumulator page, running;
    };
    struct Cursor {
        int row = -1;
        Accumulator total;
    };

    const Watched *watched(int column) const;

    std::map<std::tuple<const RowTable *, int, int, int>, Accumulator> m_ranges;
    std::map<std::pair<const RowTable *, int>, Cursor> m_cursors;
    std::vector<Watched> m_watched;
    int m_pageRows = 0, m_placedRows = 0;
};

} // namespace report

#pragma once

#include "platform/report/BandLayout.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace report {

class LayoutContext;
class RowTable;

/// Turns a report body over its rows into segments: the title, each group's
/// header and footer at its breaks, a detail per row, the summary, and the
/// sub-reports inside any band, which print in line with it. Group totals are
/// taken over the group's rows, known in advance, so headers may show them.
class BodyLayout {
public:
    explicit BodyLayout(LayoutContext &context) : m_context(context), m_bands(context) {}

    /// Appends the segments of `body` over `table`; `left` and `width` give
    /// the body's column on the page. Detail rows of the main body are marked
    /// for page totals.
    void layout(const Body &body, const RowTable &table, double left, double width, bool mainBody,
                std::vector<Segment> &out);

    /// Appends one printing of `band` (hooks, then its slices around any
    /// sub-reports); returns how many segments it added (0 when hidden).
    std::size_t layoutBand(const Band &band, const BandScope &scope, double left, double width,
                           std::vector<Segment> &out);

    /// Hands the segments laid out so far to `flush` whenever the main body
    /// is between rows and no group that keeps together is open, so that
    /// pages fill while the body is laid out (the vector is then emptied).
    void setFlush(std::function<void(std::vector<Segment> &)> flush) { m_flush = std::move(flush); }

    /// The columns the elements of these bands read in `table`.
    static void mapColumns(const Band &band, const RowTable &table, ColumnMap &columns);

private:
    /// A band's sub-reports, top to bottom, and the elements of each slice
    /// between them, worked out once per band.
    struct Slices {
        std::vector<const Element *> subReports;
        std::vector<std::vector<const Element *>> elements;
    };

    struct RowPass;

    const Slices &slicesOf(const Band &band);
    void openGroups(RowPass &pass, int row);
    void closeGroups(RowPass &pass, int row);
    void layoutRows(const Body &body, const RowTable &table, const ColumnMap &columns, double left, double width,
                    bool mainBody, std::vector<Segment> &out);
    void appendSubReport(const Element &element, const BandScope &scope, double left,
                         std::vector<Segment> &out);

    LayoutContext &m_context;
    BandLayout m_bands;
    std::function<void(std::vector<Segment> &)> m_flush;
    std::unordered_map<const Band *, Slices> m_slices;
};

} // namespace report

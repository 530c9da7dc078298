#pragma once

#include "platform/report/BandLayout.h"
#include "platform/report/Segment.h"

#include <vector>

namespace report {

class BodyLayout;
class LayoutContext;
class RowTable;

/// Puts segments on pages: the page header at the top of each page and the
/// page footer at its bottom; a group that keeps together moves to a fresh
/// page when it fits there; a group header never stays alone at a page's end;
/// a band that has grown breaks between its lines. When every segment is
/// placed, the page numbers and counts are written and the outline is built.
class Paginator {
public:
    /// `pageColumns` maps the page bands' elements to columns of `main`.
    Paginator(LayoutContext &context, BodyLayout &bands, const RowTable &main, const ColumnMap &pageColumns);

    /// Places the segments, in order, and empties the vector. Keep-together
    /// ranges (Segment::keepUntil) index into it.
    void place(std::vector<Segment> &segments);
    /// Closes the last page, fills in page numbers and builds the outline.
    void finish();

private:
    struct Mark {
        OutlineMark mark;
        int page;
        double y;
    };
    struct Pending {
        int page;
        std::size_t item; ///< the placeholder's index in the page's items
        SystemValue value;
        QString format;
    };

    void openPage();
    void closePage(bool last);
    void newPage();
    void flow(Segment segment);
    void put(Segment &segment, bool header = false);
    bool split(Segment &segment, double available, Segment &rest, bool force) const;
    Segment pageBand(const Band &band, BandKind kind, int row);
    bool prints(const Band &band, bool last = false) const;
    bool fits(double height) const;
    double freshSpace() const { return m_bottom - m_bodyTop; }
    void resolvePending();
    void buildOutline();

    LayoutContext &m_context;
    BodyLayout &m_bands;
    const RowTable &m_main;
    const ColumnMap &m_pageColumns;
    int m_page = -1;
    double m_y = 0, m_bodyTop = 0, m_bottom = 0;
    bool m_bodyPlaced = false;
    int m_lastRow = -1;
    std::size_t m_headerItems = 0;
    std::vector<Mark> m_marks;
    std::vector<Pending> m_pending;
};

} // namespace report

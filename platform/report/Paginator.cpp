/*
 * Places laid-out segments on pages in order, moving a cursor m_y from the top margin, past the
 * page header, down to m_bottom, which stops above the space kept for the page footer. Each
 * segment either fits, moves whole to a new page, or is split at a line boundary with the rest
 * flowed onward, while openPage and closePage frame every page with its header and footer bands.
 * Page number and count texts go in as placeholders recorded in m_pending, and outline marks
 * collect in m_marks. finish must run once after the last place call, since it closes the last
 * page and only then fills in the numbers and builds the outline.
 */
#include "platform/report/Paginator.h"

#include "platform/report/BodyLayout.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/RowTable.h"
#include "platform/report/ValueText.h"

#include <limits>

namespace report {

namespace {

// Tolerance in millimetres, so that heights landing exactly on a limit, up to rounding, still
// count as fitting.
constexpr double epsilon = 1e-6;

// The height a segment needs at least where it starts: all of it, or its
// first line when it may break.
double firstPiece(const Segment &segment)
{
    // A segment that cannot break must start whole; otherwise the smallest item bottom ends its
    // first line, e.g. items ending at 5 and 9 mm in a 12 mm segment give 5. Pending texts are not
    // looked at.
    if (!segment.breakable || segment.items.empty())
        return segment.height;
    double bottom = segment.height;
    for (const Item &item : segment.items)
        bottom = std::min(bottom, itemBottom(item));
    return bottom;
}

// Boxes and vertical lines may be cut at a page break; text, pictures and
// horizontal lines stay whole.
bool isCuttable(const Item &item)
{
    // A line whose ends share an x is vertical; any other line, and every item other than a
    // rectangle, stays whole.
    if (const auto *line = std::get_if<LineItem>(&item))
        return line->from.x() == line->to.x();
    return std::holds_alternative<RectItem>(item);
}

// Cuts a cuttable item that crosses `cut` in two; false for any other item.
bool cutItem(Item &item, double cut, Item &lower)
{
    // The rectangle keeps the part above the cut and the copy takes the part below; both stay in
    // segment coordinates, and the caller shifts the lower one up.
    if (auto *rect = std::get_if<RectItem>(&item)) {
        RectItem below = *rect;
        below.box.setTop(cut);
        rect->box.setBottom(cut);
        lower = below;
        return true;
    }
    if (auto *line = std::get_if<LineItem>(&item); line && line->from.x() == line->to.x()) {
        // The ends are ordered first so that a line drawn bottom-up is cut the same way: the upper
        // piece runs from top to cut, the lower from cut to bottom.
        const double top = std::min(line->from.y(), line->to.y());
        const double bottom = std::max(line->from.y(), line->to.y());
        LineItem below = *line;
        below.from.setY(cut);
        below.to.setY(bottom);
        line->from.setY(top);
        line->to.setY(cut);
        lower = below;
        return true;
    }
    return false;
}

} // namespace

Paginator::Paginator(LayoutContext &context, BodyLayout &bands, const RowTable &main, const ColumnMap &pageColumns)
    : m_context(context), m_bands(bands), m_main(main), m_pageColumns(pageColumns)
{
}

bool Paginator::fits(double height) const
{
    return m_y + height <= m_bottom + epsilon;
}

bool Paginator::prints(const Band &band, bool last) const
{
    // Empty bands never print. m_page already holds the new page's index when openPage asks, so 0
    // means the first page; only closePage passes `last`.
    if (band.isEmpty())
        return false;
    if (m_page == 0 && !band.printOnFirstPage)
        return false;
    return !last || band.printOnLastPage;
}

void Paginator::place(std::vector<Segment> &segments)
{
    if (m_page < 0)
        openPage();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        Segment &segment = segments[i];
        // A forced break is skipped while the page body is still empty, so it never leaves a blank
        // page.
        if (segment.newPageBefore && m_bodyPlaced)
            newPage();
        // keepUntil is an exclusive end index into `segments`: keepUntil 5 at i 2 sums segments 2,
        // 3 and 4. The group moves only if it misses here, the body already holds something, and
        // it would fit on a page with this page's header and footer; otherwise it flows and breaks
        // as usual.
        if (segment.keepUntil > int(i) + 1) {
            double total = 0;
            for (std::size_t k = i; k < std::size_t(segment.keepUntil) && k < segments.size(); ++k)
                total += segments[k].height;
            if (!fits(total) && m_bodyPlaced && total <= freshSpace() + epsilon)
                newPage();
        }
        // A group header needs room for itself plus the next segment's first line, so it is never
        // left alone at the bottom.
        if (segment.keepWithNext && i + 1 < segments.size()) {
            const double need = segment.height + firstPiece(segments[i + 1]);
            if (!fits(need) && m_bodyPlaced && need <= freshSpace() + epsilon)
                newPage();
        }
        flow(std::move(segment));
    }
    segments.clear();
}

void Paginator::flow(Segment segment)
{
    for (;;) {
        if (fits(segment.height)) {
            put(segment);
            return;
        }
        // An unbreakable segment that fits on a fresh page goes there whole; one taller than a
        // fresh page falls through and is split.
        if (!segment.breakable && segment.height <= freshSpace() + epsilon) {
            newPage();
            put(segment);
            return;
        }
        const double available = m_bottom - m_y;
        // With no room on a page that has no body yet, a new page would not help, so the segment
        // is put and overflows.
        if (!m_bodyPlaced && available <= epsilon) {
            put(segment); // a page with no room at all: nothing better can be done
            return;
        }
        Segment rest;
        // On a page without body the split is forced, which guarantees progress; when it fails,
        // the page has a body, and the retry on a new page gets the full height.
        if (!split(segment, available, rest, !m_bodyPlaced)) {
            newPage();
            continue;
        }
        put(segment);
        newPage();
        if (rest.items.empty() && rest.pending.empty())
            return; // only the band's blank bottom was left
        segment = std::move(rest);
    }
}

bool Paginator::split(Segment &segment, double available, Segment &rest, bool force) const
{
    // The cut goes at the top of the highest unbreakable item or pending text that crosses the
    // limit, so each text line moves whole. Example: with 40 mm available, a text at 35 to 45 mm
    // puts the cut at 35, and a rectangle spanning 10 to 60 mm becomes 10 to 35 here and 0 to 25
    // mm on the rest.
    double cut = std::numeric_limits<double>::max();
    for (const Item &item : segment.items)
        if (itemBottom(item) > available + epsilon && !isCuttable(item))
            cut = std::min(cut, itemTop(item));
    for (const PendingText &text : segment.pending)
        if (text.item.box.bottom() > available + epsilon)
            cut = std::min(cut, text.item.box.top());
    if (cut > available)
        cut = available;
    // A cut at the top would leave nothing on this page; only a page without body forces the cut
    // at the limit, letting the first line overflow.
    if (cut <= epsilon) {
        if (!force)
            return false;
        cut = available;
    }

    // The rest keeps the background strip and is always breakable.
    rest.background = segment.background;
    rest.backgroundLeft = segment.backgroundLeft;
    rest.backgroundWidth = segment.backgroundWidth;
    rest.breakable = true;
    rest.height = segment.height - cut;
    segment.height = cut;
    std::vector<Item> kept;
    for (Item &item : segment.items) {
        Item lower;
        // Items starting at or below the cut move to the rest, re-based so the cut becomes its
        // top; cuttable items crossing the cut leave their lower part there.
        if (itemTop(item) >= cut - epsilon) {
            shiftItem(item, 0, -cut);
            rest.items.push_back(std::move(item));
            continue;
        }
        if (itemBottom(item) > cut + epsilon && cutItem(item, cut, lower)) {
            shiftItem(lower, 0, -cut);
            rest.items.push_back(std::move(lower));
        }
        kept.push_back(std::move(item));
    }
    segment.items = std::move(kept);
    std::vector<PendingText> keptPending;
    for (PendingText &text : segment.pending) {
        // Pending texts are moved or kept whole, never cut.
        if (text.item.box.top() >= cut - epsilon) {
            text.item.box.translate(0, -cut);
            rest.pending.push_back(std::move(text));
        } else {
            keptPending.push_back(std::move(text));
        }
    }
    segment.pending = std::move(keptPending);
    return true;
}

void Paginator::put(Segment &segment, bool header)
{
    const Definition &definition = m_context.definition();
    Page &page = m_context.document().pages.back();
    const double left = definition.page.marginLeft;
    // The background goes first so the segment's items paint over it.
    if (segment.background.isValid() && segment.height > epsilon)
        page.items.emplace_back(RectItem{QRectF(left + segment.backgroundLeft, m_y, segment.backgroundWidth,
                                                segment.height),
                                         segment.background, {}, 0});
    for (Item &item : segment.items) {
        // Segment coordinates are relative to the segment's top and the body's left edge; here
        // they become page coordinates.
        shiftItem(item, left, m_y);
        page.items.push_back(std::move(item));
    }
    for (PendingText &text : segment.pending) {
        text.item.box.translate(left, m_y);
        // The index is taken before the placeholder is appended, so it is the placeholder's own
        // index.
        m_pending.push_back({m_page, page.items.size(), text.value, std::move(text.format)});
        page.items.emplace_back(std::move(text.item));
    }
    if (segment.outline)
        m_marks.push_back({*segment.outline, m_page, m_y});
    if (segment.row >= 0) {
        // Only segments tied to a main row count toward totals; the latest becomes m_lastRow, the
        // row page headers and footers read.
        m_context.totals().addPlacedRow(m_main, segment.row);
        m_lastRow = segment.row;
    }
    m_y += segment.height;
    // Headers never mark the body as placed, nor does an empty zero-height segment, so a page
    // holding only those still counts as fresh.
    if (!header && (segment.height > epsilon || !segment.items.empty()))
        m_bodyPlaced = true;
}

Segment Paginator::pageBand(const Band &band, BandKind kind, int row)
{
    BandScope scope;
    scope.kind = kind;
    scope.table = &m_main;
    scope.row = row;
    scope.columns = &m_pageColumns;
    scope.page = m_page + 1;
    const PageSetup &page = m_context.definition().page;
    std::vector<Segment> pieces;
    // The band is laid out across the printable width, then its pieces are stacked into one
    // segment; each piece's background becomes a rectangle item, as a segment carries one
    // background only.
    m_bands.layoutBand(band, scope, 0, page.pageWidth() - page.marginLeft - page.marginRight, pieces);
    Segment whole;
    for (Segment &piece : pieces) {
        if (piece.background.isValid() && piece.height > epsilon)
            whole.items.emplace_back(RectItem{QRectF(piece.backgroundLeft, whole.height, piece.backgroundWidth,
                                                     piece.height),
                                              piece.background, {}, 0});
        for (Item &item : piece.items) {
            shiftItem(item, 0, whole.height);
            whole.items.push_back(std::move(item));
        }
        for (PendingText &text : piece.pending) {
            text.item.box.translate(0, whole.height);
            whole.pending.push_back(std::move(text));
        }
        whole.height += piece.height;
    }
    return whole;
}

void Paginator::openPage()
{
    const Definition &definition = m_context.definition();
    std::vector<Page> &pages = m_context.document().pages;
    // Reserves as many slots as the previous page used, a guess for similar pages.
    const std::size_t expected = pages.empty() ? 0 : pages.back().items.size();
    pages.emplace_back();
    pages.back().items.reserve(expected);
    ++m_page;
    m_context.totals().startPage();
    m_y = definition.page.marginTop;
    m_bottom = definition.page.pageHeight() - definition.page.marginBottom;
    // Footer room is kept whenever the footer prints on a non-last page, since whether this page
    // is the last is not known yet.
    if (prints(definition.pageFooter))
        m_bottom -= definition.pageFooter.height;
    m_headerItems = 0;
    if (prints(definition.pageHeader)) {
        // The header reads the next row to be placed, clamped to the last row: with none placed
        // yet (m_lastRow -1) it reads row 0.
        const int next = std::min(m_lastRow + 1, m_main.rowCount() - 1);
        Segment header = pageBand(definition.pageHeader, BandKind::PageHeader, next);
        put(header, true);
        // The page was empty, so the header's items are exactly its first m_headerItems items.
        m_headerItems = m_context.document().pages.back().items.size();
    }
    // freshSpace measures from here the height a new page would give.
    m_bodyTop = m_y;
    m_bodyPlaced = false;
}

void Paginator::closePage(bool last)
{
    const Definition &definition = m_context.definition();
    if (prints(definition.pageFooter, last)) {
        Segment footer = pageBand(definition.pageFooter, BandKind::PageFooter, m_lastRow);
        // The footer is pinned above the bottom margin, wherever the cursor is.
        m_y = definition.page.pageHeight() - definition.page.marginBottom - definition.pageFooter.height;
        put(footer, true);
    }
    // The header was put before the last page was known, so it is removed here when it must not
    // print on it; placeholders inside it are dropped and later ones on the page renumbered.
    if (last && m_headerItems > 0 && !definition.pageHeader.printOnLastPage) {
        std::vector<Item> &items = m_context.document().pages.back().items;
        items.erase(items.begin(), items.begin() + std::ptrdiff_t(m_headerItems));
        std::erase_if(m_pending, [this](const Pending &p) { return p.page == m_page && p.item < m_headerItems; });
        for (Pending &pending : m_pending)
            if (pending.page == m_page)
                pending.item -= m_headerItems;
    }
}

void Paginator::newPage()
{
    closePage(false);
    openPage();
}

void Paginator::finish()
{
    if (m_page < 0)
        openPage();
    // Closing comes first: it may remove header items and renumber placeholders, and the page
    // count is final only after it.
    closePage(true);
    resolvePending();
    buildOutline();
}

void Paginator::resolvePending()
{
    Document &document = m_context.document();
    const int count = document.pageCount();
    for (const Pending &pending : m_pending) {
        auto &item = std::get<TextItem>(document.pages[std::size_t(pending.page)].items[pending.item]);
        switch (pending.value) {
        case SystemValue::PageNumber: item.text = ValueText::format(fb::Value(pending.page + 1), pending.format); break;
        case SystemValue::PageCount: item.text = ValueText::format(fb::Value(count), pending.format); break;
        default: {
            // {page} becomes the one-based page number and {pages} the count; the third of five
            // pages reads 3 and 5.
            QString pattern = pending.format.isEmpty() ? QStringLiteral("Página {page} de {pages}") : pending.format;
            item.text = pattern.replace(QLatin1String("{page}"), QString::number(pending.page + 1))
                            .replace(QLatin1String("{pages}"), QString::number(count));
        }
        }
    }
    m_pending.clear();
}

void Paginator::buildOutline()
{
    Document &document = m_context.document();
    document.outline.clear();
    // Every page gets a root node, whether it has marks or not.
    for (int p = 0; p < document.pageCount(); ++p)
        document.outline.push_back({QStringLiteral("Página %1").arg(p + 1), p, 0, {}});
    // Each group nests under the latest node of the level above on its page.
    std::vector<std::pair<int, OutlineNode *>> open;
    int openPage = -1;
    for (const Mark &mark : m_marks) {
        if (mark.page != openPage) {
            open.clear();
            openPage = mark.page;
        }
        // With levels 0, 1, 1, 0 on one page, the first goes under the page root, the second under
        // the first, the third pops the second and joins the first, and the fourth pops both and
        // joins the root. Nesting restarts on each page.
        while (!open.empty() && open.back().first >= mark.mark.level)
            open.pop_back();
        OutlineNode &parent = open.empty() ? document.outline[std::size_t(mark.page)] : *open.back().second;
        parent.children.push_back({mark.mark.title, mark.page, mark.y, {}});
        open.emplace_back(mark.mark.level, &parent.children.back());
    }
}

} // namespace report

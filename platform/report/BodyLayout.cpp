/*
 * Turns a report body and its row table into a sequence of segments: title, then for each row the
 * group headers that open there, the detail and the group footers that close there, then the
 * summary. layout maps each element to its column, prints title and summary, and hands the rows to
 * layoutRows, whose RowPass holds the current scope, each row's break level and where each open
 * group's segments start. layoutBand runs band hooks, cuts the band into slices at its
 * sub-reports, lays each slice out through BandLayout and recursively lays out each sub-report's
 * body in between. Keep-together ranges are indexes into out, so the flush callback runs only
 * while no keeping group is open.
 */
#include "platform/report/BodyLayout.h"

#include "platform/report/LayoutContext.h"
#include "platform/report/RowTable.h"
#include "platform/report/ValueText.h"

#include <algorithm>

namespace report {

namespace {

// Tolerance for comparing element and sub-report positions.
constexpr double epsilon = 1e-6;

// Marks where something happens in the stream (a group starts, a row is
// counted) when its band prints nothing.
Segment marker() { return Segment(); }

} // namespace

// Only elements that name a field and no separate source read from the band's table; the others
// stay out of the map.
void BodyLayout::mapColumns(const Band &band, const RowTable &table, ColumnMap &columns)
{
    for (const Element &element : band.elements)
        if (!element.field.isEmpty() && element.source.isEmpty())
            columns[&element] = table.column(element.field);
}

void BodyLayout::layout(const Body &body, const RowTable &table, double left, double width, bool mainBody,
                        std::vector<Segment> &out)
{
    ColumnMap columns;
    // One map serves every band, since it is keyed by element pointer.
    for (const Band *band : {&body.title, &body.detail, &body.summary})
        mapColumns(*band, table, columns);
    for (const Group &group : body.groups) {
        mapColumns(group.header, table, columns);
        mapColumns(group.footer, table, columns);
    }
    BandScope scope;
    scope.table = &table;
    scope.columns = &columns;
    // Outside the row pass every group range spans the whole table, so group totals in title or
    // summary cover all rows.
    scope.groups.assign(body.groups.size(), {0, table.rowCount()});

    scope.kind = BandKind::Title;
    // The title reads the first row and the summary the last; both are -1 for an empty table.
    scope.row = table.isEmpty() ? -1 : 0;
    layoutBand(body.title, scope, left, width, out);
    // An empty table skips groups and details, but title and summary still print.
    if (!table.isEmpty())
        layoutRows(body, table, columns, left, width, mainBody, out);
    scope.kind = BandKind::Summary;
    scope.row = table.rowCount() - 1;
    layoutBand(body.summary, scope, left, width, out);
}

/// The state of one pass over a body's rows.
struct BodyLayout::RowPass {
    const Body &body;
    const RowTable &table;
    double left, width;
    bool mainBody;
    std::vector<Segment> &out;
    BandScope scope;
    // The column whose value captions each level's outline mark.
    std::vector<int> captionColumn;
    std::vector<int> firstBreak;         ///< the outermost level whose key changes at each row
    std::vector<std::size_t> groupStart; ///< the first segment of each level's open group
    int openKeeps = 0;                   ///< open groups that keep together
};

namespace {

// The outermost group level whose key changes at each row (0 at the first
// row); the number of levels where none does.
std::vector<int> breakLevels(const Body &body, const RowTable &table)
{
    const int levels = int(body.groups.size());
    std::vector<int> keyColumn;
    for (const Group &group : body.groups)
        keyColumn.push_back(table.column(group.field));
    // Rows where no key changes hold levels, so openGroups opens nothing there. Example: 2 levels
    // over keys (A,1), (A,2), (B,2) give 0, 1, 0.
    std::vector<int> firstBreak(std::size_t(table.rowCount()), levels);
    if (!firstBreak.empty())
        firstBreak[0] = 0;
    for (int r = 1; r < table.rowCount(); ++r)
        for (int level = 0; level < levels; ++level)
            if (!(table.at(r, keyColumn[std::size_t(level)]) == table.at(r - 1, keyColumn[std::size_t(level)]))) {
                firstBreak[std::size_t(r)] = level;
                break;
            }
    return firstBreak;
}

} // namespace

void BodyLayout::layoutRows(const Body &body, const RowTable &table, const ColumnMap &columns, double left,
                            double width, bool mainBody, std::vector<Segment> &out)
{
    const std::size_t levels = body.groups.size();
    // The aggregate initializer follows RowPass's field order.
    RowPass pass{body, table, left, width, mainBody, out, {}, {}, breakLevels(body, table), {}, 0};
    // The outline caption reads captionField when set, otherwise the group key.
    for (const Group &group : body.groups)
        pass.captionColumn.push_back(table.column(group.captionField.isEmpty() ? group.field : group.captionField));
    pass.scope.table = &table;
    pass.scope.columns = &columns;
    pass.scope.groups.assign(levels, {0, table.rowCount()});
    pass.groupStart.assign(levels, 0);
    for (int r = 0; r < table.rowCount(); ++r) {
        pass.scope.row = r;
        openGroups(pass, r);
        pass.scope.kind = BandKind::Detail;
        pass.scope.ownLevel = -1;
        const std::size_t detail = out.size();
        // In the main body a detail that prints nothing still leaves a marker, so row r always has
        // a segment to carry its row number.
        if (layoutBand(body.detail, pass.scope, left, width, out) == 0 && mainBody)
            out.push_back(marker());
        // Only the detail's first segment is tagged; segments from the group headers come before
        // it.
        if (mainBody && out.size() > detail)
            out[detail].row = r;
        closeGroups(pass, r);
        // Flushing empties out, while groupStart and keepUntil are positions in it, so it waits
        // until no keeping group is open.
        if (mainBody && pass.openKeeps == 0 && m_flush)
            m_flush(out);
    }
}

void BodyLayout::openGroups(RowPass &pass, int row)
{
    const int levels = int(pass.body.groups.size());
    const int from = pass.firstBreak[std::size_t(row)];
    bool newPage = false;
    // Each level from the break inward gets a new range that runs until the next row breaking at
    // this level or an outer one. Example: with breaks 0, 1, 0, level 1 opened at row 0 ends at
    // row 1, giving [0, 1).
    for (int level = from; level < levels; ++level) {
        int end = row + 1;
        while (end < pass.table.rowCount() && pass.firstBreak[std::size_t(end)] > level)
            ++end;
        pass.scope.groups[std::size_t(level)] = {row, end};
        // A group asking for a new page forces one only after the first row, and only the
        // outermost opened level's first segment is marked.
        newPage = newPage || (row > 0 && pass.body.groups[std::size_t(level)].newPage);
    }
    for (int level = from; level < levels; ++level) {
        const Group &group = pass.body.groups[std::size_t(level)];
        const std::size_t start = pass.out.size();
        pass.scope.kind = BandKind::GroupHeader;
        pass.scope.ownLevel = level;
        // A hidden or empty header still leaves a marker, so the group has a start segment for its
        // outline and keep range; a printed header keeps with what follows.
        if (layoutBand(group.header, pass.scope, pass.left, pass.width, pass.out) == 0)
            pass.out.push_back(marker());
        else
            pass.out.back().keepWithNext = true;
        Segment &first = pass.out[start];
        first.newPageBefore = first.newPageBefore || (newPage && level == from);
        if (pass.mainBody)
            first.outline =
                OutlineMark{level, ValueText::format(pass.table.at(row, pass.captionColumn[std::size_t(level)]))};
        pass.groupStart[std::size_t(level)] = start;
        pass.openKeeps += group.keepTogether ? 1 : 0;
    }
}

void BodyLayout::closeGroups(RowPass &pass, int row)
{
    // Innermost levels close first, so inner footers print before outer ones.
    for (int level = int(pass.body.groups.size()) - 1; level >= 0; --level) {
        // A group closes when its range ends right after this row.
        if (pass.scope.groups[std::size_t(level)].second != row + 1)
            continue;
        const Group &group = pass.body.groups[std::size_t(level)];
        pass.scope.kind = BandKind::GroupFooter;
        pass.scope.ownLevel = level;
        layoutBand(group.footer, pass.scope, pass.left, pass.width, pass.out);
        if (group.keepTogether) {
            // The group's first segment is kept with everything up to the current end of out, its
            // footer included.
            pass.out[pass.groupStart[std::size_t(level)]].keepUntil = int(pass.out.size());
            --pass.openKeeps;
        }
    }
}

std::size_t BodyLayout::layoutBand(const Band &band, const BandScope &scope, double left, double width,
                                   std::vector<Segment> &out)
{
    BandPrint print{band, scope.kind, RowView(scope.table, scope.row), scope.page, band.visible};
    if (const auto *hooks = m_context.hooks().bandHooks(band.name))
        for (const Hooks::BandHook &hook : *hooks)
            hook(print);
    // Hidden or empty bands add nothing; callers add markers where they need one.
    if (!print.visible || band.isEmpty())
        return 0;

    const Slices &slices = slicesOf(band);
    const std::vector<const Element *> &subReports = slices.subReports;

    const std::size_t first = out.size();
    double sliceTop = 0;
    // k runs one past the last sub-report so the slice below it is laid too; slice k spans from
    // the previous sub-report's bottom to sub-report k's top, or to the band height.
    for (std::size_t k = 0; k <= subReports.size(); ++k) {
        const double sliceBottom = k < subReports.size() ? subReports[k]->y : band.height;
        const std::vector<const Element *> &elements = slices.elements[k];
        const double height = std::max(0.0, sliceBottom - sliceTop);
        // Slices with no elements and no height are skipped.
        if (!elements.empty() || height > epsilon) {
            Segment segment = m_bands.layout(elements, sliceTop, height, scope);
            // BandLayout places items from the band's own x; the body's left edge, which includes
            // any enclosing sub-report offset, is added here.
            if (left != 0) {
                for (Item &item : segment.items)
                    shiftItem(item, left, 0);
                for (PendingText &text : segment.pending)
                    text.item.box.translate(left, 0);
            }
            segment.background = band.background;
            segment.backgroundLeft = left;
            segment.backgroundWidth = width;
            // A keep-together band's slices stay unbreakable even after stretching.
            segment.breakable = segment.breakable && !band.keepTogether;
            out.push_back(std::move(segment));
        }
        if (k < subReports.size()) {
            // The sub-report's segments go between the slice above it and the slice below.
            appendSubReport(*subReports[k], scope, left, out);
            sliceTop = subReports[k]->y + subReports[k]->height;
        }
    }
    // When a band produced more than one segment, its first one holds the keep range.
    if (band.keepTogether && out.size() > first + 1)
        out[first].keepUntil = int(out.size());
    return out.size() - first;
}

const BodyLayout::Slices &BodyLayout::slicesOf(const Band &band)
{
    // Slices are cached by band pointer, so a band must keep its address and contents across
    // layouts.
    auto found = m_slices.find(&band);
    if (found != m_slices.end())
        return found->second;
    Slices slices;
    for (const Element &element : band.elements)
        if (element.kind == ElementKind::SubReport && element.subReport && element.visible)
            slices.subReports.push_back(&element);
    std::stable_sort(slices.subReports.begin(), slices.subReports.end(),
                     [](const Element *a, const Element *b) { return a->y < b->y; });
    // The band is cut into slices at its sub-reports; an element belongs to
    // the slice after every sub-report that ends above it.
    slices.elements.resize(slices.subReports.size() + 1);
    for (const Element &element : band.elements) {
        if (element.kind == ElementKind::SubReport)
            continue;
        // Example: sub-reports spanning y 10 to 20 and 40 to 50 put an element at y 30 in slice 1
        // and one at y 55 in slice 2.
        const auto above = std::count_if(slices.subReports.begin(), slices.subReports.end(),
                                         [&element](const Element *sub) {
                                             return sub->y + sub->height <= element.y + epsilon;
                                         });
        slices.elements[std::size_t(above)].push_back(&element);
    }
    return m_slices.emplace(&band, std::move(slices)).first->second;
}

void BodyLayout::appendSubReport(const Element &element, const BandScope &scope, double left,
                                 std::vector<Segment> &out)
{
    // The detail rows for the current row are handed to the context's keep, and layout reads them
    // through the reference it returns.
    const RowTable &rows =
        m_context.keep(m_context.detailRows(element.subReport->source, RowView(scope.table, scope.row)));
    if (rows.isEmpty())
        return;
    // Sub-reports lay out recursively with mainBody false, so they get no markers, outline or
    // flushing, and their column starts at the element's x.
    layout(element.subReport->body, rows, left + element.x, element.width, false, out);
}

} // namespace report

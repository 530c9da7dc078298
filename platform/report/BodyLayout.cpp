#include "platform/report/BodyLayout.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/RowTable.h"

#include <algorithm>

namespace report {

namespace {

constexpr double epsilon = 1e-6;

// Marks where something happens in the stream (a group starts, a row is
// counted) when its band prints nothing.
Segment marker() { return Segment(); }

} // namespace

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
    for (const Band *band : {&body.title, &body.detail, &body.summary})
        mapColumns(*band, table, columns);
    for (const Group &group : body.groups) {
        mapColumns(group.header, table, columns);
        mapColumns(group.footer, table, columns);
    }
    BandScope scope;
    scope.table = &table;
    scope.columns = &columns;
    scope.groups.assign(body.groups.size(), {0, table.rowCount()});

    scope.kind = BandKind::Title;
    scope.row = table.isEmpty() ? -1 : 0;
    layoutBand(body.title, scope, left, width, out);
    if (!table.isEmpty())
        layoutRows(body, table, columns, left, width, mainBody, out);
    scope.kind = BandKind::Summary;
    scope.row = table.rowCount() - 1;
    layoutBand(body.summary, scope, left, width, out);
}

void BodyLayout::layoutRows(const Body &body, const RowTable &table, const ColumnMap &columns, double left,
                            double width, bool mainBody, std::vector<Segment> &out)
{
    const int levels = int(body.groups.size());
    const int rows = table.rowCount();
    std::vector<int> keyColumn, captionColumn;
    for (const Group &group : body.groups) {
        keyColumn.push_back(table.column(group.field));
        captionColumn.push_back(group.captionField.isEmpty() ? keyColumn.back() : table.column(group.captionField));
    }
    // The outermost level whose key changes at each row; `levels` when none does.
    std::vector<int> firstBreak(std::size_t(rows), levels);
    if (rows > 0)
        firstBreak[0] = 0;
    for (int r = 1; r < rows; ++r)
        for (int level = 0; level < levels; ++level)
            if (!(table.at(r, keyColumn[std::size_t(level)]) == table.at(r - 1, keyColumn[std::size_t(level)]))) {
                firstBreak[std::size_t(r)] = level;
                break;
            }

    BandScope scope;
    scope.table = &table;
    scope.columns = &columns;
    scope.groups.assign(std::size_t(levels), {0, rows});
    std::vector<std::size_t> groupStart(std::size_t(levels), 0);
    int openKeeps = 0;
    for (int r = 0; r < rows; ++r) {
        const int from = firstBreak[std::size_t(r)];
        bool newPage = false;
        for (int level = from; level < levels; ++level) {
            int end = r + 1;
            while (end < rows && firstBreak[std::size_t(end)] > level)
                ++end;
            scope.groups[std::size_t(level)] = {r, end};
            newPage = newPage || (r > 0 && body.groups[std::size_t(level)].newPage);
        }
        scope.row = r;
        for (int level = from; level < levels; ++level) {
            const std::size_t start = out.size();
            scope.kind = BandKind::GroupHeader;
            scope.ownLevel = level;
            if (layoutBand(body.groups[std::size_t(level)].header, scope, left, width, out) == 0)
                out.push_back(marker());
            else
                out.back().keepWithNext = true;
            Segment &first = out[start];
            first.newPageBefore = first.newPageBefore || (newPage && level == from);
            if (mainBody)
                first.outline = OutlineMark{level, DisplayFormat::format(table.at(r, captionColumn[std::size_t(level)]))};
            groupStart[std::size_t(level)] = start;
            openKeeps += body.groups[std::size_t(level)].keepTogether ? 1 : 0;
        }

        scope.kind = BandKind::Detail;
        scope.ownLevel = -1;
        const std::size_t detail = out.size();
        if (layoutBand(body.detail, scope, left, width, out) == 0 && mainBody)
            out.push_back(marker());
        if (mainBody && out.size() > detail)
            out[detail].row = r;

        for (int level = levels - 1; level >= 0; --level) {
            if (scope.groups[std::size_t(level)].second != r + 1)
                continue;
            scope.kind = BandKind::GroupFooter;
            scope.ownLevel = level;
            layoutBand(body.groups[std::size_t(level)].footer, scope, left, width, out);
            if (body.groups[std::size_t(level)].keepTogether) {
                out[groupStart[std::size_t(level)]].keepUntil = int(out.size());
                --openKeeps;
            }
        }
        if (mainBody && openKeeps == 0 && m_flush)
            m_flush(out);
    }
}

std::size_t BodyLayout::layoutBand(const Band &band, const BandScope &scope, double left, double width,
                                   std::vector<Segment> &out)
{
    BandPrint print{band, scope.kind, RowView(scope.table, scope.row), scope.page, band.visible};
    if (const auto *hooks = m_context.hooks().bandHooks(band.name))
        for (const Hooks::BandHook &hook : *hooks)
            hook(print);
    if (!print.visible || band.isEmpty())
        return 0;

    const Slices &slices = slicesOf(band);
    const std::vector<const Element *> &subReports = slices.subReports;

    const std::size_t first = out.size();
    double sliceTop = 0;
    for (std::size_t k = 0; k <= subReports.size(); ++k) {
        const double sliceBottom = k < subReports.size() ? subReports[k]->y : band.height;
        const std::vector<const Element *> &elements = slices.elements[k];
        const double height = std::max(0.0, sliceBottom - sliceTop);
        if (!elements.empty() || height > epsilon) {
            Segment segment = m_bands.layout(elements, sliceTop, height, scope);
            if (left != 0) {
                for (Item &item : segment.items)
                    shiftItem(item, left, 0);
                for (PendingText &text : segment.pending)
                    text.item.box.translate(left, 0);
            }
            segment.background = band.background;
            segment.backgroundLeft = left;
            segment.backgroundWidth = width;
            segment.breakable = segment.breakable && !band.keepTogether;
            out.push_back(std::move(segment));
        }
        if (k < subReports.size()) {
            appendSubReport(*subReports[k], scope, left, out);
            sliceTop = subReports[k]->y + subReports[k]->height;
        }
    }
    if (band.keepTogether && out.size() > first + 1)
        out[first].keepUntil = int(out.size());
    return out.size() - first;
}

const BodyLayout::Slices &BodyLayout::slicesOf(const Band &band)
{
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
    const RowTable &rows =
        m_context.keep(m_context.detailRows(element.subReport->source, RowView(scope.table, scope.row)));
    if (rows.isEmpty())
        return;
    layout(element.subReport->body, rows, left + element.x, element.width, false, out);
}

} // namespace report

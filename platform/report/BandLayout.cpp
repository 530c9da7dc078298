/*
 * Lays out one slice of a band into a Segment of drawing items. layout evaluates each element's
 * value or text, runs its hooks, drops hidden elements and places the rest relative to the
 * element's own top, recording in Laid which ranges of segment.items and segment.pending belong to
 * it. After every element is placed, pushOffsets works out how far stretching elements push those
 * below them, and layout shifts each element's ranges by its slice top plus that offset.
 * Page-number system values are not resolved here; they leave PendingText entries to be filled
 * later. m_laid and m_offsets are scratch shared by layout and pushOffsets, so pushOffsets only
 * reads what the current layout call filled.
 */
#include "platform/report/BandLayout.h"

#include "platform/report/FontFace.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/TextWrap.h"
#include "platform/report/ValueText.h"
#include "platform/text/DisplayFormat.h"

#include <algorithm>

namespace report {

namespace {

// Tolerance for comparing positions in floating point, so an element whose top equals another's
// bottom still counts as below it.
constexpr double epsilon = 1e-6;

// Aggregates in page headers and footers come from page-level totals rather than from row ranges.
bool isPageBand(BandKind kind) { return kind == BandKind::PageHeader || kind == BandKind::PageFooter; }

// True only for integer, decimal or double values equal to zero; every other kind, null included,
// is not zero, so blankWhenZero leaves its text alone.
bool isNumericZero(const fb::Value &value)
{
    switch (value.kind()) {
    case fb::Value::Kind::Int64:
    // Int64 shares the decimal zero test by converting through toDecimal.
    case fb::Value::Kind::Decimal: return value.toDecimal().isZero();
    case fb::Value::Kind::Double: return value.toDouble() == 0.0;
    default: return false;
    }
}

// Builds a line along one edge of the element's box, with y measured from the element's top and
// shifted later by layout. Example: x=10, width=50, height=8, Bottom gives (10,8) to (60,8).
LineItem lineOf(const Element &element)
{
    const double left = element.x, right = element.x + element.width;
    LineItem line{{left, 0}, {right, 0}, element.lineWidth, element.lineStyle, element.color};
    switch (element.linePosition) {
    // The initial line already runs along the top edge.
    case LinePosition::Top: break;
    case LinePosition::Bottom: line.from = {left, element.height}, line.to = {right, element.height}; break;
    case LinePosition::Left: line.from = {left, 0}, line.to = {left, element.height}; break;
    case LinePosition::Right: line.from = {right, 0}, line.to = {right, element.height}; break;
    }
    return line;
}

// An explicit element format wins; otherwise the pattern is picked from the system value, with the
// combined date-time pattern for anything other than Date or Time.
QString systemFormat(const Element &element)
{
    if (!element.format.isEmpty())
        return element.format;
    switch (element.system) {
    case SystemValue::Date: return QStringLiteral("dd/mm/yyyy");
    case SystemValue::Time: return QStringLiteral("hh:nn:ss");
    default: return QStringLiteral("dd/mm/yyyy hh:nn:ss");
    }
}

} // namespace

// Per-element bookkeeping for one layout call, kept so offsets can be applied after every element
// has been placed.
struct BandLayout::Laid {
    const Element *element = nullptr;
    double top = 0;    // design top, from the slice's top
    double growth = 0; // laid height less design height
    bool stretches = false;
    // The element's items and pending texts in the segment, from its own top.
    std::size_t itemsBegin = 0, itemsEnd = 0, pendingBegin = 0, pendingEnd = 0;
};

BandLayout::BandLayout(LayoutContext &context) : m_context(context) {}

BandLayout::~BandLayout() = default;

Segment BandLayout::layout(const std::vector<const Element *> &elements, double top, double height,
                           const BandScope &scope)
{
    Segment segment;
    segment.items.reserve(elements.size());
    // The member vector is reused as scratch, and pushOffsets reads the same entries.
    std::vector<Laid> &laid = m_laid;
    laid.clear();
    bool anyStretch = false;
    for (const Element *element : elements) {
        // Printing starts from the element's own visibility; hooks may later change its text,
        // value or visibility.
        ElementPrint print{*element, RowView(scope.table, scope.row), scope.page, {}, {}, element->visible};
        PendingText pending;
        const bool isPending = evaluate(*element, scope, print, &pending);
        // Hooks run after evaluation, so they see the computed text and can override it or hide
        // the element.
        if (const auto *hooks = m_context.info(*element).hooks)
            for (const Hooks::ElementHook &hook : *hooks)
                hook(print);
        // Hidden elements get no Laid entry and therefore push nothing down.
        if (!print.visible)
            continue;
        Laid piece;
        piece.element = element;
        // Items are placed from the element's own top, and this slice-relative top is added in the
        // shift loop below.
        piece.top = element->y - top;
        // The ranges taken before and after place let the shift loop find exactly this element's
        // output.
        piece.itemsBegin = segment.items.size();
        piece.pendingBegin = segment.pending.size();
        place(*element, print, isPending ? &pending : nullptr, piece, segment);
        piece.itemsEnd = segment.items.size();
        piece.pendingEnd = segment.pending.size();
        anyStretch = anyStretch || piece.stretches;
        laid.push_back(piece);
    }

    // When nothing stretches, every offset is zero and the slice keeps its design height.
    double extra = 0;
    if (anyStretch)
        extra = pushOffsets();
    else
        m_offsets.assign(laid.size(), 0.0);
    // extra is the largest offset plus growth over all elements; a slice of height 20 whose only
    // stretching element grew by 12 becomes 32 high.
    segment.height = height + extra;
    // Only a slice that actually grew may be split across pages.
    segment.breakable = extra > epsilon;
    for (std::size_t i = 0; i < laid.size(); ++i) {
        // Each element's items move by its slice-relative top plus its push-down offset.
        const double dy = laid[i].top + m_offsets[i];
        for (std::size_t k = laid[i].itemsBegin; k < laid[i].itemsEnd; ++k)
            shiftItem(segment.items[k], 0, dy);
        for (std::size_t k = laid[i].pendingBegin; k < laid[i].pendingEnd; ++k)
            segment.pending[k].item.box.translate(0, dy);
    }
    return segment;
}

double BandLayout::pushOffsets()
{
    // An element moves down by the growth of every stretching element that
    // ends above it, through chains of them: offsets follow the design order.
    const std::vector<Laid> &laid = m_laid;
    std::vector<double> &offsets = m_offsets;
    offsets.assign(laid.size(), 0.0);
    // order lists elements by design top; the stable sort keeps design order among equal tops.
    std::vector<std::size_t> order(laid.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&laid](std::size_t a, std::size_t b) { return laid[a].top < laid[b].top; });
    double extra = 0;
    // Walking top to bottom means every element above already has its final offset, so chains add
    // up: A grows 5, B below A grows 3, C below B gets max(5, 5+3) = 8.
    for (std::size_t oi = 0; oi < order.size(); ++oi) {
        const Laid &piece = laid[order[oi]];
        double offset = 0;
        for (std::size_t oj = 0; oj < oi; ++oj) {
            const Laid &above = laid[order[oj]];
            // Only stretching elements that end at or above this one's top push it; elements that
            // overlap it vertically do not.
            if (above.stretches && above.top + above.element->height <= piece.top + epsilon)
                offset = std::max(offset, offsets[order[oj]] + above.growth);
        }
        offsets[order[oi]] = offset;
        // Example: an element with offset 8 and no growth of its own makes extra at least 8.
        extra = std::max(extra, offset + piece.growth);
    }
    return extra;
}

bool BandLayout::evaluate(const Element &element, const BandScope &scope, ElementPrint &print, PendingText *pending)
{
    switch (element.kind) {
    case ElementKind::Label: print.text = element.text; break;
    // A memo with neither field nor source prints its fixed text like a label; otherwise it falls
    // through and reads a value like a field.
    case ElementKind::Memo:
        if (element.field.isEmpty() && element.source.isEmpty()) {
            print.text = element.text;
            break;
        }
        [[fallthrough]];
    case ElementKind::Field:
        print.value = fieldValue(element, scope);
        print.text = ValueText::format(print.value, element.format);
        break;
    case ElementKind::Aggregate:
        print.value = aggregate(element, scope);
        print.text = ValueText::format(print.value, element.format);
        break;
    case ElementKind::System:
        // Page number, page count and N-of-M cannot be known until pages exist, so they go back as
        // pending; N-of-M takes its pattern from text, the others from format, and print.text
        // stays empty.
        if (element.system == SystemValue::PageNumber || element.system == SystemValue::PageCount ||
            element.system == SystemValue::PageNofM) {
            pending->value = element.system;
            pending->format = element.system == SystemValue::PageNofM ? element.text : element.format;
            return true;
        }
        // Every other system value prints the context's printedAt timestamp in the pattern chosen
        // by systemFormat.
        print.value = fb::Value(m_context.printedAt());
        print.text = text::DisplayFormat::formatDateTime(m_context.printedAt().date(), m_context.printedAt().time(),
                                                         systemFormat(element));
        break;
    case ElementKind::Image:
        // An image uses the element's stored picture unless a field names a column to read.
        print.value = element.field.isEmpty() ? fb::Value(element.image) : fieldValue(element, scope);
        break;
    case ElementKind::Line:
    case ElementKind::Rectangle:
    case ElementKind::SubReport: break;
    }
    // Only the text is cleared; the value stays for the hooks that run afterwards.
    if (element.blankWhenZero && isNumericZero(print.value))
        print.text.clear();
    return false;
}

fb::Value BandLayout::fieldValue(const Element &element, const BandScope &scope)
{
    const LayoutContext::ElementInfo &info = m_context.info(element);
    // An element bound to a side table reads row 0 of it at its own column, before the band's
    // table is consulted.
    if (info.side)
        return info.side->at(0, info.sideColumn);
    // With no table or column map there is no row to read, so the value is null.
    if (!scope.table || !scope.columns)
        return fb::Value();
    const auto found = scope.columns->find(&element);
    // An element missing from the map asks the table for column -1.
    return scope.table->at(scope.row, found == scope.columns->end() ? -1 : found->second);
}

fb::Value BandLayout::aggregate(const Element &element, const BandScope &scope)
{
    // With no table, aggregates come out as a zero decimal rather than null.
    if (!scope.table || !scope.columns)
        return fb::Value(text::Decimal());
    const auto found = scope.columns->find(&element);
    const int column = found == scope.columns->end() ? -1 : found->second;
    const RowTable &table = *scope.table;
    Totals &totals = m_context.totals();
    const bool pageBand = isPageBand(scope.kind);
    switch (element.scope) {
    // Report scope always totals every row of the table.
    case AggregateScope::Report: return totals.over(table, column, 0, table.rowCount(), element.aggregate);
    case AggregateScope::Group: {
        if (pageBand)
            return totals.page(column, element.aggregate);
        // Level order is the element's groupLevel, then the printing band's own level, then the
        // innermost group. Example: with 3 groups, a detail band (ownLevel -1) and groupLevel -1,
        // the level is 2.
        const int level = element.groupLevel >= 0 ? element.groupLevel
                          : scope.ownLevel >= 0   ? scope.ownLevel
                                                  : int(scope.groups.size()) - 1;
        // An out-of-range level falls back to totalling the whole table.
        if (level < 0 || level >= int(scope.groups.size()))
            return totals.over(table, column, 0, table.rowCount(), element.aggregate);
        const auto [begin, end] = scope.groups[std::size_t(level)];
        return totals.over(table, column, begin, end, element.aggregate);
    }
    case AggregateScope::Page:
        if (pageBand)
            return totals.page(column, element.aggregate);
        // Outside page bands, page and running scopes both total the rows up to the current one.
        return totals.upTo(table, column, scope.row, element.aggregate);
    case AggregateScope::Running:
        if (pageBand)
            return totals.running(column, element.aggregate);
        return totals.upTo(table, column, scope.row, element.aggregate);
    }
    return fb::Value();
}

void BandLayout::place(const Element &element, const ElementPrint &print, const PendingText *pending, Laid &laid,
                       Segment &segment)
{
    const QRectF box(element.x, 0, element.width, element.height);
    switch (element.kind) {
    // Lines, rectangles and images never stretch, so their Laid keeps zero growth.
    case ElementKind::Line: segment.items.emplace_back(lineOf(element)); return;
    case ElementKind::Rectangle:
        // The border colour is left invalid when there is no border width.
        segment.items.emplace_back(RectItem{box, element.background,
                                         element.lineWidth > 0 ? element.color : QColor(), element.lineWidth});
        return;
    case ElementKind::Image: {
        // The image bytes are registered with the context; a negative index means no usable image,
        // and nothing is drawn.
        const int index = m_context.imageIndex(print.value.toBytes());
        if (index >= 0)
            segment.items.emplace_back(ImageItem{box, index, element.keepAspect});
        return;
    }
    case ElementKind::SubReport: return;
    default: break;
    }
    // A pending text gets a one-line box with empty text; font, alignment and colour are captured
    // now so only the string remains to fill in.
    if (pending) {
        const LayoutContext::ElementInfo &info = m_context.info(element);
        PendingText text = *pending;
        text.item = TextItem{QRectF(element.x, 0, element.width, info.lineHeight), QString(), info.fontIndex,
                             element.align, element.color};
        segment.pending.push_back(std::move(text));
        return;
    }
    placeText(element, print.text, laid, segment);
}

void BandLayout::placeText(const Element &element, const QString &text, Laid &laid, Segment &segment)
{
    const LayoutContext::ElementInfo &info = m_context.info(element);
    // Either a carriage return or a line feed counts as a line break.
    const bool multiline = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!element.stretch && !element.wordWrap && !multiline) {
        // The common case of a one-line field: no lines to work out.
        if (element.background.isValid())
            segment.items.emplace_back(RectItem{QRectF(element.x, 0, element.width, element.height), element.background, {}, 0});
        // Empty text draws only its background.
        if (!text.isEmpty())
            segment.items.emplace_back(TextItem{QRectF(element.x, 0, element.width, info.lineHeight), text,
                                                info.fontIndex, element.align, element.color});
        return;
    }
    // Stretching or word-wrapped elements wrap to the width using the font face and size;
    // otherwise lines split only at hard breaks.
    QStringList lines = element.stretch || element.wordWrap
                            ? TextWrap::wrap(text, *info.face, info.font->size, element.width)
                            : TextWrap::paragraphs(text);
    if (!element.stretch) {
        // A fixed-height element keeps as many lines as fit, at least one. Example: height 24 and
        // line height 12 give 2, with epsilon guarding against a quotient of 1.999.
        const qsizetype fit = std::max<qsizetype>(1, qsizetype(element.height / info.lineHeight + epsilon));
        if (lines.size() > fit)
            lines = lines.mid(0, fit);
    }
    // A stretching element grows to fit all lines but never shrinks below its design height.
    // Example: 5 lines of 12 against height 25 gives 60, so growth is 35.
    const double height = element.stretch ? std::max(element.height, double(lines.size()) * info.lineHeight)
                                          : element.height;
    if (element.background.isValid())
        segment.items.emplace_back(RectItem{QRectF(element.x, 0, element.width, height), element.background, {}, 0});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A blank line keeps its slot but emits no item.
        if (lines[i].isEmpty())
            continue;
        segment.items.emplace_back(TextItem{QRectF(element.x, double(i) * info.lineHeight, element.width,
                                                   info.lineHeight),
                                            lines[i], info.fontIndex, element.align, element.color});
    }
    // Growth is zero for non-stretching elements, whose height stays the design height.
    laid.growth = height - element.height;
    laid.stretches = element.stretch;
}

} // namespace report

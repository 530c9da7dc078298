#include "platform/report/BandLayout.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/FontFace.h"
#include "platform/report/LayoutContext.h"
#include "platform/report/TextWrap.h"

#include <algorithm>

namespace report {

namespace {

constexpr double epsilon = 1e-6;

bool isPageBand(BandKind kind) { return kind == BandKind::PageHeader || kind == BandKind::PageFooter; }

bool isNumericZero(const fb::Value &value)
{
    switch (value.kind()) {
    case fb::Value::Kind::Int64:
    case fb::Value::Kind::Decimal: return value.toDecimal().isZero();
    case fb::Value::Kind::Double: return value.toDouble() == 0.0;
    default: return false;
    }
}

LineItem lineOf(const Element &element)
{
    const double left = element.x, right = element.x + element.width;
    LineItem line{{left, 0}, {right, 0}, element.lineWidth, element.lineStyle, element.color};
    switch (element.linePosition) {
    case LinePosition::Top: break;
    case LinePosition::Bottom: line.from = {left, element.height}, line.to = {right, element.height}; break;
    case LinePosition::Left: line.from = {left, 0}, line.to = {left, element.height}; break;
    case LinePosition::Right: line.from = {right, 0}, line.to = {right, element.height}; break;
    }
    return line;
}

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

struct BandLayout::Laid {
    const Element *element = nullptr;
    double top = 0;    // design top, from the slice's top
    double growth = 0; // laid height less design height
    bool stretches = false;
    std::vector<Item> items; // from the element's top
    std::vector<PendingText> pending;
};

Segment BandLayout::layout(const std::vector<const Element *> &elements, double top, double height,
                           const BandScope &scope)
{
    std::vector<Laid> laid;
    laid.reserve(elements.size());
    bool anyStretch = false;
    for (const Element *element : elements) {
        ElementPrint print{*element, RowView(scope.table, scope.row), scope.page, {}, {}, element->visible};
        PendingText pending;
        const bool isPending = evaluate(*element, scope, print, &pending);
        if (const auto *hooks = m_context.info(*element).hooks)
            for (const Hooks::ElementHook &hook : *hooks)
                hook(print);
        if (!print.visible)
            continue;
        Laid piece;
        piece.element = element;
        piece.top = element->y - top;
        place(*element, print, isPending ? &pending : nullptr, piece);
        anyStretch = anyStretch || piece.stretches;
        laid.push_back(std::move(piece));
    }

    // An element moves down by the growth of every stretching element that
    // ends above it, through chains of them: offsets follow the design order.
    std::vector<double> offsets(laid.size(), 0.0);
    double extra = 0;
    if (anyStretch) {
        std::vector<std::size_t> order(laid.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&laid](std::size_t a, std::size_t b) { return laid[a].top < laid[b].top; });
        for (std::size_t oi = 0; oi < order.size(); ++oi) {
            const Laid &piece = laid[order[oi]];
            double offset = 0;
            for (std::size_t oj = 0; oj < oi; ++oj) {
                const Laid &above = laid[order[oj]];
                if (above.stretches && above.top + above.element->height <= piece.top + epsilon)
                    offset = std::max(offset, offsets[order[oj]] + above.growth);
            }
            offsets[order[oi]] = offset;
            extra = std::max(extra, offset + piece.growth);
        }
    }

    Segment segment;
    segment.height = height + extra;
    segment.breakable = extra > epsilon;
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const double dy = laid[i].top + offsets[i];
        for (Item &item : laid[i].items) {
            shiftItem(item, 0, dy);
            segment.items.push_back(std::move(item));
        }
        for (PendingText &text : laid[i].pending) {
            text.item.box.translate(0, dy);
            segment.pending.push_back(std::move(text));
        }
    }
    return segment;
}

bool BandLayout::evaluate(const Element &element, const BandScope &scope, ElementPrint &print, PendingText *pending)
{
    switch (element.kind) {
    case ElementKind::Label: print.text = element.text; break;
    case ElementKind::Memo:
        if (element.field.isEmpty() && element.source.isEmpty()) {
            print.text = element.text;
            break;
        }
        [[fallthrough]];
    case ElementKind::Field:
        print.value = fieldValue(element, scope);
        print.text = DisplayFormat::format(print.value, element.format);
        break;
    case ElementKind::Aggregate:
        print.value = aggregate(element, scope);
        print.text = DisplayFormat::format(print.value, element.format);
        break;
    case ElementKind::System:
        if (element.system == SystemValue::PageNumber || element.system == SystemValue::PageCount ||
            element.system == SystemValue::PageNofM) {
            pending->value = element.system;
            pending->format = element.system == SystemValue::PageNofM ? element.text : element.format;
            return true;
        }
        print.value = fb::Value(m_context.printedAt());
        print.text = DisplayFormat::formatDateTime(m_context.printedAt().date(), m_context.printedAt().time(),
                                                   systemFormat(element));
        break;
    case ElementKind::Image:
        print.value = element.field.isEmpty() ? fb::Value(element.image) : fieldValue(element, scope);
        break;
    case ElementKind::Line:
    case ElementKind::Rectangle:
    case ElementKind::SubReport: break;
    }
    if (element.blankWhenZero && isNumericZero(print.value))
        print.text.clear();
    return false;
}

fb::Value BandLayout::fieldValue(const Element &element, const BandScope &scope)
{
    const LayoutContext::ElementInfo &info = m_context.info(element);
    if (info.side)
        return info.side->at(0, info.sideColumn);
    if (!scope.table || !scope.columns)
        return fb::Value();
    const auto found = scope.columns->find(&element);
    return scope.table->at(scope.row, found == scope.columns->end() ? -1 : found->second);
}

fb::Value BandLayout::aggregate(const Element &element, const BandScope &scope)
{
    if (!scope.table || !scope.columns)
        return fb::Value(text::Decimal());
    const auto found = scope.columns->find(&element);
    const int column = found == scope.columns->end() ? -1 : found->second;
    const RowTable &table = *scope.table;
    Totals &totals = m_context.totals();
    const bool pageBand = isPageBand(scope.kind);
    switch (element.scope) {
    case AggregateScope::Report: return totals.over(table, column, 0, table.rowCount(), element.aggregate);
    case AggregateScope::Group: {
        if (pageBand)
            return totals.page(column, element.aggregate);
        const int level = element.groupLevel >= 0 ? element.groupLevel
                          : scope.ownLevel >= 0   ? scope.ownLevel
                                                  : int(scope.groups.size()) - 1;
        if (level < 0 || level >= int(scope.groups.size()))
            return totals.over(table, column, 0, table.rowCount(), element.aggregate);
        const auto [begin, end] = scope.groups[std::size_t(level)];
        return totals.over(table, column, begin, end, element.aggregate);
    }
    case AggregateScope::Page:
        if (pageBand)
            return totals.page(column, element.aggregate);
        return totals.upTo(table, column, scope.row, element.aggregate);
    case AggregateScope::Running:
        if (pageBand)
            return totals.running(column, element.aggregate);
        return totals.upTo(table, column, scope.row, element.aggregate);
    }
    return fb::Value();
}

void BandLayout::place(const Element &element, const ElementPrint &print, const PendingText *pending, Laid &laid)
{
    const QRectF box(element.x, 0, element.width, element.height);
    switch (element.kind) {
    case ElementKind::Line: laid.items.emplace_back(lineOf(element)); return;
    case ElementKind::Rectangle:
        laid.items.emplace_back(RectItem{box, element.background,
                                         element.lineWidth > 0 ? element.color : QColor(), element.lineWidth});
        return;
    case ElementKind::Image: {
        const int index = m_context.imageIndex(print.value.toBytes());
        if (index >= 0)
            laid.items.emplace_back(ImageItem{box, index, element.keepAspect});
        return;
    }
    case ElementKind::SubReport: return;
    default: break;
    }
    if (pending) {
        const LayoutContext::ElementInfo &info = m_context.info(element);
        PendingText text = *pending;
        text.item = TextItem{QRectF(element.x, 0, element.width, info.lineHeight), QString(), info.fontIndex,
                             element.align, element.color};
        laid.pending.push_back(std::move(text));
        return;
    }
    placeText(element, print.text, laid);
}

void BandLayout::placeText(const Element &element, const QString &text, Laid &laid)
{
    const LayoutContext::ElementInfo &info = m_context.info(element);
    QStringList lines;
    if (element.stretch || element.wordWrap)
        lines = TextWrap::wrap(text, *info.face, info.font->size, element.width);
    else if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        lines = TextWrap::paragraphs(text);
    else
        lines << text;
    if (!element.stretch) {
        const qsizetype fit = std::max<qsizetype>(1, qsizetype(element.height / info.lineHeight + epsilon));
        if (lines.size() > fit)
            lines = lines.mid(0, fit);
    }
    const double height = element.stretch ? std::max(element.height, double(lines.size()) * info.lineHeight)
                                          : element.height;
    if (element.background.isValid())
        laid.items.emplace_back(RectItem{QRectF(element.x, 0, element.width, height), element.background, {}, 0});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        laid.items.emplace_back(TextItem{QRectF(element.x, double(i) * info.lineHeight, element.width,
                                                info.lineHeight),
                                         lines[i], info.fontIndex, element.align, element.color});
    }
    laid.growth = height - element.height;
    laid.stretches = element.stretch;
}

} // namespace report

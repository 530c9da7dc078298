/*
 * Turns the laid-out document into text and answers queries on it. find walks pages from a
 * starting hit and wraps round, pageTexts collects one page's text items, and dump writes one line
 * per font, page item and outline node, with millimetres fixed to two decimals so golden files
 * compare byte for byte. alignedLeft and pictureBox are the placement rules PageRenderer also
 * calls, so the listing and the drawn page use the same positions.
 */
#include "platform/report/Document.h"

#include <QStringList>

namespace report {

namespace {

// Always two decimals, so 10.5 prints as "10.50" and equal layouts give equal listings.
QString mm(double value) { return QString::number(value, 'f', 2); }

// Written as "x y wxh": a box at (10, 20) of 30 by 5 gives "10.00 20.00 30.00x5.00".
QString boxText(const QRectF &box)
{
    return mm(box.x()) + QLatin1Char(' ') + mm(box.y()) + QLatin1Char(' ') + mm(box.width()) + QLatin1Char('x') +
           mm(box.height());
}

// An invalid colour means "not drawn" for fills and borders, so it prints as "none" instead of a
// colour name.
QString colorText(const QColor &color) { return color.isValid() ? color.name() : QStringLiteral("none"); }

// The fallback after the switch covers enum values outside the listed cases.
const char *alignText(HAlign align)
{
    switch (align) {
    case HAlign::Left: return "left";
    case HAlign::Center: return "center";
    case HAlign::Right: return "right";
    }
    return "left";
}

const char *styleText(LineStyle style)
{
    switch (style) {
    case LineStyle::Solid: return "solid";
    case LineStyle::Dashed: return "dashed";
    case LineStyle::Dotted: return "dotted";
    }
    return "solid";
}

// Each alternative is tested in turn; the final std::get assumes the variant holds an ImageItem
// once the other three kinds are ruled out.
QString itemText(const Item &item)
{
    if (const auto *text = std::get_if<TextItem>(&item)) {
        return QStringLiteral("text %1 f%2 %3 %4 \"%5\"")
            .arg(boxText(text->box))
            .arg(text->font)
            .arg(QLatin1String(alignText(text->align)), colorText(text->color), text->text);
    }
    if (const auto *line = std::get_if<LineItem>(&item)) {
        return QStringLiteral("line %1 %2 - %3 %4 w%5 %6 %7")
            .arg(mm(line->from.x()), mm(line->from.y()), mm(line->to.x()), mm(line->to.y()))
            .arg(line->width)
            .arg(QLatin1String(styleText(line->style)), colorText(line->color));
    }
    if (const auto *rect = std::get_if<RectItem>(&item)) {
        return QStringLiteral("rect %1 fill %2 border %3 w%4")
            .arg(boxText(rect->box), colorText(rect->fill), colorText(rect->border))
            .arg(rect->borderWidth);
    }
    const auto &image = std::get<ImageItem>(item);
    return QStringLiteral("image %1 #%2").arg(boxText(image.box)).arg(image.image);
}

void dumpOutline(const std::vector<OutlineNode> &nodes, int depth, QStringList &lines)
{
    for (const OutlineNode &node : nodes) {
        // Two spaces of indent per depth level, and the zero-based page is printed counted from 1.
        lines << QString(depth * 2, QLatin1Char(' ')) +
                     QStringLiteral("\"%1\" -> page %2 at %3").arg(node.title).arg(node.page + 1).arg(mm(node.y));
        dumpOutline(node.children, depth + 1, lines);
    }
}

} // namespace

// Example: box left 10, width 50, text 20 wide. Right gives 60 - 20 = 40 and Center gives 10 + (50
// - 20) / 2 = 25. Text wider than the box starts left of the box under both.
double alignedLeft(const TextItem &item, double widthMm)
{
    switch (item.align) {
    case HAlign::Left: break;
    case HAlign::Right: return item.box.right() - widthMm;
    case HAlign::Center: return item.box.left() + (item.box.width() - widthMm) / 2;
    }
    return item.box.left();
}

// Example: 200x100 pixels in a 50x50 mm box scales to 50x25 mm, centred, so its top lies 12.5 mm
// above the box centre. Without keepAspect, or for an empty size, the picture fills the whole box.
QRectF pictureBox(const ImageItem &item, const QSize &size)
{
    if (!item.keepAspect || size.isEmpty())
        return item.box;
    const QSizeF fitted = QSizeF(size).scaled(item.box.size(), Qt::KeepAspectRatio);
    return QRectF(item.box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

// The start page is visited twice, pageCount + 1 steps in all. The first visit covers items after
// from.item and the last covers items up to and including it. With 3 pages and from {1, 4} the
// order is page 1 from item 5, pages 2 and 0, then page 1 items 0 to 4. A lone match at `from` is
// therefore found again, and the default from.item of -1 starts the search at item 0.
std::optional<TextHit> Document::find(const QString &text, TextHit from) const
{
    if (text.isEmpty() || pages.empty())
        return std::nullopt;
    const int start = std::clamp(from.page, 0, pageCount() - 1);
    for (int step = 0; step <= pageCount(); ++step) {
        const int p = (start + step) % pageCount();
        const std::vector<Item> &items = pages[std::size_t(p)].items;
        const int first = step == 0 ? from.item + 1 : 0;
        // On the final step p always equals start, because (start + pageCount) % pageCount ==
        // start.
        const int last = step == pageCount() && p == start ? from.item + 1 : int(items.size());
        for (int i = first; i < last; ++i) {
            const auto *item = std::get_if<TextItem>(&items[std::size_t(i)]);
            if (item && item->text.contains(text, Qt::CaseInsensitive))
                return TextHit{p, i};
        }
    }
    return std::nullopt;
}

QStringList Document::pageTexts(int page) const
{
    QStringList texts;
    // A page outside the document gives an empty list.
    if (page < 0 || page >= pageCount())
        return texts;
    for (const Item &item : pages[std::size_t(page)].items)
        if (const auto *text = std::get_if<TextItem>(&item))
            texts << text->text;
    return texts;
}

// Fonts are listed as f0, f1 ..., matching TextItem::font indexes. Pages are numbered from 1,
// outline entries follow, and the text ends with a newline.
QString Document::dump() const
{
    QStringList lines;
    lines << QStringLiteral("document \"%1\" %2x%3 pages %4").arg(title, mm(pageWidth), mm(pageHeight)).arg(pageCount());
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        const Font &font = fonts[f];
        lines << QStringLiteral("font f%1 \"%2\" %3%4%5%6")
                     .arg(f)
                     .arg(font.family)
                     .arg(font.size)
                     .arg(QLatin1String(font.bold ? " bold" : ""), QLatin1String(font.italic ? " italic" : ""),
                          QLatin1String(font.underline ? " underline" : ""));
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        lines << QStringLiteral("page %1").arg(p + 1);
        for (const Item &item : pages[p].items)
            lines << QStringLiteral("  ") + itemText(item);
    }
    lines << QStringLiteral("outline");
    dumpOutline(outline, 1, lines);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace report

#pragma once

#include "platform/report/Definition.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace report {

/// One line of text at a fixed place: its box in millimetres from the page's
/// top left corner, its baseline at the font's ascent below the box's top.
struct TextItem {
    QRectF box;
    QString text;
    int font = 0;            ///< index into Document::fonts
    HAlign align = HAlign::Left;
    QColor color = QColor(Qt::black);
};

/// A straight line between two points in millimetres.
struct LineItem {
    QPointF from, to;
    double width = 0.5;      ///< points
    LineStyle style = LineStyle::Solid;
    QColor color = QColor(Qt::black);
};

/// A box, filled or framed or both.
struct RectItem {
    QRectF box;
    QColor fill;             ///< invalid: not filled
    QColor border;           ///< invalid: no border
    double borderWidth = 0;  ///< points
};

/// A picture in a box, stretched to it or fitted and centred.
struct ImageItem {
    QRectF box;
    int image = 0;           ///< index into Document::images
    bool keepAspect = true;
};

using Item = std::variant<TextItem, LineItem, RectItem, ImageItem>;

/// One page of the document.
struct Page {
    std::vector<Item> items; ///< in drawing order
};

/// A node of the outline: a page, or a group that starts on a page.
struct OutlineNode {
    QString title;
    int page = 0;            ///< zero-based
    double y = 0;            ///< millimetres from the page's top
    std::vector<OutlineNode> children;
};

/// Where a text was found: page and item index.
struct TextHit {
    int page = 0;
    int item = -1;
};

/// The laid-out report: positioned primitives on pages of known size and
/// count. Preview, print and PDF are all drawn from it, so they agree.
struct Document {
    QString title;
    double pageWidth = 210, pageHeight = 297; ///< millimetres
    std::vector<Font> fonts;
    std::vector<QImage> images;
    std::vector<Page> pages;
    std::vector<OutlineNode> outline; ///< one node per page, groups beneath
    PreviewOptions preview;

    int pageCount() const { return int(pages.size()); }

    /// The next text item after `from` (in page and drawing order) that
    /// contains `text`, ignoring case; wraps around to the first page.
    std::optional<TextHit> find(const QString &text, TextHit from = TextHit()) const;
    /// The texts of a page in drawing order (tests and text search).
    QStringList pageTexts(int page) const;
    /// A readable listing of every page and item, for tests and golden files.
    QString dump() const;
};

/// Where a text line of `widthMm` starts within its item's box.
double alignedLeft(const TextItem &item, double widthMm);
/// The box a picture of `size` pixels fills within its item's box.
QRectF pictureBox(const ImageItem &item, const QSize &size);

} // namespace report

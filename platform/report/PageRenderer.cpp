/*
 * Draws one page of a Document onto a QPainter. Millimetre coordinates are scaled by the
 * dots-per-millimetre factor, and each item goes, in drawing order, to the drawer for its kind.
 * Text is placed glyph by glyph from FontFace advances, with raw fonts sized for the device and
 * cached per document font index. Painter state is saved and restored around the page, so the
 * caller's pen and clip survive.
 */
#include "platform/report/PageRenderer.h"

#include "platform/report/Document.h"
#include "platform/report/FontFace.h"

#include <QGlyphRun>
#include <QPainter>

namespace report {

namespace {

QRectF scaled(const QRectF &box, double factor)
{
    // Both origin and size are scaled, since every coordinate is in millimetres from the page's
    // top left corner.
    return QRectF(box.x() * factor, box.y() * factor, box.width() * factor, box.height() * factor);
}

Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Solid: return Qt::SolidLine;
    case LineStyle::Dashed: return Qt::DashLine;
    case LineStyle::Dotted: return Qt::DotLine;
    }
    return Qt::SolidLine;
}

} // namespace

PageRenderer::PageRenderer(const Document &document, double dotsPerMm) : m_document(document), m_dots(dotsPerMm) {}

void PageRenderer::render(QPainter &painter, int page)
{
    // A page outside the document draws nothing.
    if (page < 0 || page >= m_document.pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Item &item : m_document.pages[std::size_t(page)].items) {
        if (const auto *t = std::get_if<TextItem>(&item))
            text(painter, *t);
        else if (const auto *l = std::get_if<LineItem>(&item))
            line(painter, *l);
        else if (const auto *r = std::get_if<RectItem>(&item))
            rect(painter, *r);
        else
            image(painter, std::get<ImageItem>(item));
    }
    painter.restore();
}

const QRawFont &PageRenderer::rawFont(int font)
{
    auto found = m_fonts.find(font);
    if (found == m_fonts.end()) {
        const Font &spec = m_document.fonts[std::size_t(font)];
        QRawFont raw = FontFace::of(spec).rawFont();
        // Pixel size is points → mm → dots: 10 pt at 4 dots/mm gives 10 / 72 × 25.4 × 4 ≈ 14.1 px.
        raw.setPixelSize(spec.size / 72.0 * 25.4 * m_dots);
        found = m_fonts.insert(font, raw);
    }
    return *found;
}

void PageRenderer::text(QPainter &painter, const TextItem &item)
{
    const Font &font = m_document.fonts[std::size_t(item.font)];
    const FontFace &face = FontFace::of(font);
    // Dots per font unit, so advances in font units convert straight to device positions.
    const double unitToDots = face.toMm(1, font.size) * m_dots;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(item.text.size());
    positions.reserve(item.text.size());
    // Positions are relative to the run's origin; after the loop, x is the run's width in dots,
    // which alignedLeft needs in millimetres, hence x / m_dots.
    double x = 0;
    for (QChar c : item.text) {
        const quint32 glyph = face.glyph(c);
        glyphs.append(glyph);
        positions.append(QPointF(x, 0));
        x += face.advance(glyph) * unitToDots;
    }
    const QRectF box = scaled(item.box, m_dots);
    const double left = alignedLeft(item, x / m_dots) * m_dots;
    // Clipping applies only when the text is more than 0.01 mm wider than its box, and the
    // save/restore pair keeps the clip from reaching later items.
    const bool clip = x > box.width() + 0.01 * m_dots;
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    QGlyphRun run;
    run.setRawFont(rawFont(item.font));
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // The baseline sits one ascent below the box's top, as the layout measured it.
    const double baseline = box.top() + face.ascent() * unitToDots;
    painter.setPen(item.color);
    painter.drawGlyphRun(QPointF(left, baseline), run);
    // The underline sits 0.12 of the font size below the baseline and is 0.06 of it thick, at
    // least one dot so it never vanishes.
    if (font.underline)
        painter.fillRect(QRectF(left, baseline + font.size * 0.12 / 72 * 25.4 * m_dots, x,
                                std::max(1.0, font.size * 0.06 / 72 * 25.4 * m_dots)),
                         item.color);
    if (clip)
        painter.restore();
}

void PageRenderer::line(QPainter &painter, const LineItem &item) const
{
    // The width in points becomes dots with a one-dot minimum, so hairlines stay visible; flat
    // caps end the line exactly at its endpoints.
    QPen pen(item.color, std::max(1.0, item.width / 72 * 25.4 * m_dots), penStyle(item.style));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(item.from * m_dots, item.to * m_dots);
}

void PageRenderer::rect(QPainter &painter, const RectItem &item) const
{
    const QRectF box = scaled(item.box, m_dots);
    if (item.fill.isValid())
        painter.fillRect(box, item.fill);
    // A border needs both a valid colour and a positive width; NoBrush stops drawRect from filling
    // the box a second time.
    if (item.border.isValid() && item.borderWidth > 0) {
        painter.setPen(QPen(item.border, std::max(1.0, item.borderWidth / 72 * 25.4 * m_dots)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

void PageRenderer::image(QPainter &painter, const ImageItem &item) const
{
    const QImage &picture = m_document.images[std::size_t(item.image)];
    // The fitted box is worked out in millimetres, then scaled to the device.
    painter.drawImage(scaled(pictureBox(item, picture.size()), m_dots), picture);
}

} // namespace report

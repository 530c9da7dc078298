#pragma once

#include <QHash>
#include <QRawFont>

class QPainter;

namespace report {

struct Document;
struct TextItem;
struct LineItem;
struct RectItem;
struct ImageItem;

/// Draws pages of a laid-out document with a QPainter, for the preview and
/// the printer. Text is drawn glyph by glyph at the advances the layout used,
/// so every line stands where it stands in the PDF.
class PageRenderer {
public:
    /// `dotsPerMm`: device pixels per millimetre; the page's top left corner
    /// is drawn at the painter's origin.
    PageRenderer(const Document &document, double dotsPerMm);

    void render(QPainter &painter, int page);

private:
    void text(QPainter &painter, const TextItem &item);
    void line(QPainter &painter, const LineItem &item) const;
    void rect(QPainter &painter, const RectItem &item) const;
    void image(QPainter &painter, const ImageItem &item) const;
    const QRawFont &rawFont(int font);

    const Document &m_document;
    double m_dots;
    QHash<int, QRawFont> m_fonts; ///< per document font, sized for the device
};

} // namespace report

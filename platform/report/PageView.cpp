/*
 * A widget that shows one page of a Document at a zoom. It sizes itself from the page size and
 * zoom, paints a white sheet with a shadow, inset by the border, and has PageRenderer draw the
 * page onto it. An optional highlight box, given in page millimetres, is drawn on top.
 */
#include "platform/report/PageView.h"

#include "platform/report/Document.h"
#include "platform/report/PageRenderer.h"

#include <QPainter>

namespace report {

PageView::PageView(const Document &document, QWidget *parent) : QWidget(parent), m_document(document)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void PageView::setPage(int page)
{
    // An empty document clamps to page 0. The highlight is cleared because it belongs to the page
    // shown before.
    m_page = std::clamp(page, 0, std::max(0, m_document.pageCount() - 1));
    m_highlight = QRectF();
    update();
}

void PageView::setZoom(double percent)
{
    // Zoom is kept between 10% and 800%, and the widget is resized at once to its new size hint.
    m_zoom = std::clamp(percent, 10.0, 800.0);
    resize(sizeHint());
    updateGeometry();
    update();
}

double PageView::dotsPerMm() const
{
    // Example: 96 dpi at 100% gives 96 / 25.4 ≈ 3.78 dots per millimetre.
    return logicalDpiX() / 25.4 * m_zoom / 100.0;
}

void PageView::setHighlight(const QRectF &box)
{
    m_highlight = box;
    update();
}

QSize PageView::sizeHint() const
{
    return QSize(int(m_document.pageWidth * dotsPerMm()) + 2 * border,
                 int(m_document.pageHeight * dotsPerMm()) + 2 * border);
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double dots = dotsPerMm();
    const QRectF paper(border, border, m_document.pageWidth * dots, m_document.pageHeight * dots);
    // A translucent shadow 3 pixels down and right of the sheet.
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 80));
    painter.fillRect(paper, Qt::white);
    painter.translate(paper.topLeft());
    // Drawing is clipped to the sheet so text and shapes outside the page stay off the border.
    painter.setClipRect(QRectF(QPointF(0, 0), paper.size()));
    PageRenderer(m_document, dots).render(painter, m_page);
    if (!m_highlight.isEmpty()) {
        const QRectF box(m_highlight.topLeft() * dots, m_highlight.size() * dots);
        // The highlight is widened by 2 pixels on each side and 1 above and below, so it frames
        // the text and does not cut it.
        painter.fillRect(box.adjusted(-2, -1, 2, 1), QColor(255, 200, 0, 110));
    }
}

} // namespace report

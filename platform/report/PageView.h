#pragma once

#include <QRectF>
#include <QWidget>

namespace report {

struct Document;

/// Shows one page of a document on screen at a zoom, with a frame around the
/// paper and an optional highlighted box (a text search hit).
class PageView : public QWidget {
    Q_OBJECT

public:
    /// `document` must outlive the view.
    explicit PageView(const Document &document, QWidget *parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page);
    /// Percent of the page's real size on this screen.
    double zoom() const { return m_zoom; }
    void setZoom(double percent);
    /// Device pixels per millimetre at the current zoom.
    double dotsPerMm() const;
    /// A box of the page to highlight, in millimetres; an empty box hides it.
    void setHighlight(const QRectF &box);
    QRectF highlight() const { return m_highlight; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int border = 12;

    const Document &m_document;
    int m_page = 0;
    double m_zoom = 100;
    QRectF m_highlight;
};

} // namespace report

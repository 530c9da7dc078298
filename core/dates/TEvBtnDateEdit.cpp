/*
 * A tool button that never takes focus. It splits its picture, a strip of equal squares, into icon
 * modes. While it is not pressed, it also draws a raised two-line frame over the style's painting.
 */
#include "core/dates/TEvBtnDateEdit.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>

TEvBtnDateEdit::TEvBtnDateEdit(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setGlyph(QPixmap());
}

void TEvBtnDateEdit::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph.isNull() ? defaultGlyph() : glyph;
    const int w = m_glyph.width();
    const int h = m_glyph.height();
    // Count examples: 26 by 13 gives 2 images and 39 by 13 gives 3. 30 by 13 (not a multiple) and
    // 65 by 13 (five) each give 1, the whole picture.
    m_numGlyphs = (h > 0 && w % h == 0 && w / h >= 1 && w / h <= 4) ? w / h : 1;

    // A single image keeps its own width; a strip is cut into squares as wide as it is high.
    const int side = m_numGlyphs > 1 ? h : w;
    const auto image = [&](int index) { return m_glyph.copy(index * side, 0, side, h); };
    QIcon icon(image(0));
    // The first image is the normal icon, the second the disabled one and the third the Active
    // one.
    if (m_numGlyphs >= 2)
        icon.addPixmap(image(1), QIcon::Disabled);
    if (m_numGlyphs >= 3)
        icon.addPixmap(image(2), QIcon::Active);
    setIcon(icon);
    setIconSize(QSize(side, h));
}

QPixmap TEvBtnDateEdit::defaultGlyph()
{
    // Two 13-pixel cells: a black calendar at x 0 and a grey copy at x 13 for the disabled image.
    QPixmap strip(26, 13);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    const auto draw = [&](int left, const QColor &ink, const QColor &band) {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(left + 1, 1, 10, 10);
        p.fillRect(left + 2, 2, 9, 2, band);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                p.drawPoint(left + 3 + col * 3, 6 + row * 2);
        }
    };
    draw(0, Qt::black, QColor(0xC0, 0x00, 0x00));
    draw(13, QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0));
    return strip;
}

void TEvBtnDateEdit::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    // A pressed button keeps the style's own sunken look, with no extra frame.
    if (isDown())
        return;
    QPainter p(this);
    const QPalette &pal = palette();
    const auto frame = [&](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    // QRect's right and bottom are its last pixels, so one pixel is taken off to keep the lines
    // inside the button.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    frame(outer, pal.color(QPalette::Button), pal.color(QPalette::Shadow));
    // The inner frame sits one pixel in. Button/Shadow outside and Light/Dark inside together give
    // the raised edge.
    frame(outer.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
}

#pragma once

#include <QPixmap>
#include <QToolButton>

/// The small calendar button at the right end of the date edits. It shows the
/// edit's glyph (a strip of up to four square images: normal, disabled,
/// pressed, down) and, while up, the two one-pixel frames of the classic
/// speed button. Both date edits use it.
class TEvBtnDateEdit : public QToolButton {
    Q_OBJECT
public:
    explicit TEvBtnDateEdit(QWidget *parent);

    /// Takes `glyph` as the button's picture; an empty one falls back to the
    /// default calendar picture.
    void setGlyph(const QPixmap &glyph);
    const QPixmap &glyph() const { return m_glyph; }
    /// How many images the glyph holds: its width over its height when that
    /// is a whole number up to 4, else 1.
    int numGlyphs() const { return m_numGlyphs; }

    /// The default picture: a 26 by 13 strip with a normal and a disabled image.
    static QPixmap defaultGlyph();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_glyph;
    int m_numGlyphs = 1;
};

#pragma once

#include <QProxyStyle>

/// The program's look: the flat, gradient-shaded style of every standard
/// control and menu, whatever the desktop's theme. It draws over the
/// "Windows" style: controls it does not know, and every control whose tag
/// (or whose container's tag) equals `SkipTag`, keep that standard look, and
/// so does any element whose painter fails. The colours come from the scheme
/// (look::Cor, look::ChangeColor) and the pinned desktop colours.
class TEvXPStyle : public QProxyStyle {
    Q_OBJECT
public:
    TEvXPStyle();

    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int valor) { m_skipTag = valor; }

    /// Whether windows take the look (true unless switched off). A window
    /// first shown while it is off keeps the standard look; switching it off
    /// leaves styled windows styled, switching it on styles every window.
    bool Active() const { return m_active; }
    void setActive(bool valor);

    /// Whether `w` keeps the standard look: its own tag or a container's
    /// (up to its window) equals SkipTag, or its window came while the look
    /// was off.
    bool Pula(const QWidget *w) const;

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawControl(ControlElement elemento, const QStyleOption *opt, QPainter *p,
                     const QWidget *w = nullptr) const override;
    void drawComplexControl(ComplexControl controle, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w = nullptr) const override;
    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opt, const QSize &tamanho,
                           const QWidget *w = nullptr) const override;
    int pixelMetric(PixelMetric metrica, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override;
    QPalette standardPalette() const override;
    void polish(QWidget *w) override;
    void unpolish(QWidget *w) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

private:
    bool pintaPrimitivo(PrimitiveElement elemento, const QStyleOption &opt, QPainter &p, const QWidget *w) const;
    bool pintaControle(ControlElement elemento, const QStyleOption &opt, QPainter &p, const QWidget *w) const;
    bool pintaComplexo(ComplexControl controle, const QStyleOptionComplex &opt, QPainter &p, const QWidget *w) const;

    int m_skipTag = 0;
    bool m_active = true;
};

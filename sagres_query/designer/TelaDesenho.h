#pragma once

#include <QPointF>
#include <QWidget>

class ModeloDesigner;
namespace report {
struct Element;
}

/// The designer's page: the bands one under another with their names, the
/// elements drawn as boxes. A click selects; dragging an element moves it,
/// dragging its lower right corner resizes it, dragging a band's lower edge
/// sets its height. Arrow keys move the selection by the grid, with Shift
/// they resize it; Delete removes it. Each drag is one undo step.
class TelaDesenho : public QWidget {
    Q_OBJECT
public:
    explicit TelaDesenho(ModeloDesigner &modelo, QWidget *parent = nullptr);

    /// Screen pixels per millimetre.
    static constexpr double escala = 4.0;
    /// The band under a point of the widget and the point within it, in mm.
    int bandaEm(QPointF ponto, QPointF *dentro = nullptr) const;
    /// The top of a band on the widget, in pixels.
    double topoBanda(int banda) const;

    QSize sizeHint() const override;

protected:
    /// The tip over an element gives its whole text, also where its box
    /// shows it cut short.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Arrasto { Nenhum, Move, Redimensiona, AlturaBanda };
    static constexpr double rotulo = 14; ///< the band name strip, in pixels

    QRectF caixa(int banda, int elemento) const;
    /// The face an element's text prints in, at the page's scale.
    QFont fonteNatural(const report::Element &e) const;
    /// A band's strip, its page area and its elements' boxes.
    void desenhaBanda(QPainter &pintor, int banda) const;
    /// What a band's elements hold, written in their boxes.
    void escreveBanda(QPainter &pintor, int banda) const;

    ModeloDesigner &m_modelo;
    Arrasto m_arrasto = Arrasto::Nenhum;
    int m_bandaArrastada = -1;
    QPointF m_inicio;
    QPointF m_atual;
};

/*
 * Paints the model's bands stacked down the page and turns mouse and keys into model edits. Each
 * band is drawn as a label strip `rotulo` pixels tall, followed by its height times `escala`.
 * topoBanda, bandaEm and caixa convert between model units and pixels, and every drawing and hit
 * test goes through them. A press picks the kind of drag: resizing the selected element, moving an
 * element, changing a band's height, or just selecting a band. While the mouse moves, only the
 * selection outline follows it. The release converts the pixel offset into model units and makes a
 * single model call.
 */
#include "sagres_query/designer/TelaDesenho.h"

#include "sagres_query/designer/LegendaElemento.h"
#include "sagres_query/designer/ModeloDesigner.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Drags within 6 pixels of the selected box's bottom-right corner resize it, and a band's bottom
// edge can be grabbed from alca/2 pixels above or below it.
constexpr double alca = 6; ///< the resize handle, in pixels

} // namespace

TelaDesenho::TelaDesenho(ModeloDesigner &modelo, QWidget *parent) : QWidget(parent), m_modelo(modelo)
{
    setObjectName(u"TelaDesenho"_s);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

// Sums the label strip and scaled height of every earlier band, then adds this band's own strip.
// For example, with a `rotulo` of 16 and an `escala` of 2, band 1 after a band 30 tall starts at
// 16+60+16 = 92. Passing the band count gives the total height.
double TelaDesenho::topoBanda(int banda) const
{
    double topo = 0;
    for (int b = 0; b < banda; ++b)
        topo += rotulo + m_modelo.banda(b).height * escala;
    return topo + rotulo;
}

QSize TelaDesenho::sizeHint() const
{
    const double largura = m_modelo.definicao().page.pageWidth() * escala;
    // Two pixels of margin keep the last border inside the widget.
    return QSize(int(largura) + 2, int(topoBanda(m_modelo.bandas())) + 2);
}

int TelaDesenho::bandaEm(QPointF ponto, QPointF *dentro) const
{
    for (int b = 0; b < m_modelo.bandas(); ++b) {
        const double topo = topoBanda(b);
        // A band reaches alca/2 past its bottom edge, so the grip for its height lies in that
        // band. A point in a band's label strip falls in that band, and a point below the last
        // band gives -1.
        if (ponto.y() < topo + m_modelo.banda(b).height * escala + alca / 2) {
            if (dentro)
                *dentro = QPointF(ponto.x() / escala, std::max(0.0, (ponto.y() - topo) / escala));
            return b;
        }
    }
    return -1;
}

QFont TelaDesenho::fonteNatural(const report::Element &e) const
{
    const report::Font &impressa = e.font ? *e.font : m_modelo.definicao().font;
    QFont fonte(impressa.family);
    // The size is the printed size times escala times 0.35, but never below
    // LegendaElemento::menorFonte pixels.
    fonte.setPixelSize(std::max(LegendaElemento::menorFonte, int(impressa.size * escala * 0.35)));
    return fonte;
}

QRectF TelaDesenho::caixa(int banda, int elemento) const
{
    const report::Element &e = m_modelo.banda(banda).elements.at(std::size_t(elemento));
    // Boxes are at least 2 pixels each way, so a line of height 0 can still be seen and clicked.
    return QRectF(e.x * escala, topoBanda(banda) + e.y * escala, std::max(2.0, e.width * escala),
                  std::max(2.0, e.height * escala));
}

void TelaDesenho::desenhaBanda(QPainter &pintor, int banda) const
{
    const double topo = topoBanda(banda);
    const double largura = width();
    pintor.fillRect(QRectF(0, topo - rotulo, largura, rotulo), QColor(0xD8, 0xE9, 0xEC));
    pintor.setPen(Qt::darkGray);
    pintor.drawText(QRectF(4, topo - rotulo, largura, rotulo), Qt::AlignVCenter, m_modelo.nomeBanda(banda));
    const report::Band &b = m_modelo.banda(banda);
    pintor.fillRect(QRectF(0, topo, largura, b.height * escala), Qt::white);
    for (int i = 0; i < int(b.elements.size()); ++i) {
        const report::Element &e = b.elements[std::size_t(i)];
        const QRectF r = caixa(banda, i);
        // Hidden elements get a lighter outline. A line element is also drawn along its box's top
        // edge.
        pintor.setPen(QPen(e.visible ? Qt::gray : Qt::lightGray, 0, Qt::DotLine));
        pintor.drawRect(r);
        if (e.kind == report::ElementKind::Line)
            pintor.drawLine(r.topLeft(), r.topRight());
    }
}

void TelaDesenho::escreveBanda(QPainter &pintor, int banda) const
{
    const report::Band &b = m_modelo.banda(banda);
    for (int i = 0; i < int(b.elements.size()); ++i) {
        const report::Element &e = b.elements[std::size_t(i)];
        if (e.kind == report::ElementKind::Line)
            continue;
        const QRectF r = caixa(banda, i);
        const LegendaElemento legenda = LegendaElemento::de(e, r.size(), fonteNatural(e));
        // A field is named in blue, so that it reads apart from a caption.
        const bool campo = e.kind == report::ElementKind::Field || e.kind == report::ElementKind::Aggregate;
        pintor.setPen(!e.visible ? QColor(Qt::gray) : campo ? QColor(0x00, 0x33, 0x99) : QColor(Qt::black));
        pintor.setFont(legenda.fonte);
        const int alinhamento = e.align == report::HAlign::Right    ? Qt::AlignRight
                                : e.align == report::HAlign::Center ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
        const double altura = legenda.linhas.size() * QFontMetricsF(legenda.fonte).lineSpacing();
        // The area grows to fit every wrapped line, and TextDontClip lets text run past a low box
        // instead of being cut.
        const QRectF area(r.left() + 1, r.top(), r.width() - 2, std::max(r.height(), altura));
        pintor.drawText(area, alinhamento | Qt::AlignVCenter | Qt::TextDontClip, legenda.linhas.join(u'\n'));
    }
}

bool TelaDesenho::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *dica = static_cast<QHelpEvent *>(event);
    const int banda = bandaEm(dica->pos());
    // The search runs from the last element down, so the one painted on top wins. No band gives
    // -1, and the loop is skipped.
    for (int i = banda < 0 ? -1 : int(m_modelo.banda(banda).elements.size()) - 1; i >= 0; --i)
        if (caixa(banda, i).contains(dica->pos())) {
            const report::Element &e = m_modelo.banda(banda).elements[std::size_t(i)];
            QToolTip::showText(dica->globalPos(), LegendaElemento::texto(e), this);
            return true;
        }
    QToolTip::hideText();
    // With no element under the pointer, any tooltip is hidden and the event is still reported as
    // handled.
    event->ignore();
    return true;
}

void TelaDesenho::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    for (int b = 0; b < m_modelo.bandas(); ++b)
        desenhaBanda(pintor, b);
    // Texts last: a name broken over more lines than a low box holds stays
    // readable over the next band instead of under it.
    for (int b = 0; b < m_modelo.bandas(); ++b)
        escreveBanda(pintor, b);
    const auto selecao = m_modelo.selecao();
    if (m_modelo.selecionado()) {
        QRectF r = caixa(selecao.banda, selecao.elemento);
        // During a drag the outline shows the pending change before the model is touched: Move
        // shifts the outline, and Redimensiona moves its bottom-right corner.
        const QPointF delta = m_atual - m_inicio;
        if (m_arrasto == Arrasto::Move)
            r.translate(delta);
        else if (m_arrasto == Arrasto::Redimensiona)
            r.adjust(0, 0, delta.x(), delta.y());
        pintor.setPen(QPen(Qt::blue, 1));
        pintor.drawRect(r);
        pintor.fillRect(QRectF(r.right() - alca / 2, r.bottom() - alca / 2, alca, alca), Qt::blue);
    }
}

void TelaDesenho::mousePressEvent(QMouseEvent *event)
{
    // Taking focus here lets arrow keys and Delete reach keyPressEvent after a click.
    setFocus();
    m_inicio = m_atual = event->position();
    QPointF dentro;
    const int banda = bandaEm(m_inicio, &dentro);
    m_arrasto = Arrasto::Nenhum;
    if (banda < 0)
        return;
    const auto selecao = m_modelo.selecao();
    if (m_modelo.selecionado()) {
        const QRectF r = caixa(selecao.banda, selecao.elemento);
        // The handle is tested before any element, so grabbing it resizes even when another
        // element lies under it. The test is a circle of radius alca around the corner.
        if (QLineF(r.bottomRight(), m_inicio).length() <= alca) {
            m_arrasto = Arrasto::Redimensiona;
            return;
        }
    }
    const auto &elementos = m_modelo.banda(banda).elements;
    for (int i = int(elementos.size()) - 1; i >= 0; --i)
        if (caixa(banda, i).contains(m_inicio)) {
            m_modelo.seleciona({banda, i});
            m_arrasto = Arrasto::Move;
            return;
        }
    // A band's bottom edge is grabbed only where no element was hit.
    const double fundo = topoBanda(banda) + m_modelo.banda(banda).height * escala;
    if (std::abs(m_inicio.y() - fundo) <= alca / 2) {
        m_arrasto = Arrasto::AlturaBanda;
        m_bandaArrastada = banda;
        return;
    }
    // A click on an empty part of a band selects the band alone.
    m_modelo.seleciona({banda, -1});
}

void TelaDesenho::mouseMoveEvent(QMouseEvent *event)
{
    if (m_arrasto == Arrasto::Nenhum)
        return;
    m_atual = event->position();
    update();
}

void TelaDesenho::mouseReleaseEvent(QMouseEvent *event)
{
    // The pixel offset becomes model units. With an `escala` of 2, a 20-pixel drag to the right
    // moves the element 10 units.
    const QPointF delta = (event->position() - m_inicio) / escala;
    // The drag state is cleared before any return, so a later press always starts fresh.
    const Arrasto arrasto = std::exchange(m_arrasto, Arrasto::Nenhum);
    // A click without movement changes nothing; it only repaints to drop the drag outline.
    if (delta.isNull())
        return update();
    if (arrasto == Arrasto::Move)
        m_modelo.move(delta.x(), delta.y());
    else if (arrasto == Arrasto::Redimensiona)
        m_modelo.redimensiona(delta.x(), delta.y());
    else if (arrasto == Arrasto::AlturaBanda)
        m_modelo.alturaBanda(m_bandaArrastada, m_modelo.banda(m_bandaArrastada).height + delta.y());
}

void TelaDesenho::keyPressEvent(QKeyEvent *event)
{
    // Arrows step one grid unit; with Shift they resize the selected element instead of moving it.
    const double g = ModeloDesigner::grade;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -g; break;
    case Qt::Key_Right: dx = g; break;
    case Qt::Key_Up: dy = -g; break;
    case Qt::Key_Down: dy = g; break;
    case Qt::Key_Delete: m_modelo.remove(); return;
    // Other keys go to QWidget, so shortcuts and focus keys still work.
    default: QWidget::keyPressEvent(event); return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        m_modelo.redimensiona(dx, dy);
    else
        m_modelo.move(dx, dy);
}

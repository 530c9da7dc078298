/*
 * Draws the generation screen's splitter handle. The splitter makes each handle an AlcaGeracao,
 * which fills its band with corAlca and paints nine white dots across the middle.
 */
#include "sagres_files/screen/DivisorGeracao.h"

#include <QPainter>

namespace {

/// A band with a row of light dots in its middle, as grips are drawn.
class AlcaGeracao final : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        pintor.fillRect(rect(), DivisorGeracao::corAlca());
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(Qt::white);
        // The dot radius is a fifth of the band's height, at least 1. With the 8-pixel handle it
        // is 1.6, so the dots sit 8 pixels apart, from −32 to +32 around the centre.
        const double raio = std::max(1.0, height() / 5.0);
        const QPointF meio = QRectF(rect()).center();
        for (int k = -4; k <= 4; ++k)
            pintor.drawEllipse(meio + QPointF(k * 5 * raio, 0), raio, raio);
    }
};

} // namespace

DivisorGeracao::DivisorGeracao(QWidget *parent) : QSplitter(Qt::Vertical, parent)
{
    setHandleWidth(8);
}

QColor DivisorGeracao::corAlca() { return QColor(0x2F, 0x5F, 0xA8); }

QSplitterHandle *DivisorGeracao::createHandle()
{
    auto *alca = new AlcaGeracao(orientation(), this);
    alca->setToolTip(QStringLiteral(u"Arraste para dar mais ou menos espaço ao log de erros"));
    return alca;
}

/*
 * Free drawing helpers for the look: colour mixing, banded gradients, one-pixel 3D frames, corner
 * softening, arrows, ticks and greyed images. Every colour step goes through passo, so Blend
 * (percent of 100) and PassoGradiente (step of 255) truncate alike. None of them saves or restores
 * the painter's state, so callers that need it kept must save it themselves.
 */
#include "core/look/Primitivas.h"

#include <QPainter>
#include <QPolygon>

namespace look {

namespace {

int passo(int inicio, int fim, int numerador, int denominador)
{
    // Integer interpolation that truncates toward zero: inicio 200, fim 100 at 50 of 100 gives 200
    // + 50*(-100)/100 = 150. Numerador 0 gives inicio; numerador equal to denominador gives fim.
    return inicio + numerador * (fim - inicio) / denominador;
}

void linha(QPainter &p, const QColor &cor, QPoint de, QPoint ate)
{
    p.setPen(cor);
    p.drawLine(de, ate);
}

} // namespace

QColor Blend(const QColor &c1, const QColor &c2, int percent)
{
    return QColor(passo(c1.red(), c2.red(), percent, 100), passo(c1.green(), c2.green(), percent, 100),
                  passo(c1.blue(), c2.blue(), percent, 100));
}

// Step 0 is exactly inicio and step 255 exactly fim.
QColor PassoGradiente(const QColor &inicio, const QColor &fim, int i)
{
    return QColor(passo(inicio.red(), fim.red(), i, 255), passo(inicio.green(), fim.green(), i, 255),
                  passo(inicio.blue(), fim.blue(), i, 255));
}

void Gradiente(QPainter &p, const QRect &r, Direcao direcao, const QColor &inicio, const QColor &fim)
{
    if (r.isEmpty())
        return;
    const int w = r.width();
    const int h = r.height();
    if (direcao == Direcao::Diagonal) {
        // The diagonal bands are drawn at the origin of an off-screen image, which clips them to w
        // by h, and then copied to r's corner in one call.
        QImage imagem(w, h, QImage::Format_RGB32);
        QPainter q(&imagem);
        for (int i = 0; i < 256; ++i) {
            const QColor cor = PassoGradiente(inicio, fim, i);
            q.setPen(cor);
            q.setBrush(cor);
            // Bands 0..127 join points on the left and top edges, starting as a triangle at the
            // top-left corner; bands 128..255 join the bottom and right edges, ending as a
            // triangle at the bottom-right. Pen and brush share the colour, so neighbouring bands
            // meet without gaps.
            const QPolygon faixa = i < 128 ? QPolygon({QPoint(0, h * i / 128), QPoint(0, h * (i + 1) / 128),
                                                       QPoint(w * (i + 1) / 128, 0), QPoint(w * i / 128, 0)})
                                           : QPolygon({QPoint(w * (i - 128) / 128, h), QPoint(w * (i - 127) / 128, h),
                                                       QPoint(w, h * (i - 127) / 128), QPoint(w, h * (i - 128) / 128)});
            q.drawPolygon(faixa);
        }
        q.end();
        p.drawImage(r.topLeft(), imagem);
        return;
    }
    const bool vertical = direcao == Direcao::Vertical;
    const int extensao = vertical ? h : w;
    for (int i = 0; i < 256; ++i) {
        // Band i covers extensao*i/255 up to extensao*(i+1)/255. With extensao 100, steps 0 and 1
        // get no rows and step 2 fills row 0, so short extents skip colour steps rather than
        // repeat rows.
        const int de = extensao * i / 255;
        const int ate = std::min(extensao, extensao * (i + 1) / 255);
        if (ate <= de)
            continue;
        const QRect faixa = vertical ? QRect(r.left(), r.top() + de, w, ate - de)
                                     : QRect(r.left() + de, r.top(), ate - de, h);
        p.fillRect(faixa, PassoGradiente(inicio, fim, i));
    }
}

void Frame3D(QPainter &p, const QRect &r, const QColor &cimaEsquerda, const QColor &baixoDireita)
{
    if (r.width() < 1 || r.height() < 1)
        return;
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners are
    // drawn in baixoDireita.
    linha(p, cimaEsquerda, r.topLeft(), QPoint(r.left(), r.bottom() - 1));
    linha(p, cimaEsquerda, r.topLeft(), QPoint(r.right() - 1, r.top()));
    linha(p, baixoDireita, r.topRight(), r.bottomRight());
    linha(p, baixoDireita, r.bottomLeft(), r.bottomRight());
}

void MolduraDupla(QPainter &p, const QRect &r, const ConjuntoMoldura &conjunto)
{
    Frame3D(p, r, QColor(conjunto[0]), QColor(conjunto[2]));
    Frame3D(p, r.adjusted(1, 1, -1, -1), QColor(conjunto[1]), QColor(conjunto[3]));
}

void SuavizaCantos(QPainter &p, const QRect &r, const QColor &cor, const QColor &fundo)
{
    p.setPen(Blend(cor, fundo, 50));
    for (const QPoint canto : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const int dx = canto.x() == r.left() ? 1 : -1;
        const int dy = canto.y() == r.top() ? 1 : -1;
        p.drawPoint(canto + QPoint(0, dy));
        p.drawPoint(canto + QPoint(dx, dy));
        p.drawPoint(canto + QPoint(dx, 0));
    }
}

void PontosCantos(QPainter &p, const QRect &r, const QColor &cor, const QColor &fundo)
{
    p.setPen(Blend(cor, fundo, 50));
    p.drawPoints(QPolygon({r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}));
}

void RetanguloArredondado(QPainter &p, const QRect &r, int elipse, const QColor &borda, const QBrush &face)
{
    p.setPen(borda);
    p.setBrush(face);
    // Shrinking by one pixel makes the outline end on right() and bottom(). The ellipse size is
    // halved into radii, and the brush is cleared afterwards so later shapes are not filled.
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), elipse / 2.0, elipse / 2.0);
    p.setBrush(Qt::NoBrush);
}

void Chevron(QPainter &p, const QRect &r, Seta seta, int tamanho, const QColor &cor)
{
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    p.setPen(cor);
    // Three V strokes whose apex moves one pixel further out each pass. For Baixo with tamanho 0,
    // the apexes are at cy, cy+1 and cy+2.
    for (int j = tamanho + 1; j <= tamanho + 3; ++j) {
        QPolygon traco;
        switch (seta) {
        case Seta::Baixo:
            traco = {QPoint(cx - j, cy - 1), QPoint(cx, cy - 1 + j), QPoint(cx + j + 1, cy - 2)};
            break;
        case Seta::Cima:
            traco = {QPoint(cx - j, cy + 1), QPoint(cx, cy + 1 - j), QPoint(cx + j + 1, cy + 2)};
            break;
        case Seta::Direita:
            traco = {QPoint(cx - 1, cy - j), QPoint(cx - 1 + j, cy), QPoint(cx - 2, cy + j + 1)};
            break;
        case Seta::Esquerda:
            traco = {QPoint(cx + 1, cy - j), QPoint(cx + 1 - j, cy), QPoint(cx + 2, cy + j + 1)};
            break;
        }
        p.drawPolyline(traco);
    }
}

void MarcaVerificacao(QPainter &p, const QRect &r, const QColor &cor)
{
    p.setPen(cor);
    const int x = r.left();
    const int y = r.top();
    // Each pass draws the tick one pixel lower, so the mark spans x+2..x+9 and y+1..y+8.
    for (int i = 1; i <= 3; ++i)
        p.drawPolyline(QPolygon({QPoint(x + 2, y + 3 + i), QPoint(x + 4, y + 5 + i), QPoint(x + 9, y + i)}));
}

QImage Acinzenta(const QImage &imagem, int brilho)
{
    QImage cinza = imagem.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < cinza.height(); ++y) {
        auto *linhaPixels = reinterpret_cast<QRgb *>(cinza.scanLine(y));
        for (int x = 0; x < cinza.width(); ++x) {
            const QRgb pixel = linhaPixels[x];
            // Example: (90, 120, 150) with brilho 30 gives 120 + 30 = 150.
            int g = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3 + brilho;
            if (g > 245)
                g = 246;
            linhaPixels[x] = qRgba(g, g, g, qAlpha(pixel));
        }
    }
    return cinza;
}

} // namespace look

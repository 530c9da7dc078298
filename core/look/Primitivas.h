#pragma once

#include "core/look/Molduras.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

// The drawing primitives every painter of the look shares. Rectangles are
// Qt's (right() and bottom() are the last pixel inside); a one-pixel line is
// drawn with the painter's antialiasing off.
namespace look {

/// Each byte of c1 moved `percent` of the way towards c2, truncated.
QColor Blend(const QColor &c1, const QColor &c2, int percent);

/// Step i (0..255) of a 256-step gradient from `inicio` to `fim`.
QColor PassoGradiente(const QColor &inicio, const QColor &fim, int i);

enum class Direcao { Vertical, Diagonal, Horizontal };

/// Fills `r` with 256 bands from `inicio` (top, left or top-left corner) to
/// `fim`.
void Gradiente(QPainter &p, const QRect &r, Direcao direcao, const QColor &inicio, const QColor &fim);

/// A one-pixel 3D frame round `r`: top row and left column in `cimaEsquerda`,
/// bottom row and right column in `baixoDireita`.
void Frame3D(QPainter &p, const QRect &r, const QColor &cimaEsquerda, const QColor &baixoDireita);

/// Two nested 3D frames round `r` in the colours of `conjunto`.
void MolduraDupla(QPainter &p, const QRect &r, const ConjuntoMoldura &conjunto);

/// Softens a rounded rectangle's corners: the three pixels inside each corner
/// take Blend(cor, fundo, 50).
void SuavizaCantos(QPainter &p, const QRect &r, const QColor &cor, const QColor &fundo);

/// Only the four corner pixels themselves take Blend(cor, fundo, 50).
void PontosCantos(QPainter &p, const QRect &r, const QColor &cor, const QColor &fundo);

/// A rounded rectangle filling exactly `r`, corners of the given ellipse.
void RetanguloArredondado(QPainter &p, const QRect &r, int elipse, const QColor &borda,
                          const QBrush &face = Qt::NoBrush);

enum class Seta { Baixo, Cima, Direita, Esquerda };

/// Three nested one-pixel chevrons centred in `r`, in `cor`; `tamanho` 0 or 1.
void Chevron(QPainter &p, const QRect &r, Seta seta, int tamanho, const QColor &cor);

/// A three-pixel-thick tick in the top-left of `r`, in `cor`.
void MarcaVerificacao(QPainter &p, const QRect &r, const QColor &cor);

/// A picture in grey: each pixel becomes (r + g + b) / 3 + brilho, at most 246
/// past 245; transparency is kept.
QImage Acinzenta(const QImage &imagem, int brilho);

} // namespace look

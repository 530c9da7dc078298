// The drawing primitives, pixel by pixel.
#include "core/look/Primitivas.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace look;

namespace {

/// A white picture drawn on by `desenho`.
template <typename F>
QImage desenha(int w, int h, F &&desenho)
{
    // Format_RGB32 carries no alpha, so pixel() compares directly with qRgb values. The white fill
    // is the background that untouched pixels are checked against.
    QImage imagem(w, h, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    desenho(p);
    // Ends painting before the image is returned, so the caller reads finished pixels.
    p.end();
    return imagem;
}

// Each channel becomes c1 + (c2 - c1) * percent / 100, and integer division truncates the step
// towards zero. For example, 0xE7 towards 255 at 40 is 231 + 24*40/100 = 231 + 9 = 240 = 0xF0, and
// 0x95 towards 0xD8 at 38 is 149 + 67*38/100 = 149 + 25 = 174 = 0xAE.
TEST(PrimitivasTest, blendMovesEachByteAndTruncatesTowardsZero)
{
    const struct {
        QColor c1, c2;
        int percent;
        QColor esperada;
    } casos[] = {
        {QColor(0, 0, 0), QColor(255, 255, 255), 50, QColor(127, 127, 127)},
        {QColor(255, 255, 255), QColor(0, 0, 0), 50, QColor(128, 128, 128)},   // 255 - 127.5 -> 128
        {QColor(255, 255, 255), QColor(0, 0, 0), 33, QColor(171, 171, 171)},   // 255 - 84.15 -> 171
        {QColor(0xE7, 0xE5, 0xD9), QColor(255, 255, 255), 40, QColor(0xF0, 0xEF, 0xE8)},
        {QColor(0x95, 0x93, 0x85), QColor(0xD8, 0xE9, 0xEC), 38, QColor(0xAE, 0xB3, 0xAC)},
        {QColor(10, 20, 30), QColor(200, 100, 0), 0, QColor(10, 20, 30)},
        {QColor(10, 20, 30), QColor(200, 100, 0), 100, QColor(200, 100, 0)},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Blend(caso.c1, caso.c2, caso.percent), caso.esperada) << caso.percent;
}

// Step i of 0..255 is de + (ate - de) * i / 255 per channel, truncated towards zero. For red at i
// = 128 this is 238 - 33*128/255 = 238 - 16 = 222.
TEST(PrimitivasTest, gradientStepsRunInTwoHundredFiftySixSteps)
{
    const QColor de(0xEE, 0xF4, 0xF4);
    const QColor ate(0xCD, 0xCC, 0xDF);
    EXPECT_EQ(PassoGradiente(de, ate, 0), de);
    EXPECT_EQ(PassoGradiente(de, ate, 255), ate);
    EXPECT_EQ(PassoGradiente(de, ate, 128), QColor(0xEE - 33 * 128 / 255, 0xF4 - 40 * 128 / 255, 0xF4 - 21 * 128 / 255));
}

// When the rect is shorter than 256 rows, several bands start on the same row, and the row keeps
// the colour of the last one drawn. Bands 50 to 54 all start at row 10 (51*54/255 = 10.8 truncates
// to 10), and band 55 starts at row 11.
TEST(PrimitivasTest, aVerticalGradientGivesEachRowItsBand)
{
    const QColor de(0, 0, 0);
    const QColor ate(255, 255, 255);
    const QImage imagem = desenha(4, 51, [&](QPainter &p) { Gradiente(p, QRect(0, 0, 4, 51), Direcao::Vertical, de, ate); });
    // Band i spans rows 51 * i / 255 up to 51 * (i + 1) / 255: row y is band 5y + 4's.
    for (int y : {0, 1, 10, 50})
        EXPECT_EQ(imagem.pixelColor(2, y), PassoGradiente(de, ate, 5 * y + 4)) << y;
}

// With a width of 255 and blue running from 0 to 255, column x is expected to hold blue x, the
// same on both rows.
TEST(PrimitivasTest, aHorizontalGradientRunsFromLeftToRight)
{
    const QImage imagem = desenha(255, 2, [](QPainter &p) {
        Gradiente(p, QRect(0, 0, 255, 2), Direcao::Horizontal, QColor(0, 0, 0), QColor(0, 0, 255));
    });
    EXPECT_EQ(imagem.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(imagem.pixelColor(100, 1), QColor(0, 0, 100));
    EXPECT_EQ(imagem.pixelColor(254, 0), QColor(0, 0, 254));
}

// Only loose bounds are used here. Near-black and near-white corners, and the mirrored points
// (10,40) and (40,10) lying within 8 of each other, show the shading runs along the main diagonal.
TEST(PrimitivasTest, aDiagonalGradientRunsFromTopLeftToBottomRight)
{
    const QImage imagem = desenha(64, 64, [](QPainter &p) {
        Gradiente(p, QRect(0, 0, 64, 64), Direcao::Diagonal, QColor(0, 0, 0), QColor(255, 255, 255));
    });
    EXPECT_LT(imagem.pixelColor(0, 0).red(), 8);
    EXPECT_GT(imagem.pixelColor(63, 63).red(), 247);
    EXPECT_NEAR(imagem.pixelColor(10, 40).red(), imagem.pixelColor(40, 10).red(), 8);
}

// In a 10x8 rect the outer ring sits on the edge pixels and the inner ring one pixel in. The
// corner cases (9,0), (0,7) and (1,6) expect the right and bottom colours, so those sides cover
// the shared corners.
TEST(PrimitivasTest, aDoubleFrameDrawsOuterThenInnerSides)
{
    const QImage imagem = desenha(10, 8, [](QPainter &p) { MolduraDupla(p, QRect(0, 0, 10, 8), clHotFrame); });
    const struct {
        QPoint ponto;
        QRgb cor;
    } casos[] = {
        {{0, 0}, clHotFrame[0]}, {{5, 0}, clHotFrame[0]}, {{0, 6}, clHotFrame[0]},  // outer top and left
        {{9, 0}, clHotFrame[2]}, {{9, 7}, clHotFrame[2]}, {{0, 7}, clHotFrame[2]},  // outer right and bottom
        {{1, 1}, clHotFrame[1]}, {{7, 1}, clHotFrame[1]}, {{1, 5}, clHotFrame[1]},  // inner top and left
        {{8, 1}, clHotFrame[3]}, {{8, 6}, clHotFrame[3]}, {{1, 6}, clHotFrame[3]},  // inner right and bottom
        {{4, 4}, qRgb(255, 255, 255)},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(imagem.pixel(caso.ponto), caso.cor) << caso.ponto.x() << "," << caso.ponto.y();
}

// The corner pixels themselves stay untouched. In each corner only the three pixels next to it
// towards the inside get the blend.
TEST(PrimitivasTest, cornerSmoothingBlendsThreePixelsInsideEachCorner)
{
    const QColor cor(0, 60, 116);
    const QImage imagem = desenha(8, 6, [&](QPainter &p) { SuavizaCantos(p, QRect(0, 0, 8, 6), cor, Qt::white); });
    // At 50% each channel truncates: (0,60,116) with white becomes (0+127, 60+97, 116+69) =
    // (127,157,185).
    const QRgb meio = Blend(cor, Qt::white, 50).rgb();
    for (const QPoint ponto : {QPoint(0, 1), QPoint(1, 1), QPoint(1, 0), QPoint(6, 0), QPoint(6, 1), QPoint(7, 1),
                               QPoint(0, 4), QPoint(1, 4), QPoint(1, 5), QPoint(6, 5), QPoint(6, 4), QPoint(7, 4)})
        EXPECT_EQ(imagem.pixel(ponto), meio) << ponto.x() << "," << ponto.y();
    // The outer corners and an inner point must keep the white background.
    for (const QPoint ponto : {QPoint(0, 0), QPoint(7, 5), QPoint(3, 3)})
        EXPECT_EQ(imagem.pixel(ponto), qRgb(255, 255, 255)) << ponto.x() << "," << ponto.y();
}

// 255*50/100 = 127.5 truncates to 127, so black blended with white gives 127. Here only the corner
// pixels change, and (1,1) stays white.
TEST(PrimitivasTest, cornerPointsBlendOnlyTheCornersThemselves)
{
    const QImage imagem = desenha(5, 5, [](QPainter &p) { PontosCantos(p, QRect(0, 0, 5, 5), Qt::black, Qt::white); });
    EXPECT_EQ(imagem.pixel(0, 0), qRgb(127, 127, 127));
    EXPECT_EQ(imagem.pixel(4, 4), qRgb(127, 127, 127));
    EXPECT_EQ(imagem.pixel(1, 1), qRgb(255, 255, 255));
}

TEST(PrimitivasTest, aCheckMarkIsThreeStrokesThick)
{
    // A 12x12 box gives room for the three strokes, whose pixels the loop below checks.
    const QImage imagem = desenha(12, 12, [](QPainter &p) { MarcaVerificacao(p, QRect(0, 0, 12, 12), Qt::black); });
    // The strokes' corners: (2, 3 + i), (4, 5 + i), (9, i) for i = 1..3.
    for (int i = 1; i <= 3; ++i)
        for (const QPoint ponto : {QPoint(2, 3 + i), QPoint(4, 5 + i), QPoint(9, i)})
            EXPECT_EQ(imagem.pixel(ponto), qRgb(0, 0, 0)) << ponto.x() << "," << ponto.y();
    // A pixel below the strokes stays white, so the mark is no thicker than the three strokes.
    EXPECT_EQ(imagem.pixel(9, 8), qRgb(255, 255, 255));
}

TEST(PrimitivasTest, aDownChevronPointsDown)
{
    // Offset 0 draws the chevron centred in the rect.
    const QImage imagem = desenha(11, 11, [](QPainter &p) { Chevron(p, QRect(0, 0, 11, 11), Seta::Baixo, 0, Qt::black); });
    // Centre (5, 5); the lowest stroke reaches (5, 4 + 3).
    EXPECT_EQ(imagem.pixel(5, 7), qRgb(0, 0, 0));
    EXPECT_EQ(imagem.pixel(5, 8), qRgb(255, 255, 255));
    // (2,4) lies on the left arm, above and left of the tip.
    EXPECT_EQ(imagem.pixel(2, 4), qRgb(0, 0, 0));
}

TEST(PrimitivasTest, greyingAveragesTheBytesAndCapsPastTwoHundredFortyFive)
{
    // ARGB32 keeps alpha, so the fully transparent third pixel can be checked after greying.
    QImage imagem(3, 1, QImage::Format_ARGB32);
    imagem.setPixel(0, 0, qRgba(30, 60, 90, 255));
    imagem.setPixel(1, 0, qRgba(240, 240, 230, 255));
    imagem.setPixel(2, 0, qRgba(0, 0, 0, 0));
    // For the first pixel, (30+60+90)/3 = 60 and the expected 80 is 20 more. The second pixel
    // averages 236, which plus 20 goes past the cap and comes out at 246.
    const QImage cinza = Acinzenta(imagem, 20);
    EXPECT_EQ(cinza.pixel(0, 0), qRgba(80, 80, 80, 255));
    EXPECT_EQ(cinza.pixel(1, 0), qRgba(246, 246, 246, 255));
    // Only the alpha of the transparent pixel is checked, and it must stay 0.
    EXPECT_EQ(qAlpha(cinza.pixel(2, 0)), 0);
}

} // namespace

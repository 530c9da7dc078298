// The colour scheme, the frame sets and the pinned desktop colours.
#include "core/look/CoresSistema.h"
#include "core/look/EsquemaCores.h"
#include "core/look/Molduras.h"

#include <gtest/gtest.h>

using namespace look;

namespace {

// Fixture for tests that touch the colour scheme, which is state shared by the whole process.
class EsquemaCoresTest : public ::testing::Test {
protected:
    // ChangeColor writes to that shared scheme, so without this reset a colour changed here would
    // still be in force in every later test.
    void TearDown() override { RestauraEsquema(); }
};

// DeTColor reads the low byte as red, the next as green and the third as blue. So 0xC39D75 gives
// red 0x75, green 0x9D and blue 0xC3, and 0x0000FF is pure red, not blue.
TEST(CoresSistemaTest, aProductColourNumberHoldsRedInItsLowByte)
{
    EXPECT_EQ(DeTColor(0xC39D75), qRgb(0x75, 0x9D, 0xC3));
    EXPECT_EQ(DeTColor(0x0000FF), qRgb(255, 0, 0));
}

// A plain TEST, because reading the CorSistema colours never changes the scheme and so needs no
// restore.
TEST(CoresSistemaTest, theDesktopColoursArePinned)
{
    EXPECT_EQ(Cor(CorSistema::Janela), QColor(255, 255, 255));
    EXPECT_EQ(Cor(CorSistema::VerdeDinheiro), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(Cor(CorSistema::TextoMenu), QColor(0, 0, 0));
}

// Runs under the fixture, so every colour is checked against a scheme that each earlier fixture
// test has reset.
TEST_F(EsquemaCoresTest, everyNamedColourStartsAtItsDefault)
{
    const struct {
        CorEsquema cor;
        QRgb rgb;
    } casos[] = {
        {CorEsquema::EditBorder, qRgb(0x75, 0x9D, 0xC3)},      {CorEsquema::BtnFaceShadow, qRgb(0xE3, 0xE3, 0xDB)},
        {CorEsquema::BtnFaceLight, qRgb(0xF4, 0xF4, 0xEE)},    {CorEsquema::BtnBorder, qRgb(0x00, 0x3C, 0x74)},
        {CorEsquema::BtnGrayText, qRgb(0xA1, 0xA1, 0x92)},     {CorEsquema::BtnFaceSilver, qRgb(0xCD, 0xCC, 0xDF)},
        {CorEsquema::CheckBorder, qRgb(0x1C, 0x51, 0x80)},     {CorEsquema::CheckMark, qRgb(0x21, 0xA1, 0x21)},
        {CorEsquema::CheckMarkGrayed, qRgb(0x73, 0xC1, 0x72)}, {CorEsquema::GroupBoxBorder, qRgb(0xAC, 0xA8, 0x99)},
        {CorEsquema::GroupBoxTitle, qRgb(0x28, 0x4D, 0xA6)},   {CorEsquema::ProgressBorder, qRgb(0x68, 0x68, 0x68)},
        {CorEsquema::ProgressBackground, qRgb(255, 255, 255)}, {CorEsquema::ProgressBar, qRgb(0x16, 0xAB, 0x0B)},
        {CorEsquema::ArrowBtnBorder, qRgb(0xA5, 0xB9, 0xE7)},  {CorEsquema::ArrowBtnBorderShadow, qRgb(0x85, 0x92, 0xD9)},
        {CorEsquema::ArrowBtnBorderDisable, qRgb(0xE5, 0xE5, 0xDB)}, {CorEsquema::ArrowBtnFace, qRgb(0xC1, 0xD3, 0xFB)},
        {CorEsquema::ArrowBtnFaceLight, qRgb(0xD2, 0xEA, 0xFE)}, {CorEsquema::ArrowBtnFaceShadow, qRgb(0x93, 0xAC, 0xF2)},
        {CorEsquema::ArrowBtnFaceDisable, qRgb(0xED, 0xED, 0xE6)}, {CorEsquema::Arrow, qRgb(0x4D, 0x64, 0x85)},
        {CorEsquema::ArrowDisable, qRgb(0xC9, 0xC9, 0xC2)},    {CorEsquema::PageControlBorder, qRgb(0x91, 0x9B, 0x9C)},
        {CorEsquema::PageControlFace, qRgb(0xF8, 0xF7, 0xF6)}, {CorEsquema::PageControlTabBorder, qRgb(0x91, 0xA7, 0xB4)},
        {CorEsquema::StatusBarBorder, qRgb(0x95, 0x93, 0x85)}, {CorEsquema::GridHeaderFace, qRgb(0xE7, 0xE5, 0xD9)},
        {CorEsquema::GridHeaderBorder, qRgb(0xB3, 0xB1, 0xA7)}, {CorEsquema::GridHeaderSelected, qRgb(0xE5, 0x97, 0x00)},
        {CorEsquema::SortArrow, qRgb(0x64, 0xA1, 0xC9)},
    };
    // The loop checks many colours, so the enum number is streamed to name the entry that fails.
    for (const auto &caso : casos)
        EXPECT_EQ(Cor(caso.cor).rgb(), caso.rgb) << int(caso.cor);
}

// A name is "cl" followed by the enum name, and it must match exactly as written.
TEST_F(EsquemaCoresTest, aColourChangesByItsExactName)
{
    EXPECT_TRUE(ChangeColor(u"clBtnBorder", Qt::red));
    EXPECT_EQ(Cor(CorEsquema::BtnBorder), QColor(Qt::red));
    EXPECT_TRUE(ChangeColor(u"clGridHeaderSelected", Qt::blue));
    EXPECT_EQ(Cor(CorEsquema::GridHeaderSelected), QColor(Qt::blue));
}

// "clSortArrow" is refused although CorEsquema::SortArrow exists, so not every scheme colour can
// be changed by name. The final check confirms its colour stayed at the default.
TEST_F(EsquemaCoresTest, anUnknownOrMiscasedNameChangesNothing)
{
    // Taken before the attempts, so a write made by any refused name would show in the comparison
    // after the loop.
    const QColor antes = Cor(CorEsquema::BtnBorder);
    for (const char16_t *nome : {u"CLBTNBORDER", u"clbtnborder", u"clSortArrow", u"", u"clBtnBorder "})
        EXPECT_FALSE(ChangeColor(nome, Qt::red)) << QString::fromUtf16(nome).toStdString();
    EXPECT_EQ(Cor(CorEsquema::BtnBorder), antes);
    EXPECT_EQ(Cor(CorEsquema::SortArrow), QColor(0x64, 0xA1, 0xC9));
}

// A set is indexed 0 to 3. As MolduraDupla in PrimitivasTest shows, 0 is the outer top and left, 1
// the inner top and left, 2 the outer right and bottom, and 3 the inner right and bottom.
TEST(MoldurasTest, theFrameSetsHoldTheirFourColours)
{
    const struct {
        // Bound by reference to the global sets, so the table checks those objects themselves.
        const ConjuntoMoldura &conjunto;
        std::array<QRgb, 4> rgb;
    } casos[] = {
        {clFocusFrame, {qRgb(0xBC, 0xD4, 0xF6), qRgb(0xBC, 0xD4, 0xF6), qRgb(0x69, 0x82, 0xEE), qRgb(0x9D, 0xBB, 0xEB)}},
        {clHotFrame, {qRgb(0xFE, 0xDD, 0x95), qRgb(0xFD, 0xD8, 0x89), qRgb(0xE5, 0x97, 0x00), qRgb(0xF9, 0xB7, 0x3B)}},
        {clTabFrame, {qRgb(255, 255, 255), qRgb(0xF5, 0xF5, 0xEA), qRgb(0xD5, 0xD0, 0xC4), qRgb(0xE2, 0xDF, 0xD6)}},
        {clFaceFrame, {qRgb(255, 255, 255), qRgb(0xF5, 0xF5, 0xEA), qRgb(0xE4, 0xE1, 0xD6), qRgb(0xF0, 0xF0, 0xE8)}},
        {clCheckFrame, {qRgb(0xE2, 0xDF, 0xD6), qRgb(0xF0, 0xF0, 0xEA), qRgb(0xF5, 0xF5, 0xEA), qRgb(0xF5, 0xF5, 0xEA)}},
        {clArrowFrame, {qRgb(0xC9, 0xD8, 0xFC), qRgb(0xC9, 0xD8, 0xFC), qRgb(0xB2, 0xCD, 0xFB), qRgb(0xB6, 0xD1, 0xFB)}},
        {clArrowFrameHot, {qRgb(0xDD, 0xF0, 0xFE), qRgb(0xDC, 0xED, 0xFD), qRgb(0xC2, 0xE2, 0xFC), qRgb(0xC4, 0xE8, 0xFE)}},
        {clArrowFrameDown, {qRgb(0x7C, 0xA4, 0xF0), qRgb(0x83, 0xA6, 0xF4), qRgb(0xA2, 0xB2, 0xEE), qRgb(0x97, 0xA7, 0xEE)}},
        {clArrowFrameDisable, {qRgb(0xF1, 0xF1, 0xEC), qRgb(0xF0, 0xF0, 0xEA), qRgb(0xEB, 0xEB, 0xE3), qRgb(0xEC, 0xEC, 0xE4)}},
    };
    // The index streamed on failure tells which of the four colours differs.
    for (const auto &caso : casos)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(caso.conjunto[i], caso.rgb[i]) << i;
}

} // namespace

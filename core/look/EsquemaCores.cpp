/*
 * Holds the program-wide table of scheme colours: a constant list pairs each CorEsquema slot, in
 * the enum's order, with an optional changeable name and a default value, and one lazily built
 * static array holds the current colours. Cor reads a slot by the enum's numeric value,
 * ChangeColor overwrites the slot whose name matches, and RestauraEsquema reloads every default.
 * All three share that array, so a change is seen by every later Cor call from any painter.
 */
#include "core/look/EsquemaCores.h"

#include "core/look/CoresSistema.h"

#include <array>

namespace look {

namespace {

struct CorNomeada {
    const char16_t *id; ///< the name ChangeColor takes; none for the fixed colour
    quint32 padrao;     ///< $BBGGRR
};

// In the order of CorEsquema.
constexpr std::array<CorNomeada, 31> nomes = {{
    {u"clEditBorder", 0xC39D75},        {u"clBtnFaceShadow", 0xDBE3E3},
    {u"clBtnFaceLight", 0xEEF4F4},      {u"clBtnBorder", 0x743C00},
    {u"clBtnGrayText", 0x92A1A1},       {u"clBtnFaceSilver", 0xDFCCCD},
    {u"clCheckBorder", 0x80511C},       {u"clCheckMark", 0x21A121},
    {u"clCheckMarkGrayed", 0x72C173},   {u"clGroupBoxBorder", 0x99A8AC},
    {u"clGroupBoxTitle", 0xA64D28},     {u"clProgressBorder", 0x686868},
    {u"clProgressBackground", 0xFFFFFF}, {u"clProgressBar", 0x0BAB16},
    {u"clArrowBtnBorder", 0xE7B9A5},    {u"clArrowBtnBorderShadow", 0xD99285},
    {u"clArrowBtnBorderDisable", 0xDBE5E5}, {u"clArrowBtnFace", 0xFBD3C1},
    {u"clArrowBtnFaceLight", 0xFEEAD2}, {u"clArrowBtnFaceShadow", 0xF2AC93},
    {u"clArrowBtnFaceDisable", 0xE6EDED}, {u"clArrow", 0x85644D},
    {u"clArrowDisable", 0xC2C9C9},      {u"clPageControlBorder", 0x9C9B91},
    {u"clPageControlFace", 0xF6F7F8},   {u"clPageControlTabBorder", 0xB4A791},
    {u"clStatusBarBorder", 0x859395},   {u"clGridHeaderFace", 0xD9E5E7},
    {u"clGridHeaderBorder", 0xA7B1B3},  {u"clGridHeaderSelected", 0x0097E5},
    {nullptr, 0xC9A164},
}};

// Builds every current colour from its default by passing padrao through DeTColor, slot for slot.
std::array<QColor, nomes.size()> valoresPadrao()
{
    std::array<QColor, nomes.size()> valores;
    for (std::size_t i = 0; i < nomes.size(); ++i)
        valores[i] = QColor(DeTColor(nomes[i].padrao));
    return valores;
}

// The static is created on first use, so whichever of Cor, ChangeColor or RestauraEsquema runs
// first starts the table from the defaults.
std::array<QColor, nomes.size()> &valores()
{
    static std::array<QColor, nomes.size()> atuais = valoresPadrao();
    return atuais;
}

} // namespace

QColor Cor(CorEsquema cor)
{
    // The enum value is the array index, so the nomes list must stay in CorEsquema's order.
    return valores()[std::size_t(cor)];
}

// A linear search comparing exactly, case included; the first match wins. The entry with a null id
// (SortArrow) is skipped, so it can never be matched.
bool ChangeColor(QStringView id, const QColor &cor)
{
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        if (nomes[i].id && id == QStringView(nomes[i].id)) {
            valores()[i] = cor;
            return true;
        }
    }
    return false;
}

void RestauraEsquema()
{
    // Replaces the whole array, undoing every earlier ChangeColor at once.
    valores() = valoresPadrao();
}

} // namespace look

#include "core/look/CoresSistema.h"

#include <array>

namespace look {

namespace {

// The classic desktop's values of the colours, as $BBGGRR like the rest of
// the scheme; in the order of CorSistema.
constexpr std::array<quint32, 13> coresSistema = {
    0xFFFFFF, // clWindow
    0x000000, // clWindowText
    0xD8E9EC, // clBtnFace
    0x99A8AC, // clBtnShadow
    0xFFFFFF, // clBtnHighlight
    0x000000, // clBtnText
    0x99A8AC, // clGrayText
    0xFFFFFF, // clMenu
    0x000000, // clMenuText
    0xC56A31, // clHighlight
    0xFFFFFF, // clHighlightText
    0xE1FFFF, // clInfoBk
    0xC0DCC0, // clMoneyGreen
};

} // namespace

QColor Cor(CorSistema cor)
{
    return QColor(DeTColor(coresSistema[std::size_t(cor)]));
}

} // namespace look

#pragma once

#include <QColor>
#include <QRgb>

namespace look {

/// A colour as the product stores it: a number $BBGGRR (red in the low byte).
constexpr QRgb DeTColor(quint32 valor)
{
    return qRgb(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

/// The desktop colours the look draws with. Their values are pinned here
/// rather than read from the desktop theme, so the look is the same on every
/// machine.
enum class CorSistema {
    Janela,          ///< clWindow
    TextoJanela,     ///< clWindowText
    FaceBotao,       ///< clBtnFace
    SombraBotao,     ///< clBtnShadow
    RealceBotao,     ///< clBtnHighlight
    TextoBotao,      ///< clBtnText
    TextoCinza,      ///< clGrayText
    Menu,            ///< clMenu
    TextoMenu,       ///< clMenuText
    Selecao,         ///< clHighlight
    TextoSelecao,    ///< clHighlightText
    FundoDica,       ///< clInfoBk
    VerdeDinheiro,   ///< clMoneyGreen, the focus colour of this program
};

/// The pinned value of a desktop colour.
QColor Cor(CorSistema cor);

} // namespace look

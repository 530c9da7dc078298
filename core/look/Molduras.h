#pragma once

#include "core/look/CoresSistema.h"

#include <array>

namespace look {

/// The four colours of a double frame: outer top-left, inner top-left, outer
/// bottom-right, inner bottom-right.
using ConjuntoMoldura = std::array<QRgb, 4>;

/// Focused or default push button (blue).
inline constexpr ConjuntoMoldura clFocusFrame = {DeTColor(0xF6D4BC), DeTColor(0xF6D4BC), DeTColor(0xEE8269),
                                                 DeTColor(0xEBBB9D)};
/// Control under the mouse (orange).
inline constexpr ConjuntoMoldura clHotFrame = {DeTColor(0x95DDFE), DeTColor(0x89D8FD), DeTColor(0x0097E5),
                                               DeTColor(0x3BB7F9)};
/// Inactive tab.
inline constexpr ConjuntoMoldura clTabFrame = {DeTColor(0xFFFFFF), DeTColor(0xEAF5F5), DeTColor(0xC4D0D5),
                                               DeTColor(0xD6DFE2)};
/// Speed and tool button at rest.
inline constexpr ConjuntoMoldura clFaceFrame = {DeTColor(0xFFFFFF), DeTColor(0xEAF5F5), DeTColor(0xD6E1E4),
                                                DeTColor(0xE8F0F0)};
/// Check box at rest, progress bar.
inline constexpr ConjuntoMoldura clCheckFrame = {DeTColor(0xD6DFE2), DeTColor(0xEAF0F0), DeTColor(0xEAF5F5),
                                                 DeTColor(0xEAF5F5)};
/// Arrow button at rest, under the mouse, pressed and disabled.
inline constexpr ConjuntoMoldura clArrowFrame = {DeTColor(0xFCD8C9), DeTColor(0xFCD8C9), DeTColor(0xFBCDB2),
                                                 DeTColor(0xFBD1B6)};
inline constexpr ConjuntoMoldura clArrowFrameHot = {DeTColor(0xFEF0DD), DeTColor(0xFDEDDC), DeTColor(0xFCE2C2),
                                                    DeTColor(0xFEE8C4)};
inline constexpr ConjuntoMoldura clArrowFrameDown = {DeTColor(0xF0A47C), DeTColor(0xF4A683), DeTColor(0xEEB2A2),
                                                     DeTColor(0xEEA797)};
inline constexpr ConjuntoMoldura clArrowFrameDisable = {DeTColor(0xECF1F1), DeTColor(0xEAF0F0), DeTColor(0xE3EBEB),
                                                        DeTColor(0xE4ECEC)};

} // namespace look

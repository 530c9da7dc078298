#pragma once

#include <QColor>
#include <QStringView>

namespace look {

/// The named colours of the look, shared by every painter. Each but the sort
/// arrow can be changed at run time by its name (ChangeColor).
enum class CorEsquema {
    EditBorder, BtnFaceShadow, BtnFaceLight, BtnBorder, BtnGrayText, BtnFaceSilver,
    CheckBorder, CheckMark, CheckMarkGrayed, GroupBoxBorder, GroupBoxTitle,
    ProgressBorder, ProgressBackground, ProgressBar,
    ArrowBtnBorder, ArrowBtnBorderShadow, ArrowBtnBorderDisable, ArrowBtnFace, ArrowBtnFaceLight,
    ArrowBtnFaceShadow, ArrowBtnFaceDisable, Arrow, ArrowDisable,
    PageControlBorder, PageControlFace, PageControlTabBorder, StatusBarBorder,
    GridHeaderFace, GridHeaderBorder, GridHeaderSelected,
    SortArrow, ///< fixed: it has no name and cannot be changed
};

/// The colour's current value (program-wide).
QColor Cor(CorEsquema cor);

/// Sets the colour whose name ("clBtnBorder" ...) equals `id` exactly, case
/// included. Returns false, changing nothing, for any other text.
bool ChangeColor(QStringView id, const QColor &cor);

/// Puts every colour back to its default value.
void RestauraEsquema();

} // namespace look

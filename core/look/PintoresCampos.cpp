// Painters of the edit family: edit frames, combo boxes, up-downs, scroll
// bars, progress bars and group boxes.
#include "core/look/CoresSistema.h"
#include "core/look/EsquemaCores.h"
#include "core/look/Pintores.h"

#include <QPainter>
#include <QRegion>
#include <QStyleOptionComplex>
#include <QWidget>

namespace look {

void PintaBordaEdicao(const QStyleOption &opt, QPainter &p)
{
    // The brush is cleared so that drawRect only outlines.
    p.setBrush(Qt::NoBrush);
    p.setPen(Cor(CorEsquema::EditBorder));
    p.drawRect(opt.rect.adjusted(0, 0, -1, -1));
    // A second ring, one pixel in, repaints the edge left by the base style in the field's Base
    // colour.
    p.setPen(opt.palette.color(QPalette::Base));
    p.drawRect(opt.rect.adjusted(1, 1, -2, -2));
}

void PintaCombo(const QStyleOptionComplex &opt, QPainter &p, const QWidget *w, const QStyle &base)
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(&opt);
    // The standard combo is drawn first, and the frame and arrow are then painted over it. An
    // option that is not a combo's gets only the standard drawing.
    base.drawComplexControl(QStyle::CC_ComboBox, &opt, &p, w);
    if (!combo)
        return;
    if (combo->frame)
        PintaBordaEdicao(opt, p);
    const QRect seta = base.subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, w);
    // A non-editable combo counts as over its arrow anywhere, so hovering any part lights the
    // button. An editable one lights it only while the arrow sub-control is active.
    const bool sobreSeta = combo->activeSubControls.testFlag(QStyle::SC_ComboBoxArrow) || !combo->editable;
    BotaoSeta(p, seta, Ligado(opt, QStyle::State_Enabled), 1, Seta::Baixo,
              Ligado(opt, QStyle::State_Sunken) || Ligado(opt, QStyle::State_On),
              Ligado(opt, QStyle::State_MouseOver) && sobreSeta);
}

void PintaSpin(const QStyleOptionComplex &opt, QPainter &p, const QWidget *w, const QStyle &base)
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(&opt);
    base.drawComplexControl(QStyle::CC_SpinBox, &opt, &p, w);
    if (!spin)
        return;
    if (spin->frame)
        PintaBordaEdicao(opt, p);
    // With no buttons, the standard drawing and frame are all that is drawn.
    if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    struct Metade {
        QStyle::SubControl parte;
        Seta seta;
        QAbstractSpinBox::StepEnabledFlag passo;
    };
    // Each half reads its rect from the base style and is first filled with the window colour to
    // hide the standard button. It is disabled when either the control or that step is off, e.g.
    // the up half once the value reaches its maximum and StepUpEnabled is cleared.
    for (const Metade &m : {Metade{QStyle::SC_SpinBoxUp, Seta::Cima, QAbstractSpinBox::StepUpEnabled},
                            Metade{QStyle::SC_SpinBoxDown, Seta::Baixo, QAbstractSpinBox::StepDownEnabled}}) {
        const QRect r = base.subControlRect(QStyle::CC_SpinBox, spin, m.parte, w);
        const bool ativa = spin->activeSubControls.testFlag(m.parte);
        p.fillRect(r, Cor(CorSistema::Janela));
        // Pressed and hot apply only to the half under the mouse, so the other half stays at rest.
        BotaoSeta(p, r, Ligado(opt, QStyle::State_Enabled) && spin->stepEnabled.testFlag(m.passo), 0, m.seta,
                  ativa && Ligado(opt, QStyle::State_Sunken), ativa && Ligado(opt, QStyle::State_MouseOver));
    }
}

void PintaParteRolagem(QStyle::ControlElement elemento, const QStyleOption &opt, QPainter &p)
{
    const bool horizontal = Ligado(opt, QStyle::State_Horizontal);
    const bool habilitado = Ligado(opt, QStyle::State_Enabled);
    const bool pressionado = Ligado(opt, QStyle::State_Sunken);
    const bool quente = Ligado(opt, QStyle::State_MouseOver);
    switch (elemento) {
    case QStyle::CE_ScrollBarAddLine:
        // AddLine points right or down and SubLine points left or up, depending on
        // State_Horizontal.
        BotaoSeta(p, opt.rect, habilitado, 0, horizontal ? Seta::Direita : Seta::Baixo, pressionado, quente);
        break;
    case QStyle::CE_ScrollBarSubLine:
        BotaoSeta(p, opt.rect, habilitado, 0, horizontal ? Seta::Esquerda : Seta::Cima, pressionado, quente);
        break;
    case QStyle::CE_ScrollBarSlider: {
        using enum CorEsquema;
        // The thumb uses the arrow-button colours but has no disabled branch, and its frame only
        // tells hot from rest.
        const QColor face = pressionado ? Cor(ArrowBtnFaceShadow) : quente ? Cor(ArrowBtnFaceLight) : Cor(ArrowBtnFace);
        RetanguloArredondado(p, opt.rect, 2, Cor(ArrowBtnBorder), face);
        PontosCantos(p, opt.rect, Cor(ArrowBtnBorder), Cor(CorSistema::Janela));
        MolduraDupla(p, opt.rect.adjusted(1, 1, -1, -1), quente ? clArrowFrameHot : clArrowFrame);
        break;
    }
    default:
        // Every other scroll-bar part, such as the page areas, gets a flat fill.
        p.fillRect(opt.rect, Blend(Cor(CorEsquema::BtnFaceLight), Cor(CorSistema::Janela), 50));
        break;
    }
}

void PintaCalhaProgresso(const QStyleOption &opt, QPainter &p, const QWidget *w)
{
    using enum CorEsquema;
    const QRect r = opt.rect;
    const QColor pai = CorPai(opt, w);
    // The inside is filled first. The outline in the parent's colour then covers the corner
    // pixels, and the rounded border, frame and corner smoothing go on top.
    p.fillRect(r.adjusted(1, 1, -1, -1), Cor(ProgressBackground));
    p.setBrush(Qt::NoBrush);
    p.setPen(pai);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    RetanguloArredondado(p, r, 4, Cor(ProgressBorder));
    MolduraDupla(p, r.adjusted(1, 1, -1, -1), clCheckFrame);
    SuavizaCantos(p, r, Cor(ProgressBorder), pai);
}

void PintaConteudoProgresso(const QStyleOption &opt, QPainter &p, const QWidget *w, const QStyle &base)
{
    const auto *barra = qstyleoption_cast<const QStyleOptionProgressBar *>(&opt);
    if (!barra)
        return;
    // Paints on a copy whose Highlight colour is the scheme's progress colour, so the standard
    // contents drawing fills in that colour. Options of other types draw nothing.
    QStyleOptionProgressBar verde(*barra);
    verde.palette.setColor(QPalette::Highlight, Cor(CorEsquema::ProgressBar));
    base.drawControl(QStyle::CE_ProgressBarContents, &verde, &p, w);
}

void PintaGrupo(const QStyleOptionComplex &opt, QPainter &p, const QWidget *w, const QStyle &base)
{
    const auto *grupo = qstyleoption_cast<const QStyleOptionGroupBox *>(&opt);
    if (!grupo) {
        base.drawComplexControl(QStyle::CC_GroupBox, &opt, &p, w);
        return;
    }
    QStyleOptionGroupBox titulo(*grupo);
    // The frame is removed from the copy, so the base style draws only the title and its check
    // box.
    titulo.subControls &= ~QStyle::SubControls(QStyle::SC_GroupBoxFrame);
    // A screen that chose the box's font chose its colour as well.
    if (!(w && w->testAttribute(Qt::WA_SetFont))) {
        titulo.textColor = Cor(CorEsquema::GroupBoxTitle);
        titulo.palette.setColor(QPalette::WindowText, titulo.textColor);
    }
    base.drawComplexControl(QStyle::CC_GroupBox, &titulo, &p, w);
    if (!grupo->subControls.testFlag(QStyle::SC_GroupBoxFrame))
        return;
    // The frame is drawn only when the original option asks for it.
    const QRect quadro = base.subControlRect(QStyle::CC_GroupBox, grupo, QStyle::SC_GroupBoxFrame, w);
    QRegion area(quadro);
    for (const QStyle::SubControl parte : {QStyle::SC_GroupBoxLabel, QStyle::SC_GroupBoxCheckBox}) {
        if (grupo->subControls.testFlag(parte))
            area -= base.subControlRect(QStyle::CC_GroupBox, grupo, parte, w).adjusted(-2, 0, 2, 0);
    }
    // Saving and restoring keeps the clip from reaching later drawing.
    p.save();
    p.setClipRegion(area);
    RetanguloArredondado(p, quadro, 6, Cor(CorEsquema::GroupBoxBorder));
    p.restore();
}

} // namespace look

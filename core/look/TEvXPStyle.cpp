/*
 * Draws the program's look as a QProxyStyle over Qt's Windows style. Each draw override first asks
 * Pula whether the widget keeps the standard look. If not, it runs the matching dispatcher inside
 * protegido. A dispatcher that returns false or throws hands the element back to the base style.
 * Whether a window takes the look is a dynamic property stored from m_active when the window is
 * first polished, and setActive(true) rewrites it on every top-level window. polish also turns on
 * hover events for the control kinds whose painters show a hot state.
 */
#include "core/look/TEvXPStyle.h"

#include "core/forms/Tag.h"
#include "core/look/CoresSistema.h"
#include "core/look/EsquemaCores.h"
#include "core/look/Pintores.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabBar>

using namespace look;

namespace {

/// Runs a painter on a saved painter state. False when it declined or
/// failed: the caller then draws the standard look, and no error reaches the
/// user in the middle of a paint.
template <typename Pintor>
bool protegido(QPainter *p, Pintor &&pintor) noexcept
{
    // save and restore keep pen, brush and clipping set by a painter from leaking into the
    // fallback drawing or back to the caller.
    p->save();
    bool feito = false;
    try {
        feito = pintor();
    } catch (...) {
        feito = false;
    }
    p->restore();
    return feito;
}

// polish and unpolish share this list, so hover is removed from exactly the widgets it was added
// to.
bool temHover(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QScrollBar *>(w) || qobject_cast<const QGroupBox *>(w);
}

void pintaMenu(const QStyleOption &opt, QPainter &p, bool moldura)
{
    p.fillRect(opt.rect, Cor(CorSistema::Menu));
    if (moldura) {
        p.setPen(Cor(CorSistema::SombraBotao));
        // The outline is shrunk by one so that it lies on the rect's last row and column.
        p.drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
}

} // namespace

TEvXPStyle::TEvXPStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

namespace {

// Set on a window when it is first polished: whether the look was on then.
constexpr char comAparencia[] = "pravoltComAparencia";

} // namespace

void TEvXPStyle::setActive(bool valor)
{
    // Switching off only stores the flag: windows already marked true stay styled, and only
    // windows polished later get false.
    m_active = valor;
    if (!valor)
        return;
    // Switching on marks every top-level window and repaints it and all its descendants, since the
    // look appears only on the next paint.
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        janela->setProperty(comAparencia, true);
        janela->update();
        for (QWidget *filho : janela->findChildren<QWidget *>())
            filho->update();
    }
}

bool TEvXPStyle::Pula(const QWidget *w) const
{
    // The walk stops at the first window. A matching tag anywhere on the way skips, and a skip tag
    // of 0 never matches. The window itself skips only when its property is exactly false, so a
    // window never polished takes the look, and so does a null w.
    for (; w; w = w->parentWidget()) {
        if (m_skipTag != 0 && Tag(w) == m_skipTag)
            return true;
        if (w->isWindow())
            return w->property(comAparencia) == QVariant(false);
    }
    return false;
}

void TEvXPStyle::drawPrimitive(PrimitiveElement elemento, const QStyleOption *opt, QPainter *p,
                               const QWidget *w) const
{
    // Null opt or p goes straight to the base style without calling a painter.
    if (opt && p && !Pula(w) && protegido(p, [&] { return pintaPrimitivo(elemento, *opt, *p, w); }))
        return;
    QProxyStyle::drawPrimitive(elemento, opt, p, w);
}

void TEvXPStyle::drawControl(ControlElement elemento, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    if (opt && p && !Pula(w) && protegido(p, [&] { return pintaControle(elemento, *opt, *p, w); }))
        return;
    QProxyStyle::drawControl(elemento, opt, p, w);
}

void TEvXPStyle::drawComplexControl(ComplexControl controle, const QStyleOptionComplex *opt, QPainter *p,
                                    const QWidget *w) const
{
    if (opt && p && !Pula(w) && protegido(p, [&] { return pintaComplexo(controle, *opt, *p, w); }))
        return;
    QProxyStyle::drawComplexControl(controle, opt, p, w);
}

QSize TEvXPStyle::sizeFromContents(ContentsType tipo, const QStyleOption *opt, const QSize &tamanho,
                                   const QWidget *w) const
{
    // Menu items inside a QMenu whose window takes the look are measured by MedeItemMenu instead
    // of the base style.
    if (tipo == CT_MenuItem && opt && qobject_cast<const QMenu *>(w) && !Pula(w))
        return MedeItemMenu(*opt);
    return QProxyStyle::sizeFromContents(tipo, opt, tamanho, w);
}

int TEvXPStyle::pixelMetric(PixelMetric metrica, const QStyleOption *opt, const QWidget *w) const
{
    // Radio indicators get a 13-pixel square wherever the look applies.
    if ((metrica == PM_ExclusiveIndicatorWidth || metrica == PM_ExclusiveIndicatorHeight) && !Pula(w))
        return 13;
    return QProxyStyle::pixelMetric(metrica, opt, w);
}

QPalette TEvXPStyle::standardPalette() const
{
    // The table sets each role in every colour group. The loop after it overrides only the
    // Disabled text roles, so it must run second.
    QPalette cores = QProxyStyle::standardPalette();
    const struct {
        QPalette::ColorRole papel;
        CorSistema cor;
    } papeis[] = {
        {QPalette::Window, CorSistema::FaceBotao},      {QPalette::WindowText, CorSistema::TextoJanela},
        {QPalette::Base, CorSistema::Janela},           {QPalette::AlternateBase, CorSistema::FaceBotao},
        {QPalette::Text, CorSistema::TextoJanela},      {QPalette::Button, CorSistema::FaceBotao},
        {QPalette::ButtonText, CorSistema::TextoBotao}, {QPalette::Light, CorSistema::RealceBotao},
        {QPalette::Mid, CorSistema::SombraBotao},       {QPalette::Dark, CorSistema::SombraBotao},
        {QPalette::Highlight, CorSistema::Selecao},     {QPalette::HighlightedText, CorSistema::TextoSelecao},
        {QPalette::ToolTipBase, CorSistema::FundoDica}, {QPalette::ToolTipText, CorSistema::TextoJanela},
    };
    for (const auto &[papel, cor] : papeis)
        cores.setColor(papel, Cor(cor));
    for (const QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        cores.setColor(QPalette::Disabled, papel, Cor(CorSistema::TextoCinza));
    return cores;
}

void TEvXPStyle::polish(QWidget *w)
{
    QProxyStyle::polish(w);
    // The property is set only when absent, so a window keeps the state of its first polish until
    // setActive(true) rewrites it.
    if (w->isWindow() && !w->property(comAparencia).isValid())
        w->setProperty(comAparencia, m_active);
    // Hot controls need to hear the mouse come and go.
    if (temHover(w))
        w->setAttribute(Qt::WA_Hover, true);
}

void TEvXPStyle::unpolish(QWidget *w)
{
    // Hover is removed before the base unpolish, mirroring polish, which adds it after the base
    // polish.
    if (temHover(w))
        w->setAttribute(Qt::WA_Hover, false);
    QProxyStyle::unpolish(w);
}

bool TEvXPStyle::pintaPrimitivo(PrimitiveElement elemento, const QStyleOption &opt, QPainter &p,
                                const QWidget *w) const
{
    switch (elemento) {
    case PE_PanelButtonCommand:
        PintaBotao(opt, p, w);
        return true;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        PintaCaixaMarcacao(opt, p);
        return true;
    case PE_IndicatorRadioButton:
        PintaBotaoRadio(opt, p);
        return true;
    case PE_PanelButtonTool:
        PintaBotaoFerramenta(opt, p, w);
        return true;
    case PE_FrameLineEdit:
        PintaBordaEdicao(opt, p);
        return true;
    case PE_Frame:
        // Plain frames become edit borders only on scroll areas; any other frame keeps the base
        // look.
        if (!qobject_cast<const QAbstractScrollArea *>(w))
            return false;
        PintaBordaEdicao(opt, p);
        return true;
    case PE_FrameTabWidget:
        PintaMolduraPaginas(opt, p);
        return true;
    case PE_PanelStatusBar:
        PintaBarraStatus(opt, p);
        return true;
    case PE_FrameStatusBarItem:
        PintaItemStatus(opt, p);
        return true;
    case PE_IndicatorHeaderArrow:
        PintaSetaOrdem(opt, p);
        return true;
    case PE_PanelMenuBar:
        pintaMenu(opt, p, false);
        return true;
    case PE_PanelMenu:
    case PE_FrameMenu:
        pintaMenu(opt, p, true);
        return true;
    default:
        return false;
    }
}

bool TEvXPStyle::pintaControle(ControlElement elemento, const QStyleOption &opt, QPainter &p, const QWidget *w) const
{
    switch (elemento) {
    case CE_PushButton: {
        const auto *botao = qstyleoption_cast<const QStyleOptionButton *>(&opt);
        // Flat buttons, and options that are not button options, fall back to the base style.
        if (!botao || botao->features.testFlag(QStyleOptionButton::Flat))
            return false;
        PintaBotao(opt, p, w);
        // The label is drawn by the base style on a copy of the option, so the caller's palette
        // stays as it was. The copy takes its disabled text colour from the scheme.
        QStyleOptionButton rotulo(*botao);
        rotulo.palette.setColor(QPalette::Disabled, QPalette::ButtonText, Cor(CorEsquema::BtnGrayText));
        baseStyle()->drawControl(CE_PushButtonLabel, &rotulo, &p, w);
        return true;
    }
    case CE_ProgressBarGroove:
        PintaCalhaProgresso(opt, p, w);
        return true;
    case CE_ProgressBarContents:
        PintaConteudoProgresso(opt, p, w, *baseStyle());
        return true;
    case CE_TabBarTabShape:
        // PintaAba's own answer decides whether the tab falls back.
        return PintaAba(opt, p, w);
    case CE_HeaderSection:
        PintaSecaoCabecalho(opt, p, w);
        return true;
    case CE_HeaderEmptyArea:
        PintaCabecalhoVazio(opt, p);
        return true;
    case CE_MenuItem:
        PintaItemMenu(opt, p, w, *baseStyle());
        return true;
    case CE_MenuBarItem:
        PintaItemBarraMenu(opt, p, w, *baseStyle());
        return true;
    case CE_MenuBarEmptyArea:
    case CE_MenuEmptyArea:
        pintaMenu(opt, p, false);
        return true;
    case CE_SizeGrip:
        PintaAlcaTamanho(opt, p);
        return true;
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine:
    case CE_ScrollBarSlider:
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage:
        // All five scroll-bar parts share one painter, which is told which part it draws.
        PintaParteRolagem(elemento, opt, p);
        return true;
    default:
        return false;
    }
}

bool TEvXPStyle::pintaComplexo(ComplexControl controle, const QStyleOptionComplex &opt, QPainter &p,
                               const QWidget *w) const
{
    switch (controle) {
    case CC_ComboBox:
        PintaCombo(opt, p, w, *baseStyle());
        return true;
    case CC_SpinBox:
        PintaSpin(opt, p, w, *baseStyle());
        return true;
    case CC_GroupBox:
        PintaGrupo(opt, p, w, *baseStyle());
        return true;
    case CC_ToolButton: {
        // Only the button that drops a menu from its arrow; the others are
        // the standard drawing over the face painter.
        const auto *botao = qstyleoption_cast<const QStyleOptionToolButton *>(&opt);
        if (!botao || !botao->features.testFlag(QStyleOptionToolButton::MenuButtonPopup))
            return false;
        PintaBotaoFerramenta(opt, p, w);
        QStyleOptionToolButton rotulo(*botao);
        // The label is drawn by the base style into the rectangle that PintaSetaMenuFerramenta
        // leaves after painting the menu arrow.
        rotulo.rect = PintaSetaMenuFerramenta(*botao, p);
        baseStyle()->drawControl(CE_ToolButtonLabel, &rotulo, &p, w);
        return true;
    }
    default:
        return false;
    }
}

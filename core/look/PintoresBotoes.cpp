// Painters of the button family: push buttons, check and radio boxes, tool
// buttons and the arrow buttons of the compound controls.
#include "core/look/CoresSistema.h"
#include "core/look/EsquemaCores.h"
#include "core/look/Pintores.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace look {

namespace {

/// The default button shows the focus frame only while no other push
/// button has the focus.
bool realcaPadrao(const QStyleOption &opt)
{
    // A null cast, meaning an option that is not a push button's, yields false.
    const auto *botao = qstyleoption_cast<const QStyleOptionButton *>(&opt);
    return botao && botao->features.testFlag(QStyleOptionButton::DefaultButton)
           && !qobject_cast<QPushButton *>(QApplication::focusWidget());
}

// The states are checked in order of precedence: disabled, then pressed, then hot, then at rest.
const ConjuntoMoldura &molduraSeta(bool habilitado, bool pressionado, bool quente)
{
    if (!habilitado)
        return clArrowFrameDisable;
    if (pressionado)
        return clArrowFrameDown;
    return quente ? clArrowFrameHot : clArrowFrame;
}

} // namespace

// The parent's Window colour is used when there is a parent; with no widget or no parent, the
// option's own palette is used.
QColor CorPai(const QStyleOption &opt, const QWidget *w)
{
    if (w && w->parentWidget())
        return w->parentWidget()->palette().color(QPalette::Window);
    return opt.palette.color(QPalette::Window);
}

void BotaoSeta(QPainter &p, const QRect &r, bool habilitado, int tamanho, Seta seta, bool pressionado, bool quente)
{
    using enum CorEsquema;
    // Starts from the disabled colours; the enabled branch replaces both. The face picks pressed,
    // then hot, then normal, while the border only tells pressed from not pressed.
    QColor face = Cor(ArrowBtnFaceDisable);
    QColor borda = Cor(ArrowBtnBorderDisable);
    if (habilitado) {
        face = pressionado ? Cor(ArrowBtnFaceShadow) : quente ? Cor(ArrowBtnFaceLight) : Cor(ArrowBtnFace);
        borda = pressionado ? Cor(ArrowBtnBorderShadow) : Cor(ArrowBtnBorder);
    }
    // The steps are layered: body with radius-2 corners, corner dots against the window colour,
    // the double frame one pixel inside, and the chevron last so it sits on top of everything.
    RetanguloArredondado(p, r, 2, borda, face);
    PontosCantos(p, r, borda, Cor(CorSistema::Janela));
    MolduraDupla(p, r.adjusted(1, 1, -1, -1), molduraSeta(habilitado, pressionado, quente));
    Chevron(p, r, seta, tamanho, Cor(habilitado ? Arrow : ArrowDisable));
}

void PintaFaceBotao(QPainter &p, const QRect &r, const FaceBotao &f, const QColor &fundo)
{
    using enum CorEsquema;
    QColor face = fundo;
    // A flat disabled button keeps the background as its face. Otherwise the face is chosen as
    // pressed, then down, then light for a hot or raised button. A flat button at rest also keeps
    // the background.
    if (!(f.plano && !f.habilitado)) {
        if (f.pressionado)
            face = Blend(Cor(BtnFaceShadow), Cor(BtnFaceLight), 50);
        else if (f.baixado)
            face = Cor(BtnFaceShadow);
        else if (f.quente || !f.plano)
            face = Cor(BtnFaceLight);
    }
    QColor borda = fundo;
    // Raised buttons and hot enabled ones get the normal border; a flat enabled button that is
    // down gets the grey one; otherwise the border matches the background.
    if (!f.plano || (f.habilitado && f.quente))
        borda = Cor(BtnBorder);
    else if (f.habilitado && f.baixado)
        borda = Cor(BtnGrayText);
    // When the face equals the background, no body is drawn. For example, a flat, enabled button
    // that is not hot, pressed or down reaches none of the drawing branches below, so nothing is
    // painted at all.
    if (face != fundo)
        RetanguloArredondado(p, r, 4, borda, face);
    if (f.habilitado && !f.pressionado && !f.baixado) {
        // Hot raised buttons get the hot frame. `quente == plano` covers both the hot flat button
        // and the raised button at rest, which share the face frame.
        if (f.quente && !f.plano)
            MolduraDupla(p, r.adjusted(1, 1, -1, -1), clHotFrame);
        else if (f.quente == f.plano)
            MolduraDupla(p, r.adjusted(1, 1, -1, -1), clFaceFrame);
    }
    if (!f.plano || (f.quente && f.habilitado))
        SuavizaCantos(p, r, Cor(BtnBorder), fundo);
    else if (f.baixado && f.habilitado)
        SuavizaCantos(p, r, Cor(BtnGrayText), fundo);
}

void PintaBotao(const QStyleOption &opt, QPainter &p, const QWidget *w)
{
    using enum CorEsquema;
    const QRect r = opt.rect;
    const QColor pai = CorPai(opt, w);
    const bool pressionado = Ligado(opt, QStyle::State_Sunken);
    const bool quente = Ligado(opt, QStyle::State_MouseOver) && Ligado(opt, QStyle::State_Enabled);
    const bool focado = Ligado(opt, QStyle::State_HasFocus);
    // The outline in the parent's colour first covers the pixels that the rounded corners leave
    // outside the button.
    p.setPen(pai);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect dentro = r.adjusted(1, 1, -1, -1);
    // The gradient starts halfway down while hot and unpressed, otherwise a quarter down. For
    // example, with top 0 and height 23 it starts at 11 (height 11) or at 5 (height 17), running
    // to the bottom row.
    const int topo = r.top() + (quente && !pressionado ? r.height() / 2 : r.height() / 4);
    const QRect gradiente(r.left() + 1, topo, r.width() - 2, r.bottom() - topo);
    if (pressionado) {
        p.fillRect(dentro, Cor(BtnFaceSilver));
        Gradiente(p, gradiente, Direcao::Vertical, Cor(BtnFaceSilver), Qt::white);
    } else {
        p.fillRect(dentro, Qt::white);
        Gradiente(p, gradiente, Direcao::Vertical, Cor(BtnFaceLight), Cor(BtnFaceSilver));
    }
    // The border is drawn after the fills so they cannot cover it.
    RetanguloArredondado(p, r, 4, Cor(BtnBorder));
    // A pressed button gets no frame. Hot wins over focus, and the focus frame also marks the
    // default button while no push button has the focus.
    if (!pressionado && quente)
        MolduraDupla(p, dentro, clHotFrame);
    else if (!pressionado && (focado || realcaPadrao(opt)))
        MolduraDupla(p, dentro, clFocusFrame);
    SuavizaCantos(p, r, Cor(BtnBorder), pai);
    if (focado) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void PintaCaixaMarcacao(const QStyleOption &opt, QPainter &p)
{
    using enum CorEsquema;
    const bool habilitado = Ligado(opt, QStyle::State_Enabled);
    const bool pressionado = Ligado(opt, QStyle::State_Sunken);
    const bool quente = Ligado(opt, QStyle::State_MouseOver);
    // A fixed 13×13 box at the left, centred vertically. For example, a rect 17 high places it 2
    // rows down.
    const QRect caixa(opt.rect.left(), opt.rect.top() + (opt.rect.height() - 13) / 2, 13, 13);
    const QColor face = !habilitado ? Cor(CorSistema::Janela) : pressionado ? Cor(BtnFaceShadow) : Cor(BtnFaceLight);
    p.setPen(habilitado ? Cor(CheckBorder) : Cor(CorSistema::SombraBotao));
    p.setBrush(face);
    p.drawRect(caixa.adjusted(0, 0, -1, -1));
    p.setBrush(Qt::NoBrush);
    const QRect dentro = caixa.adjusted(1, 1, -1, -1);
    // A pressed enabled box that is not hot gets no frame, and neither does a disabled one.
    if (habilitado && quente)
        MolduraDupla(p, dentro, clHotFrame);
    else if (habilitado && !pressionado)
        MolduraDupla(p, dentro, clCheckFrame);
    // The partial state is tested before State_On, so it wins if both are set. It fills a square 2
    // pixels inside the inner area.
    if (Ligado(opt, QStyle::State_NoChange))
        p.fillRect(dentro.adjusted(2, 2, -2, -2), quente ? Cor(CheckMark) : Cor(CheckMarkGrayed));
    else if (Ligado(opt, QStyle::State_On))
        MarcaVerificacao(p, dentro.adjusted(1, 1, -1, -1),
                         habilitado ? QColor(DeTColor(0x21A121)) : Cor(CorSistema::SombraBotao));
}

void PintaBotaoRadio(const QStyleOption &opt, QPainter &p)
{
    using enum CorEsquema;
    const bool habilitado = Ligado(opt, QStyle::State_Enabled);
    // The circle's diameter is the smaller side of the rect. Insetting by half a pixel puts the
    // 1-pixel antialiased pen on pixel centres.
    const int lado = std::min(opt.rect.width(), opt.rect.height());
    const QRectF circulo = QRectF(opt.rect.left(), opt.rect.top() + (opt.rect.height() - lado) / 2, lado, lado)
                               .adjusted(0.5, 0.5, -0.5, -0.5);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(habilitado ? Cor(CheckBorder) : Cor(CorSistema::SombraBotao));
    p.setBrush(!habilitado                           ? Cor(CorSistema::Janela)
               : Ligado(opt, QStyle::State_Sunken) ? Cor(BtnFaceShadow)
                                                   : Cor(BtnFaceLight));
    p.drawEllipse(circulo);
    p.setBrush(Qt::NoBrush);
    if (habilitado && Ligado(opt, QStyle::State_MouseOver)) {
        // The hover ring uses the inner bottom-right colour of the hot frame set.
        p.setPen(QPen(QColor(clHotFrame[3]), 1.5));
        p.drawEllipse(circulo.adjusted(1.25, 1.25, -1.25, -1.25));
    }
    if (Ligado(opt, QStyle::State_On)) {
        p.setPen(Qt::NoPen);
        p.setBrush(habilitado ? QColor(DeTColor(0x21A121)) : Cor(CorSistema::SombraBotao));
        // The dot's radius is a fifth of the side, e.g. 2.6 for a side of 13.
        p.drawEllipse(circulo.center(), lado / 5.0, lado / 5.0);
    }
    // Turns antialiasing off, not back to whatever it was before, so callers painting with the
    // same painter get aliased drawing afterwards.
    p.setRenderHint(QPainter::Antialiasing, false);
}

void PintaBotaoFerramenta(const QStyleOption &opt, QPainter &p, const QWidget *w)
{
    FaceBotao face;
    face.quente = Ligado(opt, QStyle::State_MouseOver);
    face.pressionado = Ligado(opt, QStyle::State_Sunken);
    face.baixado = Ligado(opt, QStyle::State_On);
    face.habilitado = Ligado(opt, QStyle::State_Enabled);
    // State_AutoRaise marks the flat tool button, and the face is drawn against the parent's
    // colour.
    face.plano = Ligado(opt, QStyle::State_AutoRaise);
    PintaFaceBotao(p, opt.rect, face, CorPai(opt, w));
}

QRect PintaSetaMenuFerramenta(const QStyleOptionToolButton &opt, QPainter &p)
{
    const QRect &r = opt.rect;
    // For example, a button at x 0 that is 40 wide has right() 39, so this is 40. The groove then
    // covers x 26–27, the chevron the 8 columns from 28, and the returned area ends at x 24.
    const int direita = r.right() + 1; // the first column past the button
    const bool quente = Ligado(opt, QStyle::State_MouseOver) && Ligado(opt, QStyle::State_Enabled);
    // The groove is drawn only while the mouse is over an enabled button; the chevron is always
    // drawn.
    if (quente)
        Frame3D(p, QRect(direita - 14, r.top() + 3, 2, r.height() - 5), Cor(CorEsquema::BtnGrayText),
                Cor(CorSistema::Janela));
    Chevron(p, QRect(direita - 12, r.top() + 3, 8, r.height() - 6), Seta::Baixo, 0, Cor(CorEsquema::Arrow));
    return QRect(r.topLeft(), QPoint(direita - 16, r.bottom()));
}

} // namespace look

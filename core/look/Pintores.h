#pragma once

#include "core/look/Primitivas.h"

#include <QStyle>
#include <QStyleOption>

class QPainter;
class QStyleOptionComplex;
class QWidget;

// The painters of the look, one per kind of control. Each draws one style
// element with the scheme colours and primitives; the style picks them and
// falls back to the standard drawing when one fails. `base` is the standard
// style, for the parts (texts, icons, check marks of group boxes) it still
// draws.
namespace look {

/// Whether the option's state holds `flag`.
inline bool Ligado(const QStyleOption &opt, QStyle::StateFlag flag)
{
    return opt.state.testFlag(flag);
}

/// The colour of the control's parent, on which its corners are smoothed.
QColor CorPai(const QStyleOption &opt, const QWidget *w);

/// The arrow button of combo boxes, up-downs and scroll bars.
void BotaoSeta(QPainter &p, const QRect &r, bool habilitado, int tamanho, Seta seta, bool pressionado, bool quente);

/// The face of speed and tool buttons (without glyph and caption).
struct FaceBotao {
    bool quente = false;
    bool pressionado = false;
    bool baixado = false;
    bool habilitado = true;
    bool plano = false;
};
void PintaFaceBotao(QPainter &p, const QRect &r, const FaceBotao &face, const QColor &fundo);

void PintaBotao(const QStyleOption &opt, QPainter &p, const QWidget *w);
void PintaCaixaMarcacao(const QStyleOption &opt, QPainter &p);
void PintaBotaoRadio(const QStyleOption &opt, QPainter &p);
void PintaBotaoFerramenta(const QStyleOption &opt, QPainter &p, const QWidget *w);
/// The drop arrow of a tool button that drops a menu: a down chevron at its
/// right, with a dividing groove while the mouse is over it. Returns the
/// area left for the glyph and caption.
QRect PintaSetaMenuFerramenta(const QStyleOptionToolButton &opt, QPainter &p);

void PintaBordaEdicao(const QStyleOption &opt, QPainter &p);
void PintaCombo(const QStyleOptionComplex &opt, QPainter &p, const QWidget *w, const QStyle &base);
void PintaSpin(const QStyleOptionComplex &opt, QPainter &p, const QWidget *w, const QStyle &base);
void PintaParteRolagem(QStyle::ControlElement elemento, const QStyleOption &opt, QPainter &p);
void PintaCalhaProgresso(const QStyleOption &opt, QPainter &p, const QWidget *w);
void PintaConteudoProgresso(const QStyleOption &opt, QPainter &p, const QWidget *w, const QStyle &base);
void PintaGrupo(const QStyleOptionComplex &opt, QPainter &p, const QWidget *w, const QStyle &base);

void PintaSecaoCabecalho(const QStyleOption &opt, QPainter &p, const QWidget *w);
void PintaCabecalhoVazio(const QStyleOption &opt, QPainter &p);
void PintaSetaOrdem(const QStyleOption &opt, QPainter &p);
bool PintaAba(const QStyleOption &opt, QPainter &p, const QWidget *w);
void PintaMolduraPaginas(const QStyleOption &opt, QPainter &p);
void PintaBarraStatus(const QStyleOption &opt, QPainter &p);
void PintaItemStatus(const QStyleOption &opt, QPainter &p);
void PintaAlcaTamanho(const QStyleOption &opt, QPainter &p);

void PintaItemMenu(const QStyleOption &opt, QPainter &p, const QWidget *w, const QStyle &base);
void PintaItemBarraMenu(const QStyleOption &opt, QPainter &p, const QWidget *w, const QStyle &base);
/// The size of a drop-down menu item: its caption's and shortcut's measure,
/// 74 wider (an image column of 24 and room to breathe) and 5 higher.
QSize MedeItemMenu(const QStyleOption &opt);

} // namespace look

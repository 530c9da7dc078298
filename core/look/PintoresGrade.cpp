// Painters of grids' headers, tab pages and status bars.
#include "core/look/CoresSistema.h"
#include "core/look/EsquemaCores.h"
#include "core/look/Pintores.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyleOptionTab>
#include <QTableView>
#include <QTransform>

namespace look {

namespace {

// Defaults: a right separating line, no left line, neither selected nor hot.
struct Secao {
    bool selecionada = false;
    bool quente = false;
    bool linhaDireita = true;
    bool linhaEsquerda = false;
};

/// A column title's face: a soft gradient, a three-row stripe at the bottom
/// (orange under the current column), and the separating lines.
void pintaSecao(QPainter &p, const QRect &r, const Secao &s)
{
    using enum CorEsquema;
    const QColor face = Cor(GridHeaderFace);
    const QColor borda = Cor(GridHeaderBorder);
    // The hot face mixes face and border; the gradient covers all but the two bottom rows.
    const QColor base = s.quente ? Blend(face, borda, 50) : face;
    Gradiente(p, QRect(r.left(), r.top(), r.width(), r.height() - 2), Direcao::Vertical,
              Blend(base, Cor(CorSistema::Janela), 40), base);
    const QColor linha = s.selecionada ? Cor(GridHeaderSelected) : borda;
    // The stripe's three rows run from bottom()-2 to bottom(), blended toward the line colour at
    // weights 33, 66 and 99.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRect(r.left(), r.bottom() - 2 + i, r.width(), 1), Blend(face, linha, 33 * (i + 1)));
    // Both separating lines run from 2 below the top to just above the stripe.
    const int ate = r.bottom() - 3;
    if (s.linhaEsquerda) {
        p.setPen(Blend(borda, Cor(CorSistema::Janela), 90));
        p.drawLine(r.left(), r.top() + 2, r.left(), ate);
    }
    if (s.linhaDireita) {
        p.setPen(borda);
        p.drawLine(r.right(), r.top() + 2, r.right(), ate);
    }
}

/// The row indicator of a grid: a diagonal shade, brighter and with a
/// chevron on the current row.
void pintaIndicador(QPainter &p, const QStyleOptionHeader &h, const QWidget *w)
{
    using enum CorEsquema;
    // The header's parent is taken as the grid; with no widget, or a parent that is not a
    // QTableView, no row counts as current.
    const auto *grade = w ? qobject_cast<const QTableView *>(w->parentWidget()) : nullptr;
    const bool atual = grade && grade->currentIndex().isValid() && grade->currentIndex().row() == h.section;
    const QColor meio = Blend(Cor(GridHeaderFace), Cor(CorSistema::Janela), 50);
    if (atual)
        Gradiente(p, h.rect, Direcao::Diagonal, Cor(CorSistema::Janela), meio);
    else
        Gradiente(p, h.rect, Direcao::Diagonal, meio, Cor(GridHeaderFace));
    Frame3D(p, h.rect, Cor(GridHeaderFace), Cor(GridHeaderBorder));
    if (atual)
        Chevron(p, h.rect.translated(-1, 0), Seta::Direita, 1, Cor(Arrow));
}

} // namespace

void PintaSecaoCabecalho(const QStyleOption &opt, QPainter &p, const QWidget *w)
{
    const auto *h = qstyleoption_cast<const QStyleOptionHeader *>(&opt);
    // Vertical headers are row indicators and get the diagonal shade instead of a column face.
    if (h && h->orientation == Qt::Vertical) {
        pintaIndicador(p, *h, w);
        return;
    }
    Secao s;
    s.selecionada = Ligado(opt, QStyle::State_On);
    // State_Sunken (the pressed section) drives the darker "quente" face here, not the mouse
    // hover.
    s.quente = Ligado(opt, QStyle::State_Sunken);
    // Every section but the first or only one gets a left line. When the option is not a header's,
    // h is null and there is no left line.
    s.linhaEsquerda = h && h->position != QStyleOptionHeader::Beginning
                      && h->position != QStyleOptionHeader::OnlyOneSection;
    pintaSecao(p, opt.rect, s);
}

void PintaCabecalhoVazio(const QStyleOption &opt, QPainter &p)
{
    // Strips 2 or fewer pixels wide are left blank.
    if (opt.rect.width() <= 2)
        return;
    Secao s;
    // The empty area right of the last column takes only a left line.
    s.linhaDireita = false;
    s.linhaEsquerda = true;
    pintaSecao(p, opt.rect, s);
}

void PintaSetaOrdem(const QStyleOption &opt, QPainter &p)
{
    const auto *h = qstyleoption_cast<const QStyleOptionHeader *>(&opt);
    if (!h || h->sortIndicator == QStyleOptionHeader::None)
        return;
    // Ascending is drawn apex down, as the product's grids show it.
    const bool ascendente = h->sortIndicator == QStyleOptionHeader::SortDown;
    const QPoint c = opt.rect.center();
    const QPolygon triangulo = ascendente
                                   ? QPolygon({QPoint(c.x() - 4, c.y() - 2), QPoint(c.x() + 4, c.y() - 2), QPoint(c.x(), c.y() + 2)})
                                   : QPolygon({QPoint(c.x() - 4, c.y() + 2), QPoint(c.x() + 4, c.y() + 2), QPoint(c.x(), c.y() - 2)});
    // The sort arrow's colour has no name, so it always stays at its default.
    p.setPen(Cor(CorEsquema::SortArrow));
    p.setBrush(Cor(CorEsquema::SortArrow));
    p.drawPolygon(triangulo);
    p.setBrush(Qt::NoBrush);
}

namespace {

/// A tab as it looks with the tabs above the pages, on a transparent canvas
/// of the tab's `tamanho` widened by 2 on both sides (an active tab overlaps
/// its neighbours by that much).
QImage abaNorte(QSize tamanho, bool ativa, bool quente, const QColor &pai)
{
    using enum CorEsquema;
    // The canvas is 4 wider than the tab and starts transparent, so the overlap columns show
    // whatever lies underneath.
    QImage tela(tamanho.width() + 4, tamanho.height(), QImage::Format_ARGB32_Premultiplied);
    tela.fill(Qt::transparent);
    // r starts 2 in and is one pixel narrower than the tab. An active tab widens by 2 each side,
    // filling the canvas; an inactive one drops 2 rows.
    QRect r(2, 0, tamanho.width() - 1, tamanho.height());
    if (ativa)
        r.adjust(-2, 0, 2, 0);
    else
        r.setTop(r.top() + 2);
    const int largura = r.width() + 1;
    // The tab is built 4 rows taller than it is shown, so its lower rounded corners fall in rows
    // that are never copied and the tab stays open toward the page. For example, an inactive 80×24
    // tab has r at (2,2) of size 79×22, is built 80×26, and has 22 rows copied to y 2.
    const int altura = r.height() + 4;
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(pai);
    QPainter q(&imagem);
    const QRect caixa(0, 0, largura - 1, altura - 1);
    RetanguloArredondado(q, caixa, 4, Cor(PageControlTabBorder), ativa ? Cor(PageControlFace) : Cor(BtnFaceLight));
    // Only inactive tabs get the inner double frame.
    if (!ativa)
        MolduraDupla(q, QRect(1, 1, largura - 3, altura - 4), clTabFrame);
    // Active or hot tabs get a three-row stripe at the top in fixed colours. Their corners are
    // smoothed against the page face, while other tabs are smoothed against the parent.
    if (ativa || quente) {
        const QRect faixa(1, 0, largura - 3, 3);
        q.fillRect(faixa, QColor(DeTColor(0x3BB7F9)));
        Frame3D(q, faixa, QColor(DeTColor(0x0097E5)), QColor(DeTColor(0x89D8FD)));
        SuavizaCantos(q, caixa, QColor(DeTColor(0x0097E5)), Cor(PageControlFace));
    } else {
        SuavizaCantos(q, caixa, Cor(PageControlTabBorder), pai);
    }
    q.end();
    // Copies 3 fewer rows than built for an active tab and 4 fewer for an inactive one, which has
    // already been moved down 2.
    QPainter(&tela).drawImage(r.topLeft(), imagem, QRect(0, 0, largura, altura - 3 - (ativa ? 0 : 1)));
    return tela;
}

} // namespace

bool PintaAba(const QStyleOption &opt, QPainter &p, const QWidget *w)
{
    const auto *aba = qstyleoption_cast<const QStyleOptionTab *>(&opt);
    // Returning false lets the caller fall back to the standard tab.
    if (!aba)
        return false;
    // Tabs on the other sides are the same tab turned so that its coloured
    // stripe lies on the outer edge.
    QTransform giro;
    bool deLado = false;
    switch (aba->shape) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth: break;
    case QTabBar::RoundedSouth:
    // South tabs are mirrored vertically; west and east tabs are built at the transposed size and
    // turned by −90° or 90°.
    case QTabBar::TriangularSouth: giro.scale(1, -1); break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        giro.rotate(-90);
        deLado = true;
        break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        giro.rotate(90);
        deLado = true;
        break;
    }
    // The colour behind the tabs is taken from the widget's grandparent when there is one.
    const QColor pai = w && w->parentWidget() ? CorPai(opt, w->parentWidget()) : CorPai(opt, w);
    const QImage tela = abaNorte(deLado ? opt.rect.size().transposed() : opt.rect.size(),
                                 Ligado(opt, QStyle::State_Selected), Ligado(opt, QStyle::State_MouseOver), pai)
                            .transformed(giro);
    // The drawing moves back by the 2-pixel margin: left for horizontal tabs, up for side tabs,
    // whose widened axis becomes vertical after turning.
    p.drawImage(opt.rect.topLeft() - (deLado ? QPoint(0, 2) : QPoint(2, 0)), tela);
    return true;
}

void PintaMolduraPaginas(const QStyleOption &opt, QPainter &p)
{
    p.setPen(Cor(CorEsquema::PageControlBorder));
    p.setBrush(Cor(CorEsquema::PageControlFace));
    p.drawRect(opt.rect.adjusted(0, 0, -1, -1));
    p.setBrush(Qt::NoBrush);
}

void PintaBarraStatus(const QStyleOption &opt, QPainter &p)
{
    const QRect r = opt.rect;
    const QColor barra = opt.palette.color(QPalette::Window);
    p.fillRect(r, barra);
    const QColor borda = Cor(CorEsquema::StatusBarBorder);
    // Three lines fading into the bar at the top, two at the bottom.
    for (int i = 0; i < 3; ++i) {
        // Row i is blended toward the bar at weight 38·i. The top gets rows 0–2; the bottom gets
        // only i 1 and 2, at bottom() and bottom()−1. For example, a bar from y 0 to 19 gets rows
        // 0, 1, 2, 19 and 18.
        const QColor cor = Blend(borda, barra, 38 * i);
        p.fillRect(QRect(r.left(), r.top() + i, r.width(), 1), cor);
        if (i > 0)
            p.fillRect(QRect(r.left(), r.bottom() + 1 - i, r.width(), 1), cor);
    }
}

void PintaItemStatus(const QStyleOption &opt, QPainter &p)
{
    const QColor barra = opt.palette.color(QPalette::Window);
    // The 2-pixel groove sits just past the item's right edge, one row in from top and bottom.
    const QRect separador(opt.rect.right() + 1, opt.rect.top() + 1, 2, opt.rect.height() - 2);
    Frame3D(p, separador, Blend(Cor(CorEsquema::StatusBarBorder), barra, 50), Cor(CorSistema::Janela));
}

void PintaAlcaTamanho(const QStyleOption &opt, QPainter &p)
{
    const QColor escuro = Blend(Cor(CorEsquema::StatusBarBorder), opt.palette.color(QPalette::Window), 50);
    const int direita = opt.rect.right() + 1;
    const int baixo = opt.rect.bottom() + 1;
    // Six dots form a triangle in the corner: 3 on the bottom row (n 3, y baixo−3), 2 above
    // (baixo−7) and 1 at the top (baixo−11), with x stepping 4 left from direita−3. Each dot is a
    // light 2×2 square covered by a dark one offset 1 up and left.
    for (int n = 3; n >= 1; --n) {
        for (int k = 1; k <= n; ++k) {
            const QPoint ponto(direita - 4 * k + 1, baixo + 4 * n - 15);
            p.fillRect(QRect(ponto, QSize(2, 2)), Cor(CorSistema::Janela));
            p.fillRect(QRect(ponto - QPoint(1, 1), QSize(2, 2)), escuro);
        }
    }
}

} // namespace look

// Painters of menus: a white bar, a shaded image column, boxed highlight
// and check marks, greyed images of disabled items, shortcuts on the right.
#include "core/look/CoresSistema.h"
#include "core/look/EsquemaCores.h"
#include "core/look/Pintores.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace look {

namespace {

// The image column's width, shared by the item painter and MedeItemMenu.
constexpr int colunaImagem = 24;
const QColor azulEscuro(DeTColor(0x800000));
const QColor azulColuna(DeTColor(0xE4AD87));

void pintaTexto(QPainter &p, const QStyleOptionMenuItem &item, const QRect &area, int alinhamento,
                const QString &texto, const QStyle &base)
{
    // Works on a palette copy whose ButtonText is the menu or grey text colour. Default items are
    // bold, mnemonics are shown underlined, and the text stays on one line, centred vertically.
    QPalette cores = item.palette;
    const bool habilitado = item.state.testFlag(QStyle::State_Enabled);
    cores.setColor(QPalette::ButtonText, habilitado ? Cor(CorSistema::TextoMenu) : Cor(CorSistema::TextoCinza));
    QFont fonte = item.font;
    fonte.setBold(item.menuItemType == QStyleOptionMenuItem::DefaultItem);
    p.setFont(fonte);
    base.drawItemText(&p, area, alinhamento | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, cores,
                      true, texto, QPalette::ButtonText);
}

void pintaImagem(QPainter &p, const QStyleOptionMenuItem &item, const QRect &coluna)
{
    if (item.icon.isNull())
        return;
    // Taken at 16×16; disabled items pass through Acinzenta. Centring uses the device-independent
    // size, so a high-density pixmap keeps its logical size.
    QImage imagem = item.icon.pixmap(QSize(16, 16)).toImage();
    if (!item.state.testFlag(QStyle::State_Enabled))
        imagem = Acinzenta(imagem, 20);
    const QSize tamanho = imagem.deviceIndependentSize().toSize();
    p.drawImage(QRect(coluna.left() + (coluna.width() - tamanho.width()) / 2,
                      coluna.top() + (coluna.height() - tamanho.height()) / 2, tamanho.width(), tamanho.height()),
                imagem);
}

void pintaMarca(QPainter &p, const QRect &coluna, bool selecionado)
{
    // The box is 3 inside the column, so 18 wide for the 24 column. The tick is centred in about
    // 9×10: with an 18×16 box, dx 4 and dy 3 leave a 10×10 area.
    QRect caixa = coluna.adjusted(3, 3, -3, -3);
    p.setPen(azulEscuro);
    p.setBrush(QColor(DeTColor(selecionado ? 0x3E80FE : 0x6FC0FF)));
    p.drawRect(caixa.adjusted(0, 0, -1, -1));
    p.setBrush(Qt::NoBrush);
    const int dx = (caixa.width() - 9) / 2;
    const int dy = (caixa.height() - 10) / 2;
    caixa.adjust(dx, dy, -dx, -dy);
    MarcaVerificacao(p, caixa, Qt::black);
}

} // namespace

void PintaItemMenu(const QStyleOption &opt, QPainter &p, const QWidget *, const QStyle &base)
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(&opt);
    if (!item)
        return;
    const QRect r = opt.rect;
    const QRect coluna(r.left(), r.top(), colunaImagem, r.height());
    const QRect texto = r.adjusted(colunaImagem, 0, 0, 0);
    // Every item repaints the whole row white and the image column's gradient, including
    // separators.
    p.fillRect(r, Cor(CorSistema::Janela));
    Gradiente(p, coluna, Direcao::Horizontal, Cor(CorSistema::Janela), azulColuna);
    // Separators draw a line at half height from 6 pixels into the text area and skip the rest.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        p.setPen(QColor(DeTColor(0xCB8C6A)));
        const int y = r.top() + r.height() / 2;
        p.drawLine(texto.left() + 6, y, texto.right(), y);
        return;
    }
    const bool selecionado = opt.state.testFlag(QStyle::State_Selected);
    if (selecionado) {
        p.setPen(azulEscuro);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor(DeTColor(0xC2EEFF)));
    }
    // The check box is drawn before the image, so an item's image covers it.
    if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked)
        pintaMarca(p, coluna, selecionado);
    pintaImagem(p, *item, coluna);
    const QRect area = texto.adjusted(6, 0, -6, 0);
    // Text after a tab is the shortcut, drawn right-aligned 12 further in, clear of the submenu
    // chevron. With no tab, indexOf gives −1 and left(−1) returns the whole text.
    const qsizetype tab = item->text.indexOf(QLatin1Char('\t'));
    pintaTexto(p, *item, area, Qt::AlignLeft, item->text.left(tab), base);
    if (tab >= 0)
        pintaTexto(p, *item, area.adjusted(0, 0, -12, 0), Qt::AlignRight, item->text.mid(tab + 1), base);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        Chevron(p, QRect(r.right() - 12, r.top(), 8, r.height()), Seta::Direita, 0, Cor(CorSistema::TextoMenu));
}

void PintaItemBarraMenu(const QStyleOption &opt, QPainter &p, const QWidget *, const QStyle &base)
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(&opt);
    if (!item)
        return;
    const QRect r = opt.rect;
    const QColor branco = Cor(CorSistema::Janela);
    p.fillRect(r, branco);
    // An open menu (Sunken) or a selected item gets the boxed gradient; an open one ends in the
    // image column's colour.
    const bool aberto = opt.state.testFlag(QStyle::State_Sunken);
    if (aberto || opt.state.testFlag(QStyle::State_Selected)) {
        p.setPen(azulEscuro);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const QColor fim = aberto ? azulColuna : QColor(DeTColor(0x97D4FF));
        Gradiente(p, r.adjusted(1, 1, -1, -1), Direcao::Vertical, Blend(branco, fim, 25), fim);
    }
    pintaTexto(p, *item, r, Qt::AlignHCenter, item->text, base);
}

QSize MedeItemMenu(const QStyleOption &opt)
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(&opt);
    // Separators, and options that are not menu items, are a fixed 74×9.
    if (!item || item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(colunaImagem + 50, 4 + 5);
    QFont fonte = item->font;
    fonte.setBold(item->menuItemType == QStyleOptionMenuItem::DefaultItem);
    const QFontMetrics medida(fonte);
    const qsizetype tab = item->text.indexOf(QLatin1Char('\t'));
    // The caption is measured without its '&' markers, since the mnemonic is not drawn as a
    // character. It uses the same bold rule as the painter.
    int largura = medida.horizontalAdvance(QString(item->text.left(tab)).remove(QLatin1Char('&')));
    if (tab >= 0)
        largura += medida.horizontalAdvance(item->text.mid(tab + 1)) + 15;
    // For example, a 60-pixel caption with no shortcut gives a width of 134, and the height is the
    // font's line height plus 9.
    return QSize(largura + 74, medida.height() + 4 + 5);
}

} // namespace look

/*
 * Colours the focused input control program-wide, driven by QApplication::focusChanged. Each
 * change runs focoMudou. restaura first undoes the previous colouring. Then Elegivel and the two
 * flags decide whether the new focus widget qualifies, pedeColoracao applies the skip tag and the
 * handler, and colore saves the widget's Base brushes and font before replacing them. The saved
 * state sits in one function-static Coloracao shared by every instance, so any instance's restaura
 * undoes it. Each setter re-runs focoMudou, so a new setting shows on the current focus at once.
 */
#include "core/look/TEvFocusColor.h"

#include "core/forms/Tag.h"
#include "core/look/CoresSistema.h"
#include "core/look/TratadorErros.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTreeView>

namespace {

/// What the one coloured control had before, program-wide.
struct Coloracao {
    // A QPointer turns null when its widget is destroyed, so restaura then skips it.
    QPointer<QWidget> controle;
    std::optional<QColor> corAplicada;  ///< set when the colour was changed
    QBrush baseAtiva;
    QBrush baseInativa;
    std::optional<QFont> fonteAplicada; ///< set when the font was changed
    QFont fonteSalva;                   ///< a default font when the control inherited its font
};

// A function-local static, created on first use and shared by every TEvFocusColor.
Coloracao &coloracao()
{
    static Coloracao estado;
    return estado;
}

void defineBase(QWidget *controle, const QBrush &ativa, const QBrush &inativa)
{
    // Only the Active and Inactive Base brushes change; the Disabled group keeps its own.
    QPalette cores = controle->palette();
    cores.setBrush(QPalette::Active, QPalette::Base, ativa);
    cores.setBrush(QPalette::Inactive, QPalette::Base, inativa);
    controle->setPalette(cores);
}

} // namespace

TEvFocusColor::TEvFocusColor(QObject *owner, const QFont &fonte)
    : QObject(owner), m_color(look::DeTColor(0xE1FFFF)), m_font(fonte)
{
    // The connection goes with this object, so no change reaches it afterwards.
    connect(qApp, &QApplication::focusChanged, this, &TEvFocusColor::focoMudou);
}

TEvFocusColor::~TEvFocusColor()
{
    // Because the state is shared, this uncolours the current control even when another instance
    // coloured it.
    restaura();
}

void TEvFocusColor::setChangeColor(bool valor)
{
    if (valor == m_changeColor)
        return;
    m_changeColor = valor;
    focoMudou();
}

void TEvFocusColor::setChangeFont(bool valor)
{
    if (valor == m_changeFont)
        return;
    m_changeFont = valor;
    focoMudou();
}

void TEvFocusColor::setColor(const QColor &valor)
{
    if (valor == m_color)
        return;
    m_color = valor;
    focoMudou();
}

void TEvFocusColor::setControls(TEvFocusControls valor)
{
    m_controls = valor;
    focoMudou();
}

void TEvFocusColor::setFont(const QFont &valor)
{
    m_font = valor;
    focoMudou();
}

void TEvFocusColor::setSpecialControls(const QStringList &valor)
{
    m_specialControls = valor;
    focoMudou();
}

QWidget *TEvFocusColor::Colorido()
{
    return coloracao().controle;
}

bool TEvFocusColor::Elegivel(const QWidget *controle) const
{
    if (!controle)
        return false;
    // A control of a known kind is judged by its flag alone. The class-name list is consulted only
    // for widgets of no known kind, compared case-insensitively.
    const auto tem = [this](TEvFocusControl tipo) { return m_controls.testFlag(tipo); };
    if (qobject_cast<const QLineEdit *>(controle) || qobject_cast<const QAbstractSpinBox *>(controle))
        return tem(TEvFocusControl::fcEdit);
    if (auto *texto = qobject_cast<const QTextEdit *>(controle))
        return tem(texto->acceptRichText() ? TEvFocusControl::fcRichEdit : TEvFocusControl::fcMemo);
    if (qobject_cast<const QPlainTextEdit *>(controle))
        return tem(TEvFocusControl::fcMemo);
    if (qobject_cast<const QComboBox *>(controle))
        return tem(TEvFocusControl::fcComboBox);
    if (auto *lista = qobject_cast<const QListView *>(controle))
        return tem(lista->viewMode() == QListView::IconMode ? TEvFocusControl::fcListView
                                                            : TEvFocusControl::fcListBox);
    // Trees without root decoration count as multi-column lists.
    if (auto *arvore = qobject_cast<const QTreeView *>(controle))
        return tem(arvore->rootIsDecorated() ? TEvFocusControl::fcTreeView : TEvFocusControl::fcListView);
    return m_specialControls.contains(QString::fromLatin1(controle->metaObject()->className()), Qt::CaseInsensitive);
}

void TEvFocusColor::focoMudou()
{
    // Restoring first means that losing the focus, or switching both changes off, always uncolours
    // the previous control.
    restaura();
    QWidget *ativo = QApplication::focusWidget();
    if (!Elegivel(ativo) || (!m_changeColor && !m_changeFont))
        return;
    if (pedeColoracao(ativo))
        colore(ativo);
}

void TEvFocusColor::restaura()
{
    Coloracao &estado = coloracao();
    QWidget *controle = estado.controle;
    // The record is cleared before the widget is touched, so Colorido reports none from here on.
    estado.controle = nullptr;
    if (!controle)
        return;
    // A screen that changed the colour or font meanwhile keeps its change.
    if (estado.corAplicada && controle->palette().color(QPalette::Active, QPalette::Base) == *estado.corAplicada)
        defineBase(controle, estado.baseAtiva, estado.baseInativa);
    if (estado.fonteAplicada && controle->font() == *estado.fonteAplicada)
        controle->setFont(estado.fonteSalva);
    controle->update();
}

bool TEvFocusColor::pedeColoracao(QWidget *controle)
{
    // A skip tag of 0 skips nothing. The handler runs only for controls not skipped. An exception
    // from the handler goes to look::RepassaErro, and the control stays uncoloured.
    bool change = !(m_skipTag != 0 && Tag(controle) == m_skipTag);
    if (change && m_onChangeControl) {
        try {
            m_onChangeControl(*this, controle, change);
        } catch (...) {
            look::RepassaErro(std::current_exception());
            return false;
        }
    }
    return change;
}

void TEvFocusColor::colore(QWidget *controle)
{
    Coloracao &estado = coloracao();
    estado.controle = controle;
    // Both markers are reset so that restaura undoes only what this call changes.
    estado.corAplicada.reset();
    estado.fonteAplicada.reset();
    if (m_changeColor) {
        estado.baseAtiva = controle->palette().brush(QPalette::Active, QPalette::Base);
        estado.baseInativa = controle->palette().brush(QPalette::Inactive, QPalette::Base);
        defineBase(controle, m_color, m_color);
        estado.corAplicada = m_color;
    }
    if (m_changeFont) {
        // A font the widget never set explicitly is saved as a default QFont.
        estado.fonteSalva = controle->testAttribute(Qt::WA_SetFont) ? controle->font() : QFont();
        controle->setFont(m_font);
        // The font is read back after setFont, so restaura compares against the font the widget
        // itself reports.
        estado.fonteAplicada = controle->font();
    }
    controle->update();
}

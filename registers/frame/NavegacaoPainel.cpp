#include "registers/frame/NavegacaoPainel.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

/// The next (or previous) control in the focus chain that takes the focus
/// from the keyboard, as Tab would reach it.
void moveFoco(QWidget &controle, bool adiante)
{
    QWidget *alvo = &controle;
    do {
        alvo = adiante ? alvo->nextInFocusChain() : alvo->previousInFocusChain();
    } while (alvo != &controle
             && !((alvo->focusPolicy() & Qt::TabFocus) && alvo->isEnabled() && alvo->isVisibleTo(controle.window())));
    alvo->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

NavegacaoPainel::NavegacaoPainel(QWidget &painel) : QObject(&painel) {}

void NavegacaoPainel::Acompanha(QWidget &controle)
{
    controle.installEventFilter(this);
}

bool NavegacaoPainel::eventFilter(QObject *watched, QEvent *event)
{
    auto *controle = qobject_cast<QWidget *>(watched);
    if (!controle || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *tecla = static_cast<QKeyEvent *>(event);
    if (tecla->modifiers() & ~Qt::KeypadModifier)
        return QObject::eventFilter(watched, event);
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        moveFoco(*controle, true);
        return true;
    case Qt::Key_Up:
        moveFoco(*controle, false);
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

#include "registers/frame/NavegacaoPainel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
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
             && (controle.isAncestorOf(alvo) // a drop-down's own line edit
                 || !((alvo->focusPolicy() & Qt::TabFocus) && alvo->isEnabled()
                      && alvo->isVisibleTo(controle.window()))));
    alvo->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

NavegacaoPainel::NavegacaoPainel(QWidget &painel) : QObject(&painel) {}

void NavegacaoPainel::Acompanha(QWidget &controle)
{
    controle.installEventFilter(this);
    // An editable drop-down types into its line edit, which sees Enter first.
    if (auto *lista = qobject_cast<QComboBox *>(&controle); lista && lista->lineEdit())
        lista->lineEdit()->installEventFilter(this);
}

bool NavegacaoPainel::eventFilter(QObject *watched, QEvent *event)
{
    auto *controle = qobject_cast<QWidget *>(watched);
    if (qobject_cast<QLineEdit *>(controle) && qobject_cast<QComboBox *>(controle->parentWidget()))
        controle = controle->parentWidget();
    if (!controle || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *tecla = static_cast<QKeyEvent *>(event);
    if (tecla->modifiers() & ~Qt::KeypadModifier)
        return QObject::eventFilter(watched, event);
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveFoco(*controle, true);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // A drop-down list keeps its arrows to go through its items.
        if (qobject_cast<QComboBox *>(controle))
            return false;
        moveFoco(*controle, tecla->key() == Qt::Key_Down);
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

/*
 * A line edit bound to a field: user edits put the row into edit state, and Escape undoes them.
 */
#include "registers/frame/EditDados.h"

#include <QKeyEvent>

EditDados::EditDados(QWidget *parent) : QLineEdit(parent)
{
    setProperty("dataAware", true);
    connect(this, &QLineEdit::textEdited, this, [this] { alteradoPeloUsuario(); });
}

void EditDados::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed only when there was a change to undo; otherwise it passes on, for example
    // to close a dialog.
    if (event->key() == Qt::Key_Escape && desfazAlteracao()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

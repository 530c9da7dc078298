#include "registers/frame/EditDados.h"

EditDados::EditDados(QWidget *parent) : QLineEdit(parent)
{
    setProperty("dataAware", true);
    connect(this, &QLineEdit::textEdited, this, [this] { alteradoPeloUsuario(); });
}

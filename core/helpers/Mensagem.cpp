/*
 * Passes the text to the current ui::Interaction with an empty title and an OK button.
 */
#include "core/helpers/Mensagem.h"

void Mensagem(const QString &texto, ui::MessageKind tipo)
{
    ui::Interaction::current().message(tipo, QString(), texto, ui::Buttons::Ok);
}

#pragma once

#include "platform/ui/Interaction.h"

#include <QString>

/// The one-button (OK) message box of a given kind, with the kind's standard
/// title and icon, through which the screens speak to the user. Returns when
/// it is closed.
void Mensagem(const QString &texto, ui::MessageKind tipo = ui::MessageKind::Warning);

#pragma once

#include <QString>

/// Opens a topic of the help file "KOVA9.chm" (found beside the executable,
/// whatever the case of its name) with the desktop's viewer; when the file is
/// missing, or the desktop's opener is missing or fails, says so in a warning box
/// titled "Arquivo de Ajuda".
void AbreAjuda(const QString &topico);

#pragma once

#include "tools/gerasagres/PedidoGeracao.h"

#include <QString>

namespace gerasagres {

/// Runs the request on the real generation screen, filled in as the user
/// would, and saves a picture of the whole screen (QScreen::grabWindow) taken
/// when the `arquivo`-th file starts, or at the end of a run with fewer
/// files. Needs a QApplication on a display (Xvfb will do). Database and
/// file errors are thrown.
void CapturaDuranteExecucao(const PedidoGeracao &pedido, const QString &imagem, int arquivo);

} // namespace gerasagres

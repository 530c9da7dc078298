#pragma once

#include <functional>

class QWidget;

/// Runs `acao` the first time `tela` is shown (errors go to the
/// application's handler): a register reads its data when the user opens it,
/// not when it is built.
void AoMostrarPrimeiraVez(QWidget &tela, std::function<void()> acao);

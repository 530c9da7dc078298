#pragma once

#include <functional>

class QWidget;

/// Runs `acao` once, when `tela` is shown for the first time (a register
/// opens its data there, after the main window has set its tab and title);
/// an error is shown to the user and the screen stays open.
void AoMostrarPelaPrimeiraVez(QWidget &tela, std::function<void()> acao);

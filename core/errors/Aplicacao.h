#pragma once

#include <exception>

/// Hands an exception that reached an event handler to the application-wide
/// handler: `AppException` once it is installed, otherwise a plain error box
/// with the exception's text. Never throws.
void TrataExcecao(std::exception_ptr erro) noexcept;

/// Runs an event handler so that no exception crosses Qt's event loop: one
/// that escapes `handler` goes to TrataExcecao.
template <typename F>
void Protegido(F &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        TrataExcecao(std::current_exception());
    }
}

/// Asks the application to end: every running event loop ends when control
/// returns to it, and the program's main loop is not entered afterwards (the
/// program block checks TerminoPedido before it runs the loop). `codigo` is
/// the program's exit code (see CodigoSaida); the highest asked for wins.
void PedeTerminoAplicacao(int codigo = 0);

/// The exit code asked for by PedeTerminoAplicacao (0 when none).
int CodigoTermino();

/// Whether PedeTerminoAplicacao was called during this run.
bool TerminoPedido();

/// Forgets an earlier PedeTerminoAplicacao; for a run that starts over (tests).
void EsqueceTerminoPedido();

/// Processes the pending window messages once, so the screen repaints before
/// a message box.
void ProcessaMensagens();

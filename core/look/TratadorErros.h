#pragma once

#include <exception>
#include <functional>

namespace look {

/// Where the look hands an error raised by a screen's handler it calls (the
/// focus colouring's change hook): the program installs its application-wide
/// handler at start. Without one, the error is written to the debug output.
void DefineTratadorErros(std::function<void(std::exception_ptr)> tratador);

/// Passes the current exception to the installed handler. Never throws.
void RepassaErro(std::exception_ptr erro) noexcept;

} // namespace look

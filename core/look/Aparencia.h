#pragma once

#include <exception>
#include <functional>

class QApplication;
class TEvFocusColor;
class TEvXPStyle;

namespace look {

/// The program's look as the main program installs it: the style over every
/// control and menu (tag 99 skipped) with its pinned colours as the
/// application's palette, and the focus colouring in money green with fonts
/// left alone. Errors of screen handlers the look calls go to `tratador`.
struct Aparencia {
    TEvXPStyle *estilo = nullptr;       ///< owned by the application
    TEvFocusColor *corFoco = nullptr;   ///< owned by the application
};
Aparencia InstalaAparencia(QApplication &aplicacao, std::function<void(std::exception_ptr)> tratador);

} // namespace look

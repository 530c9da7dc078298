/*
 * Keeps one process-wide error handler in a function-local static and routes exceptions to it.
 * RepassaErro calls the installed handler; when none is set, or when the handler itself throws, it
 * logs the exception's message as a warning instead of letting it escape.
 */
#include "core/look/TratadorErros.h"

#include <QDebug>

namespace look {

namespace {

std::function<void(std::exception_ptr)> &tratadorAtual()
{
    static std::function<void(std::exception_ptr)> tratador;
    return tratador;
}

} // namespace

void DefineTratadorErros(std::function<void(std::exception_ptr)> tratador)
{
    tratadorAtual() = std::move(tratador);
}

void RepassaErro(std::exception_ptr erro) noexcept
{
    try {
        if (tratadorAtual()) {
            tratadorAtual()(erro);
            return;
        }
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        qWarning("look: %s", e.what());
    } catch (...) {
        qWarning("look: an unknown error reached the look's handler");
    }
}

} // namespace look

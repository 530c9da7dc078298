#pragma once

#include "tools/gerasagres/InteracaoConsole.h"

#include <QString>
#include <memory>
#include <stdexcept>

class Tdm;

namespace gerasagres {

/// The installation could not be opened: the run never started.
class ErroInicio : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The installation a run works on, open: the product's KOVA.INI found
/// beside the pretended executable, the console dialogs installed and the
/// database module connected. Throws ErroInicio when the INI file is
/// missing or the databases cannot be opened.
class InstalacaoAberta {
public:
    explicit InstalacaoAberta(const QString &ini);
    ~InstalacaoAberta();
    InstalacaoAberta(const InstalacaoAberta &) = delete;
    InstalacaoAberta &operator=(const InstalacaoAberta &) = delete;

    InteracaoConsole interacao;

private:
    std::unique_ptr<Tdm> m_banco;
};

} // namespace gerasagres

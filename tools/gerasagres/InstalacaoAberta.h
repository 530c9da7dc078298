#pragma once

#include "tools/gerasagres/InteracaoConsole.h"

#include <QString>
#include <memory>

class Tdm;

namespace gerasagres {

/// The installation a run works on, open: the product's KOVA.INI found
/// beside the pretended executable, the console dialogs installed and the
/// database module connected. Throws std::runtime_error when the INI file
/// is missing or the databases cannot be opened.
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

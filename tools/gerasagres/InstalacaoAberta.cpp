#include "tools/gerasagres/InstalacaoAberta.h"

#include "core/errors/Aplicacao.h"
#include "core/config/Configuracao.h"
#include "core/db/Tdm.h"

#include <QFileInfo>
#include <stdexcept>

namespace gerasagres {

InstalacaoAberta::InstalacaoAberta(const QString &ini)
{
    const QFileInfo arquivo(ini);
    if (!arquivo.isFile())
        throw std::runtime_error(("no such file: " + ini).toStdString());
    // The product reads its INI file beside the executable.
    DefineCaminhoExecutavel(arquivo.absolutePath() + QStringLiteral("/pravolt2019"));
    m_banco = std::make_unique<Tdm>();
    if (TerminoPedido())
        throw std::runtime_error("the installation's databases could not be opened");
}

InstalacaoAberta::~InstalacaoAberta() = default;

} // namespace gerasagres

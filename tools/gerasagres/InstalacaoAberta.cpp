#include "tools/gerasagres/InstalacaoAberta.h"

#include "core/errors/Aplicacao.h"
#include "core/config/Configuracao.h"
#include "core/db/Tdm.h"

#include <QFileInfo>

namespace gerasagres {

InstalacaoAberta::InstalacaoAberta(const QString &ini)
{
    const QFileInfo arquivo(ini);
    if (!arquivo.isFile())
        throw ErroInicio(("no such file: " + ini).toStdString());
    // The product reads its INI file beside the executable.
    DefineCaminhoExecutavel(arquivo.absolutePath() + QStringLiteral("/pravolt2019"));
    m_banco = std::make_unique<Tdm>();
    if (TerminoPedido())
        throw ErroInicio("the installation could not be opened (see the message above)");
}

InstalacaoAberta::~InstalacaoAberta() = default;

} // namespace gerasagres

/*
 * Opens an installation from its INI file: checks the file exists, points the executable path into
 * its folder so that INI is read, then creates the Tdm. Start failures throw ErroInicio.
 */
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
        throw ErroInicio((QStringLiteral(u"arquivo não encontrado: ") + ini).toStdString());
    // The product reads its INI file beside the executable.
    DefineCaminhoExecutavel(arquivo.absolutePath() + QStringLiteral("/pravolt2019"));
    m_banco = std::make_unique<Tdm>();
    // An end requested while the Tdm was created is reported as a start failure, pointing to the
    // message already shown.
    if (TerminoPedido())
        throw ErroInicio(QStringLiteral(u"não foi possível abrir a instalação (veja a mensagem acima)").toStdString());
}

InstalacaoAberta::~InstalacaoAberta() = default;

} // namespace gerasagres

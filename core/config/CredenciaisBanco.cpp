/*
 * Starts from the platform's default credentials and replaces user and password with the settings
 * file's values only when the matching environment variable is unset; an empty configured value
 * keeps the default.
 */
#include "core/config/CredenciaisBanco.h"

#include "core/config/ParametrosTCEPB.h"

#include <QtGlobal>

fb::Credentials CredenciaisBanco()
{
    fb::Credentials credenciais = fb::defaultCredentials();
    const auto daConfiguracao = [](QString &valor, const char *variavel, const QString &chave) {
        if (qEnvironmentVariableIsSet(variavel))
            return;
        const QString configurado = ParametrosTCEPB::le(ParametrosTCEPB::BANCO, chave);
        if (!configurado.isEmpty())
            valor = configurado;
    };
    daConfiguracao(credenciais.user, "PRAVOLT_DB_USER", ParametrosTCEPB::USUARIO);
    daConfiguracao(credenciais.password, "PRAVOLT_DB_PASSWORD", ParametrosTCEPB::SENHA);
    return credenciais;
}

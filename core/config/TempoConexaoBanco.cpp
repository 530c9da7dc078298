/*
 * The stored text is trimmed before it is read as a number. " 30 " gives 30, while "0", "-5" or
 * "abc" give the connection default.
 */
#include "core/config/TempoConexaoBanco.h"

#include "core/config/ParametrosTCEPB.h"
#include "platform/fb/ConnectionOptions.h"

int TempoConexaoBanco()
{
    bool numero = false;
    const int segundos =
        ParametrosTCEPB::le(ParametrosTCEPB::BANCO, ParametrosTCEPB::TEMPO_CONEXAO).trimmed().toInt(&numero);
    return numero && segundos > 0 ? segundos : fb::ConnectionOptions::defaultConnectTimeout;
}

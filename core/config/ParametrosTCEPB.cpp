/*
 * Each call finds the path afresh and opens the file anew. A read loads the file and returns one
 * key. A write loads it, changes one key and saves it through the given disk.
 */
#include "core/config/ParametrosTCEPB.h"

#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"
#include "platform/ini/IniFile.h"

QString ParametrosTCEPB::caminho()
{
    return localizaArquivo(CaminhoSistema(QStringLiteral("D")), QStringLiteral("TCEPBPARAM.INI"));
}

QString ParametrosTCEPB::le(const QString &secao, const QString &chave)
{
    return ini::IniFile(caminho()).readString(secao, chave);
}

void ParametrosTCEPB::grava(const QString &secao, const QString &chave, const QString &valor, const io::Disk &disco)
{
    ini::IniFile ini(caminho());
    ini.writeString(secao, chave, valor);
    ini.save(disco);
}

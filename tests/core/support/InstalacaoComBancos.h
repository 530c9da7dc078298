#pragma once

#include "tests/core/support/InstalacaoKova.h"
#include "tests/support/TempDatabase.h"

#include <QDir>
#include <QFile>

namespace testsupport {

/// A stand-alone installation of the product with its databases, as the demo
/// lays it out: "KOVA.INI" beside the executable, the year's accounting
/// database in KOVA_8/ARQ2019/ and the PCASP reference database in
/// KOVA_8/TABDEF/, both fresh copies of the fixture databases.
class InstalacaoComBancos : public InstalacaoKova {
public:
    struct Opcoes {
        bool base = true;   ///< write KOVA2019.FDB
        bool pcasp = true;  ///< write TCE_PCASP.FDB
        bool ano = true;    ///< write the key Ano
    };

    InstalacaoComBancos() : InstalacaoComBancos(Opcoes()) {}
    explicit InstalacaoComBancos(Opcoes opcoes)
    {
        QDir().mkpath(pasta("KOVA_8/ARQ2019"));
        QDir().mkpath(pasta("KOVA_8/TABDEF"));
        escreveIni((opcoes.ano ? QByteArray("Ano=2019\r\n") : QByteArray()) + "DLL=\r\nServidor=\r\nSO_Servidor=LINUX\r\n"
                   + "Caminho_Base_Dados=" + pasta("KOVA_8/").toUtf8() + "\r\nDiretorio_Servidor="
                   + pasta("KOVA_8/").toUtf8() + "\r\nTERMINAL_SERVICES=N\r\n");
        if (opcoes.base)
            copia(TempDatabase({fixturePath(QStringLiteral("kova_schema.sql")), fixturePath(QStringLiteral("kova_demo.sql"))},
                               QStringLiteral("NONE")),
                  arquivoBase());
        if (opcoes.pcasp)
            copia(TempDatabase({fixturePath(QStringLiteral("pcasp_schema.sql")),
                                fixturePath(QStringLiteral("pcasp_demo.sql"))},
                               QStringLiteral("WIN1252")),
                  arquivoPCASP());
    }

    QString arquivoBase() const { return pasta(QStringLiteral("KOVA_8/ARQ2019/KOVA2019.FDB")); }
    QString arquivoPCASP() const { return pasta(QStringLiteral("KOVA_8/TABDEF/TCE_PCASP.FDB")); }

    /// A connection of its own to the accounting database, as another user's.
    fb::Connection conecta() const { return fb::Connection(fb::ConnectionOptions().setDatabase(arquivoBase())); }

private:
    static void copia(const TempDatabase &banco, const QString &destino)
    {
        ASSERT_TRUE(QFile::copy(banco.path(), destino)) << destino.toStdString();
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    }
};

} // namespace testsupport

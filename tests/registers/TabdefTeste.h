#pragma once

#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/support/TempDatabase.h"

#include <QDir>
#include <QFile>

namespace testsupport {

/// A stand-alone installation whose table-definition folder
/// (`CaminhoSistema`("TD")) is an empty temporary folder; the court tables a
/// test needs are written there or copied from the demo's fixtures/court/.
class TabdefTeste : public InstalacaoComBancos {
public:
    TabdefTeste() : InstalacaoComBancos(Opcoes{false, false, true}) {}

    QString pastaTabdef() const { return pasta(QStringLiteral("KOVA_8/TABDEF/")); }
    QString arquivo(const QString &nome) const { return pastaTabdef() + nome; }
    void escreveTabela(const QString &nome, const QByteArray &bytes) const { escreve(arquivo(nome), bytes); }
    /// Copies the demo installation's court table `nome`.
    void copiaDemo(const QString &nome) const
    {
        QFile::remove(arquivo(nome));
        ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("court/") + nome), arquivo(nome))) << nome.toStdString();
    }
};

} // namespace testsupport

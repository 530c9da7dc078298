#pragma once

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

/// Grabs a register screen as the user sees it, and saves it when
/// PRAVOLT_SCREENSHOTS names a folder (to look at it by eye).
inline void fotografaTela(QWidget &tela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("PRAVOLT_SCREENSHOTS");
    const QPixmap imagem = tela.grab();
    EXPECT_FALSE(imagem.isNull());
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        imagem.save(pasta + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

} // namespace testsupport

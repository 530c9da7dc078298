#pragma once

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

/// Grabs a register screen as the user sees it on the accountants' 1280x720
/// laptops (the window must fit the screen), and saves it, centred on a
/// screen of that size, when PRAVOLT_SCREENSHOTS names a folder (to look at
/// it by eye).
inline void fotografaTela(QWidget &tela, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("PRAVOLT_SCREENSHOTS");
    const QPixmap imagem = tela.grab();
    const QSize laptop(1280, 720);
    EXPECT_FALSE(imagem.isNull());
    EXPECT_LE(imagem.width(), laptop.width()) << nome.toStdString();
    EXPECT_LE(imagem.height(), laptop.height()) << nome.toStdString();
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        return;
    QPixmap tela1280(laptop);
    tela1280.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter pintor(&tela1280);
    pintor.drawPixmap((laptop.width() - imagem.width()) / 2, (laptop.height() - imagem.height()) / 2, imagem);
    pintor.end();
    tela1280.save(pasta + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

} // namespace testsupport

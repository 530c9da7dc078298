/*
 * Gives the look tests one gtest assertion that either records a grab as the reference PNG or
 * compares the grab with that PNG pixel by pixel. Both pictures are first converted to RGB32, so
 * alpha and storage format never count as differences. The tolerance has two parts: a per-channel
 * distance of 24 decides whether a pixel differs, and a count limit decides whether the whole
 * picture fails. On failure the current grab is written to the temp directory so it can be viewed
 * next to the reference.
 */
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

/// Compares a grab with its checked-in reference picture
/// tests/core/look/referencias/<nome>.png: equal sizes, and at most 0.5% of
/// the pixels (antialiased text edges) off by more than 24 in a channel.
/// With PRAVOLT_GRAVA_REFERENCIAS set the grab becomes the new reference.
inline ::testing::AssertionResult ComoReferencia(const QImage &grab, const QString &nome)
{
    const QString pasta = QStringLiteral(PRAVOLT_SOURCE_DIR "/tests/core/look/referencias/");
    const QString caminho = pasta + nome + QStringLiteral(".png");
    // The grab is converted once and used both for writing and for comparing.
    const QImage atual = grab.convertToFormat(QImage::Format_RGB32);
    // In recording mode nothing is compared, so every case whose file can be written passes.
    if (qEnvironmentVariableIsSet("PRAVOLT_GRAVA_REFERENCIAS")) {
        QDir().mkpath(pasta);
        return atual.save(caminho) ? ::testing::AssertionSuccess()
                                   : ::testing::AssertionFailure() << "cannot write " << caminho.toStdString();
    }
    // A missing or unreadable file loads as a null image, and it stays null after conversion.
    const QImage referencia = QImage(caminho).convertToFormat(QImage::Format_RGB32);
    if (referencia.isNull())
        return ::testing::AssertionFailure() << "no reference " << caminho.toStdString();
    if (referencia.size() != atual.size())
        return ::testing::AssertionFailure() << nome.toStdString() << ": size " << atual.width() << "x"
                                             << atual.height() << ", reference " << referencia.width() << "x"
                                             << referencia.height();
    qsizetype diferentes = 0;
    for (int y = 0; y < atual.height(); ++y) {
        for (int x = 0; x < atual.width(); ++x) {
            const QRgb a = atual.pixel(x, y);
            const QRgb r = referencia.pixel(x, y);
            // A pixel counts as different when any one channel is off by more than 24.
            if (std::abs(qRed(a) - qRed(r)) > 24 || std::abs(qGreen(a) - qGreen(r)) > 24
                || std::abs(qBlue(a) - qBlue(r)) > 24)
                ++diferentes;
        }
    }
    // Integer division of the pixel count by 200. For example, a 142x45 grab gives 6390 / 200 = 31
    // pixels, and a grab under 200 pixels gets a limit of 0.
    const qsizetype limite = atual.width() * atual.height() / 200;
    if (diferentes > limite) {
        // Written as <nome>-atual.png, and the result of the save is not checked.
        atual.save(QDir::temp().filePath(nome + QStringLiteral("-atual.png")));
        return ::testing::AssertionFailure() << nome.toStdString() << ": " << diferentes << " pixels differ (limit "
                                             << limite << "); grab saved in " << QDir::tempPath().toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport

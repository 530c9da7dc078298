/*
 * Inline helpers that build the demo installation in a temporary directory: the folder tree, the
 * accounting database in charset NONE and the court chart database in WIN1252, both from fixture
 * scripts, the court XML tables, and KOVA.INI. InstalaDemo calls CriaBanco once per database, and
 * CriaBanco creates each one with OpcoesBanco.
 */
#pragma once

// The demo installation the SAGRES benchmarks run on; include it only from a
// target that defines PRAVOLT_SOURCE_DIR.
#include "platform/fb/Connection.h"
#include "platform/fb/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace benchsupport {

inline fb::ConnectionOptions OpcoesBanco(const QString &arquivo, const QString &charSet)
{
    return fb::ConnectionOptions().setDatabase(arquivo).setCharSet(charSet).setForcedWrites(false);
}

inline void CriaBanco(const QString &arquivo, const QString &charSet, const QStringList &scripts)
{
    fb::Connection conexao = fb::Connection::create(OpcoesBanco(arquivo, charSet));
    fb::ScriptRunner executor(conexao);
    // Scripts run in list order on the one connection, so a schema script must come before the
    // data script that fills it.
    for (const QString &script : scripts)
        executor.runFile(QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/") + script);
}

/// The demo installation as the generation tests lay it out, with the demo's
/// court tables; returns the accounting database.
inline QString InstalaDemo(const QTemporaryDir &pasta)
{
    const QString raiz = pasta.filePath(QStringLiteral("KOVA_8/Cidades/DEMO/"));
    const QString tabdef = pasta.filePath(QStringLiteral("KOVA_8/TABDEF/"));
    for (const QString &p : {raiz + QStringLiteral("ARQ2019"), tabdef, pasta.filePath(QStringLiteral("bin")),
                             pasta.filePath(QStringLiteral("saida"))})
        QDir().mkpath(p);
    const QString banco = raiz + QStringLiteral("ARQ2019/KOVA2019.FDB");
    CriaBanco(banco, QStringLiteral("NONE"), {QStringLiteral("kova_schema.sql"), QStringLiteral("kova_demo.sql")});
    CriaBanco(tabdef + QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("WIN1252"),
              {QStringLiteral("pcasp_schema.sql"), QStringLiteral("pcasp_demo.sql")});
    // These tables come from fixtures/court/, a subfolder of the folder the scripts are read from.
    for (const QString &t : {QStringLiteral("TCEPB_ELEMDESP_2013.XML"), QStringLiteral("TCEPB_SUBELEMDESP_2013.XML")})
        QFile::copy(QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/court/") + t, tabdef + t);
    QFile ini(pasta.filePath(QStringLiteral("bin/KOVA.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the installation's files");
    ini.write("[KOVA]\r\nAno=2019\r\nCaminho_Base_Dados=" + raiz.toUtf8() + "\r\n");
    // The caller gets only the path and opens its own connection, e.g.
    // <tmp>/KOVA_8/Cidades/DEMO/ARQ2019/KOVA2019.FDB.
    return banco;
}

} // namespace benchsupport

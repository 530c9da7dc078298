/*
 * Lays out the demo installation inside a temporary directory: the town folder tree, two databases
 * built from fixture scripts, the court's XML tables and a KOVA.INI naming the year and the town
 * folder. InstalaDemo drives it, calling criaBanco once per database, and each connection is
 * opened with OpcoesDescartaveis.
 */
#include "bench/common/InstalacaoDemo.h"

#include "platform/fb/Connection.h"
#include "platform/fb/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace benchsupport {

namespace {

void criaBanco(const QString &arquivo, const QString &charSet, const QStringList &scripts)
{
    fb::Connection conexao = fb::Connection::create(OpcoesDescartaveis(arquivo, charSet));
    fb::ScriptRunner executor(conexao);
    for (const QString &script : scripts)
        executor.runFile(QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/") + script);
}

} // namespace

fb::ConnectionOptions OpcoesDescartaveis(const QString &arquivo, const QString &charSet)
{
    // Forced writes off spares a disk flush on each page write while the scripts fill the
    // database.
    return fb::ConnectionOptions().setDatabase(arquivo).setCharSet(charSet).setForcedWrites(false);
}

QString InstalaDemo(const QTemporaryDir &pasta)
{
    const QString raiz = pasta.filePath(u"KOVA_8/Cidades/DEMO/"_s);
    const QString tabdef = pasta.filePath(u"KOVA_8/TABDEF/"_s);
    // The folders come first, so the database files, the copied tables and the INI have somewhere
    // to go.
    for (const QString &p : {raiz + u"ARQ2019"_s, tabdef, pasta.filePath(u"bin"_s), pasta.filePath(u"saida"_s)})
        QDir().mkpath(p);
    const QString banco = raiz + u"ARQ2019/KOVA2019.FDB"_s;
    criaBanco(banco, u"NONE"_s, {u"kova_schema.sql"_s, u"kova_demo.sql"_s});
    criaBanco(tabdef + u"TCE_PCASP.FDB"_s, u"WIN1252"_s, {u"pcasp_schema.sql"_s, u"pcasp_demo.sql"_s});
    // The demo's court tables, which the expense writers look codes up in.
    for (const QString &tabela : {u"TCEPB_ELEMDESP_2013.XML"_s, u"TCEPB_SUBELEMDESP_2013.XML"_s})
        QFile::copy(QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/court/") + tabela, tabdef + tabela);
    QFile ini(pasta.filePath(u"bin/KOVA.INI"_s));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the installation's files");
    // The INI has CRLF line ends, and its path is the town folder with its trailing slash, not
    // ARQ2019, e.g. <tmp>/KOVA_8/Cidades/DEMO/.
    ini.write("[KOVA]\r\nAno=2019\r\nCaminho_Base_Dados=" + raiz.toUtf8() + "\r\n");
    return banco;
}

} // namespace benchsupport

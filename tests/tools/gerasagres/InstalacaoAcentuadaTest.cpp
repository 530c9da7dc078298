// An installation under folders with accented letters, as a town in Paraíba
// names them, works whatever the locale and whichever encoding KOVA.INI has:
// Windows-1252, as the product and the demo write it, or UTF-8 behind a
// byte-order mark, as an editor saves it.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/errors/CodigosSaida.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

/// The demo installation copied under "Paraíba/Açude São João/", with its
/// KOVA.INI written by the demo's own writer (Windows-1252).
class InstalacaoAcentuada {
public:
    InstalacaoAcentuada()
    {
        const testsupport::InstalacaoDemo demo;
        for (const QString &pasta : {pastaDados(), pastaTabdef(), pastaBin(), saida()})
            QDir().mkpath(pasta);
        copia(demo.pastaDados() + u"KOVA2019.FDB"_s, pastaDados() + u"KOVA2019.FDB"_s);
        for (const QString &arquivo : {u"TCE_PCASP.FDB"_s, u"TCEPB_SUBELEMDESP_2013.XML"_s})
            copia(demo.pastaTabdef() + arquivo, pastaTabdef() + arquivo);
        escreveIni(ini(), raiz() + u"KOVA_8/Cidades/DEMO"_s);
    }

    /// Writes `ini` for an installation in `pasta` as the demo writes it.
    static void escreveIni(const QString &ini, const QString &pasta)
    {
        QProcess escritor;
        escritor.setProcessChannelMode(QProcess::MergedChannels);
        escritor.start(QStringLiteral(PRAVOLT_SOURCE_DIR "/tools/kova-ini.sh"), {ini, u"2019"_s, pasta});
        escritor.waitForFinished(-1);
        EXPECT_EQ(escritor.exitCode(), 0) << escritor.readAll().toStdString();
    }

    QString raiz() const { return m_dir.filePath(u"Paraíba/Açude São João/"_s); }
    QString pastaDados() const { return raiz() + u"KOVA_8/Cidades/DEMO/ARQ2019/"_s; }
    QString pastaTabdef() const { return raiz() + u"KOVA_8/TABDEF/"_s; }
    QString pastaBin() const { return raiz() + u"bin/"_s; }
    QString ini() const { return pastaBin() + u"KOVA.INI"_s; }
    QString saida() const { return raiz() + u"saída/"_s; }

private:
    static void copia(const QString &de, const QString &para)
    {
        ASSERT_TRUE(QFile::copy(de, para)) << para.toStdString();
        QFile(para).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QTemporaryDir m_dir;
};

TEST(InstalacaoAcentuada, generatesUnderBothLocalesWithTheIniInEitherEncoding)
{
    InstalacaoAcentuada inst;
    const QByteArray win1252 = testsupport::InstalacaoKova::le(inst.ini());
    ASSERT_TRUE(win1252.contains("Para\xED" "ba/A\xE7" "ude S\xE3o Jo\xE3o/KOVA_8/Cidades/DEMO/")) << win1252.toStdString();
    const QByteArray utf8 = "\xEF\xBB\xBF" + text::decodeWin1252(win1252).toUtf8();

    for (const QByteArray &conteudo : {win1252, utf8}) {
        testsupport::InstalacaoKova::escreve(inst.ini(), conteudo);
        for (const char *local : {"C", "C.UTF-8"}) {
            const QString gerado = inst.saida() + u"201045012019UnidadeOrcamentaria.txt"_s;
            QFile::remove(gerado);
            QProcess runner;
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(u"LC_ALL"_s, QString::fromLatin1(local));
            runner.setProcessEnvironment(ambiente);
            runner.setProcessChannelMode(QProcess::MergedChannels);
            runner.start(QStringLiteral(GERASAGRES_BIN),
                         {u"--ini"_s, inst.ini(), u"--unidade"_s, u"201045"_s, u"--empresa"_s, u"1"_s, u"--saida"_s,
                          inst.saida(), u"--orcamento"_s, u"--arquivos"_s, u"1"_s});
            runner.waitForFinished(-1);
            const std::string caso = std::string(local) + (conteudo == utf8 ? " UTF-8" : " Windows-1252");
            EXPECT_EQ(runner.exitCode(), CodigoSaida::Sucesso) << caso << "\n" << runner.readAll().toStdString();
            EXPECT_TRUE(QFile::exists(gerado)) << caso;
        }
    }
}

// A folder name Windows-1252 cannot write goes into a UTF-8 file behind the
// mark that says so.
TEST(InstalacaoAcentuada, theDemosIniIsUtf8WithItsMarkWhenWindows1252CannotWriteTheFolder)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(u"KOVA.INI"_s);
    InstalacaoAcentuada::escreveIni(ini, u"/dados/Paraíba/Ωmega"_s);
    const QByteArray bytes = testsupport::InstalacaoKova::le(ini);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[KOVA]\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(u"Caminho_Base_Dados=/dados/Paraíba/Ωmega/\r\n"_s.toUtf8())) << bytes.toStdString();
}

} // namespace

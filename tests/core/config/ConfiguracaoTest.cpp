/*
 * Checks how DiretorioIni picks the folder that holds an ini, together with the helpers for
 * building the per-user folder, finding names on disk, reading the environment and the
 * executable's folder. With TERMINAL_SERVICES=S the ini is copied once from the executable's
 * folder into a per-user folder under APPDATA, and that folder is returned. Any other flag, a
 * blank APPDATA, a missing ini or a failed copy keeps the executable's folder. DiretorioIni also
 * installs frmAppException unless the executable is the server program, so DefineCaminhoExecutavel
 * has to be called before it.
 */
#include "core/config/Configuracao.h"

#include "core/errors/TfrmAppException.h"
#include "tests/core/support/InstalacaoKova.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::InstalacaoKova;

namespace {

// Turns Terminal Services on, so a per-user copy is attempted.
const QByteArray iniProduto = "Ano=2019\r\nDLL=fbclient.dll\r\nTERMINAL_SERVICES=S\r\n";

class DiretorioIniTest : public ::testing::Test {
protected:
    // The per-user folder expected under the APPDATA that usaAppData sets, ending in '/'.
    QString pastaUsuario() const { return inst.pasta("appdata/Corvanti/KOVA_8/"); }
    // Keeps per-user copies inside the installation's folder rather than the real APPDATA.
    void usaAppData() const { qputenv("APPDATA", inst.pasta("appdata").toLocal8Bit()); }

    InstalacaoKova inst;
};

} // namespace

TEST_F(DiretorioIniTest, withoutTerminalServicesTheExecutablesFolderServes)
{
    usaAppData();
    // Only "S" counts; lowercase, empty and "SIM" keep the executable's folder and create no
    // per-user folder.
    for (const char *flag : {"N", "s", "", "SIM"}) {
        inst.escreveIni(QByteArray("TERMINAL_SERVICES=") + flag + "\r\n");
        EXPECT_EQ(DiretorioIni("KOVA.INI"), inst.pastaBin()) << flag;
        EXPECT_FALSE(QFileInfo::exists(pastaUsuario())) << flag;
    }
}

TEST_F(DiretorioIniTest, underTerminalServicesTheIniIsCopiedOnceIntoThePerUserFolder)
{
    usaAppData();
    // Surrounding spaces are trimmed, so "  S  " acts like "S".
    for (const char *flag : {"S", "  S  "}) {
        inst.escreveIni(QByteArray("Ano=2019\r\nTERMINAL_SERVICES=") + flag + "\r\n");
        // Removing the copy makes each pass copy the file again instead of finding the one from
        // the previous pass.
        QFile::remove(pastaUsuario() + "KOVA.INI");
        EXPECT_EQ(DiretorioIni("KOVA.INI"), pastaUsuario()) << flag;
        EXPECT_EQ(InstalacaoKova::le(pastaUsuario() + "KOVA.INI"), InstalacaoKova::le(inst.pastaBin() + "KOVA.INI"));
        EXPECT_EQ(ArquivoIniProduto(), pastaUsuario() + "KOVA.INI");
    }
}

// An existing copy is found whatever the case of its name and is never overwritten;
// ArquivoIniProduto returns it under its own spelling.
TEST_F(DiretorioIniTest, anExistingPerUserCopyIsLeftAsItIs)
{
    usaAppData();
    inst.escreveIni(iniProduto);
    QDir().mkpath(pastaUsuario());
    InstalacaoKova::escreve(pastaUsuario() + "Kova.ini", "[KOVA]\r\nAno=2018\r\n");
    EXPECT_EQ(DiretorioIni("KOVA.INI"), pastaUsuario());
    EXPECT_EQ(InstalacaoKova::le(pastaUsuario() + "Kova.ini"), QByteArray("[KOVA]\r\nAno=2018\r\n"));
    EXPECT_FALSE(QFileInfo::exists(pastaUsuario() + "KOVA.INI"));
    EXPECT_EQ(ArquivoIniProduto(), pastaUsuario() + "Kova.ini");
}

// An APPDATA that is empty or only spaces gives no per-user folder, even with Terminal Services
// on.
TEST_F(DiretorioIniTest, aBlankAppDataKeepsTheExecutablesFolder)
{
    inst.escreveIni(iniProduto);
    for (const char *appData : {"", "   "}) {
        qputenv("APPDATA", appData);
        EXPECT_EQ(DiretorioIni("KOVA.INI"), inst.pastaBin()) << '"' << appData << '"';
    }
}

// Both ways the copy can fail fall back to the executable's folder: a per-user folder that cannot
// be made, and a source file that does not exist.
TEST_F(DiretorioIniTest, aFailedCopyKeepsTheExecutablesFolder)
{
    inst.escreveIni(iniProduto);
    // The per-user folder cannot be made under a regular file.
    InstalacaoKova::escreve(inst.pasta("arquivo"), "x");
    qputenv("APPDATA", inst.pasta("arquivo").toLocal8Bit());
    EXPECT_EQ(DiretorioIni("KOVA.INI"), inst.pastaBin());
    // The folder can be made, but there is nothing of that name to copy.
    usaAppData();
    EXPECT_EQ(DiretorioIni("OUTRO.INI"), inst.pastaBin());
    EXPECT_FALSE(QFileInfo::exists(pastaUsuario() + "OUTRO.INI"));
}

// With no readable ini the flag cannot be read, so Terminal Services counts as off.
TEST_F(DiretorioIniTest, aMissingOrUnreadableIniMeansNoTerminalServices)
{
    usaAppData();
    EXPECT_EQ(DiretorioIni("KOVA.INI"), inst.pastaBin());
    QDir().mkpath(inst.pastaBin() + "KOVA.INI");
    EXPECT_EQ(DiretorioIni("KOVA.INI"), inst.pastaBin());
}

TEST_F(DiretorioIniTest, theIniIsFoundWhateverTheCaseOfItsName)
{
    // The ini on disk is lowercase, yet the copy is made under the requested uppercase name.
    inst.escreveIni(iniProduto, "kova.ini");
    usaAppData();
    EXPECT_EQ(DiretorioIni("KOVA.INI"), pastaUsuario());
    EXPECT_EQ(ArquivoIniProduto(), pastaUsuario() + "KOVA.INI");
}

TEST_F(DiretorioIniTest, installsTheExceptionHandlerExceptInTheServerProgram)
{
    // frmAppException is a global; the ASSERT makes sure the delete left it null, or the checks
    // below would prove nothing.
    delete frmAppException;
    ASSERT_EQ(frmAppException, nullptr);
    DefineCaminhoExecutavel(inst.pasta("bin/Lumo_Servidor.exe"));
    DiretorioIni("KOVA.INI");
    EXPECT_EQ(frmAppException, nullptr);
    DefineCaminhoExecutavel(inst.pasta("bin/pravolt2019"));
    DiretorioIni("KOVA.INI");
    EXPECT_NE(frmAppException, nullptr);
}

// The folder is APPDATA, a fixed vendor folder and a closing folder. Only for one domain, matched
// after trimming and in any case, a segment of the executable's folder is put in between, with
// spaces turned into underscores; nothing is inserted when that segment is blank. A blank APPDATA
// gives an empty result.
TEST(Configuracao, MontaPastaUsuarioBuildsThePerUserFolder)
{
    struct Caso { const char *appData; const char *dominio; const char *pastaExe; const char *sep; const char *pasta; };
    const Caso casos[] = {
        {"C:\\Users\\user\\AppData\\Roaming", "", "C:\\KOVA_8\\Cidades\\X\\", "\\",
         "C:\\Users\\user\\AppData\\Roaming\\Corvanti\\KOVA_8\\"},
        {"C:\\Users\\user\\AppData\\Roaming", " didazuruzo ", "C:\\KOVA_8\\Cidades\\X\\", "\\",
         "C:\\Users\\user\\AppData\\Roaming\\Corvanti\\Cidades\\KOVA_8\\"},
        {"C:\\Users\\u", "DIDAZURUZO", "C:\\KOVA 8\\Santa Rita\\X\\", "\\", "C:\\Users\\u\\Corvanti\\Santa_Rita\\KOVA_8\\"},
        {"C:\\Users\\u", "DIDAZURUZO", "C:\\", "\\", "C:\\Users\\u\\Corvanti\\KOVA_8\\"},
        {"C:\\Users\\u", "DIDAZURUZO", "\\\\X\\", "\\", "C:\\Users\\u\\Corvanti\\KOVA_8\\"}, // blank item
        {"/home/u/.config", "OUTRO", "/opt/kova/bin/", "/", "/home/u/.config/Corvanti/KOVA_8/"},
        {"/home/u/.config", "DIDAZURUZO", "/opt/Cidade X/bin/", "/", "/home/u/.config/Corvanti/Cidade_X/KOVA_8/"},
        {"", "DIDAZURUZO", "/opt/kova/bin/", "/", ""},
        {"  ", "", "/opt/kova/bin/", "/", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MontaPastaUsuario(c.appData, c.dominio, c.pastaExe, c.sep), QString::fromLatin1(c.pasta))
            << c.appData << " | " << c.pastaExe;
}

// A name found in any case returns its spelling on disk. Otherwise the folder is joined with the
// name as given, even for a missing folder or a remote database path.
TEST(Configuracao, localizaArquivoFindsTheNameOnDisk)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    InstalacaoKova::escreve(pasta + "KOVA2019.FDB", "x");
    EXPECT_EQ(localizaArquivo(pasta, "kova2019.fdb"), pasta + "KOVA2019.FDB");
    EXPECT_EQ(localizaArquivo(pasta, "KOVA2019.FDB"), pasta + "KOVA2019.FDB");
    EXPECT_EQ(localizaArquivo(pasta, "TCE_PCASP.FDB"), pasta + "TCE_PCASP.FDB");
    EXPECT_EQ(localizaArquivo(pasta + "nenhuma/", "Kova.ini"), pasta + "nenhuma/Kova.ini");
    EXPECT_EQ(localizaArquivo("SRV/3050:C:\\X\\", "KOVA.FDB"), "SRV/3050:C:\\X\\KOVA.FDB");
}

TEST(Configuracao, LeVariavelAmbienteGivesEmptyTextWhenUnset)
{
    qputenv("PRAVOLT_TESTE_VARIAVEL", "C:\\Users\\x");
    EXPECT_EQ(LeVariavelAmbiente("PRAVOLT_TESTE_VARIAVEL"), "C:\\Users\\x");
    qunsetenv("PRAVOLT_TESTE_VARIAVEL");
    EXPECT_EQ(LeVariavelAmbiente("PRAVOLT_TESTE_VARIAVEL"), "");
}

// Clearing the path brings back the Qt application folder with '/' appended, which also resets the
// global that other tests read.
TEST(Configuracao, PastaExecutavelEndsWithASeparator)
{
    DefineCaminhoExecutavel("/opt/kova/bin/pravolt2019");
    EXPECT_EQ(PastaExecutavel(), "/opt/kova/bin/");
    DefineCaminhoExecutavel(QString());
    EXPECT_EQ(PastaExecutavel(), QCoreApplication::applicationDirPath() + "/");
}

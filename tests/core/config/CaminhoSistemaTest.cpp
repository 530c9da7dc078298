/*
 * Checks CaminhoSistema, which turns a short code into a folder or database path built from the
 * keys of the installation's ini, and RaizProduto. Each test writes an ini through the
 * InstalacaoKova fixture, resolves codes and compares the exact text, and some tests also check on
 * disk which folders the resolution created. The second argument sets the separator on the
 * workstation side, while server-side pieces follow SO_Servidor. Failures are checked by type and
 * message: ErroCriacaoDiretorio when a folder cannot be made, and text::ConversionError when a
 * needed year or shift count does not parse.
 */
#include "core/config/CaminhoSistema.h"

#include "core/config/ErroCriacaoDiretorio.h"
#include "platform/text/Conversion.h"
#include "tests/core/support/InstalacaoKova.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::InstalacaoKova;

namespace {

// One expectation, a code and the exact path text it must give; confere reads the path as Latin-1.
struct Caso {
    const char *codigo;
    const char *caminho;
};

class CaminhoSistemaTest : public ::testing::Test {
protected:
    // EXPECT_EQ keeps going after a mismatch and the code is streamed into the report, so one bad
    // entry does not hide the others.
    void confere(const std::vector<Caso> &casos, const QString &separador)
    {
        for (const auto &c : casos)
            EXPECT_EQ(CaminhoSistema(c.codigo, separador), QString::fromLatin1(c.caminho)) << c.codigo;
    }
    // Gives the message of an ErroCriacaoDiretorio raised with the default separator, or an empty
    // string if the code resolves; any other exception type escapes and fails the test.
    QString erroDe(const QString &codigo)
    {
        try {
            CaminhoSistema(codigo);
        } catch (const ErroCriacaoDiretorio &erro) {
            return erro.message();
        }
        return QString();
    }

    // Each test writes its own ini into this installation before resolving codes against it.
    InstalacaoKova inst;
};

// The installation of the worked example: a Windows server seen from a
// Windows workstation ("\\" passed in).
const QByteArray servidorWindows = "Ano=2019\r\n"
                                   "Servidor=LOCALHOST/3055\r\n"
                                   "Caminho_Base_Dados=C:\\KOVA_8\\Cidades\\X\\\r\n"
                                   "Diretorio_Servidor=\\\\SRV\\KOVA_8\\Cidades\\X\\\r\n"
                                   "ServidorFOTOS=FOTOSRV\r\n"
                                   "Caminho_Base_Fotos=D:\\IMAGENS\\\r\n";

} // namespace

// Worked numbers with Ano=2019: D appends ARQ2019 to Diretorio_Servidor; A counts back and S
// forward, so DA is 2018, DA3 is 2016 and DS2 is 2021; B2A and BA2 both give 2017. B codes put
// Servidor and a colon before Caminho_Base_Dados, and BK codes drop that prefix. Codes are read
// regardless of case (d, rtm, Tb), and XYZ or an empty code give an empty string here.
TEST_F(CaminhoSistemaTest, serverInstallationResolvesEveryCode)
{
    inst.escreveIni(servidorWindows);
    // DF puts FOTOS directly under Diretorio_Servidor, while BF and BKF add FOTOS and a database
    // file name to Caminho_Base_Fotos, with ServidorFOTOS as BF's prefix.
    confere({
                {"D", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2019\\"},
                {"d", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2019\\"},
                {"DF", "\\\\SRV\\KOVA_8\\Cidades\\X\\FOTOS\\"},
                {"B", "LOCALHOST/3055:C:\\KOVA_8\\Cidades\\X\\ARQ2019\\"},
                {"BF", "FOTOSRV:D:\\IMAGENS\\FOTOS\\KOVAFOTOS.FDB"},
                {"DA", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2018\\"},
                {"DA3", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2016\\"},
                {"DS", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2020\\"},
                {"DS2", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2021\\"},
                {"BA", "LOCALHOST/3055:C:\\KOVA_8\\Cidades\\X\\ARQ2018\\"},
                {"BA2", "LOCALHOST/3055:C:\\KOVA_8\\Cidades\\X\\ARQ2017\\"},
                {"BS", "LOCALHOST/3055:C:\\KOVA_8\\Cidades\\X\\ARQ2020\\"},
                {"B2A", "LOCALHOST/3055:C:\\KOVA_8\\Cidades\\X\\ARQ2017\\"},
                {"B3A", "LOCALHOST/3055:C:\\KOVA_8\\Cidades\\X\\ARQ2016\\"},
                {"B4A", "LOCALHOST/3055:C:\\KOVA_8\\Cidades\\X\\ARQ2015\\"},
                {"TD", "\\\\SRV\\KOVA_8\\TABDEF\\"},
                {"TB", "LOCALHOST/3055:C:\\KOVA_8\\TABDEF\\"},
                {"Tb", "LOCALHOST/3055:C:\\KOVA_8\\TABDEF\\"},
                {"BK", "C:\\KOVA_8\\Cidades\\X\\ARQ2019\\"},
                {"BKF", "D:\\IMAGENS\\FOTOS\\KOVAFOTOS.FDB"},
                {"BKA", "C:\\KOVA_8\\Cidades\\X\\ARQ2018\\"},
                {"BKT", "C:\\KOVA_8\\Cidades\\X\\ARQ2019\\TEMP\\"},
                {"BKAD", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2019\\BCK\\"},
                {"BKAB", "C:\\KOVA_8\\Cidades\\X\\ARQ2019\\BCK\\"},
                {"AP", "\\\\SRV\\KOVA_8\\Cidades\\X\\"},
                {"TPD", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2019\\TEMP\\"},
                {"TPB", "C:\\KOVA_8\\Cidades\\X\\ARQ2019\\TEMP\\"},
                {"DE", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2019\\EXPORTA\\"},
                {"DI", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2019\\IMPORTA\\"},
                {"RTM", "\\\\SRV\\KOVA_8\\Cidades\\X\\RTM\\"},
                {"rtm", "\\\\SRV\\KOVA_8\\Cidades\\X\\RTM\\"},
                {"EXE", "\\\\SRV\\KOVA_8\\"},
                {"XYZ", ""},
                {"", ""},
            },
            "\\");
}

// Dedicated keys replace the defaults: the TABDEF keys drive TB and TD, Diretorio_Servidor_FOTOS
// drives DF, and a Caminho_Base_Fotos that already names a file is used as is. SO_Servidor=LINUX
// switches only the server-side pieces to '/', so B ends in "ARQ2019/" even though "\\" was
// passed.
TEST_F(CaminhoSistemaTest, serverKeysOfTheirOwnOverrideTheDefaults)
{
    QByteArray ini = servidorWindows;
    // The old photo key is dropped first so that the ini holds only one Caminho_Base_Fotos.
    ini.replace("Caminho_Base_Fotos=D:\\IMAGENS\\\r\n", "");
    inst.escreveIni(ini + "SO_Servidor=LINUX\r\n"
                                      "ServidorTABDEF=TABSRV\r\n"
                                      "Caminho_Base_Dados_TABDEF=/srv/kova\r\n"
                                      "Diretorio_Servidor_TABDEF=\\\\TAB\\Comum\\\r\n"
                                      "Diretorio_Servidor_FOTOS=\\\\FOT\\\r\n"
                                      "Caminho_Base_Fotos=/srv/fotos/kovafotos.fdb\r\n");
    confere({
                {"D", "\\\\SRV\\KOVA_8\\Cidades\\X\\ARQ2019\\"}, // the workstation side keeps "\\"
                {"B", "LOCALHOST/3055:C:\\KOVA_8\\Cidades\\X\\ARQ2019/"},
                {"TB", "TABSRV:/srv/kova/TABDEF/"},
                {"TD", "\\\\TAB\\Comum\\TABDEF\\"},
                {"DF", "\\\\FOT\\FOTOS\\"},
                {"BF", "FOTOSRV:/srv/fotos/kovafotos.fdb"},
                {"BKF", "/srv/fotos/kovafotos.fdb"},
            },
            "\\");
}

// Without a Servidor key the codes build on Caminho_Base_Dados, so D and B agree and BA5 counts
// five years back to 2014. An unknown code falls back to the TABDEF folder instead of an empty
// string.
TEST_F(CaminhoSistemaTest, standAloneInstallationBuildsOnTheDatabaseFolder)
{
    inst.escreveIni("Ano=2019\r\nCaminho_Base_Dados=C:\\KOVA_8\\DADOS\\\r\n");
    confere({
                {"D", "C:\\KOVA_8\\DADOS\\ARQ2019\\"},
                {"B", "C:\\KOVA_8\\DADOS\\ARQ2019\\"},
                {"DA", "C:\\KOVA_8\\DADOS\\ARQ2018\\"},
                {"BA5", "C:\\KOVA_8\\DADOS\\ARQ2014\\"},
                {"TD", "C:\\KOVA_8\\TABDEF\\"},
                {"TB", "C:\\KOVA_8\\TABDEF\\"},
                {"XYZ", "C:\\KOVA_8\\TABDEF\\"},
                {"EXE", "C:\\KOVA_8\\"},
            },
            "\\");
}

// Uses real folders and the default separator. Only the BCK, TEMP, EXPORTA, IMPORTA and RTM codes
// create their folder; the others just return text. The root is given back uppercased although the
// base was written in lowercase.
TEST_F(CaminhoSistemaTest, standAloneOnLinuxCreatesTheFoldersItNames)
{
    const QString base = inst.pasta("kova_8/DADOS/");
    QDir().mkpath(base);
    inst.escreveIni("Ano=2019\r\nCaminho_Base_Dados=" + base.toLocal8Bit() + "\r\n");
    const QString raiz = inst.pasta("KOVA_8/");
    const QString ano = base + "ARQ2019/";
    struct CasoLinux { const char *codigo; QString caminho; bool criada; };
    const CasoLinux casos[] = {
        {"B", ano, false},
        {"d", ano, false},
        {"BK", ano, false},
        {"BA", base + "ARQ2018/", false},
        {"DA2", base + "ARQ2017/", false},
        {"B2A", base + "ARQ2017/", false},
        {"B4A", base + "ARQ2015/", false},
        {"AP", base, false},
        {"BKAD", ano + "BCK/", true},
        {"BKAB", ano + "BCK/", true},
        {"TPD", ano + "TEMP/", true},
        {"TPB", ano + "TEMP/", true},
        {"DE", ano + "EXPORTA/", true},
        {"DI", ano + "IMPORTA/", true},
        {"RTM", base + "RTM/", true},
        {"EXE", raiz, false},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(CaminhoSistema(c.codigo), c.caminho) << c.codigo;
        // The order of casos matters: the entries that return ano are checked before BKAD creates
        // ARQ2019/BCK together with its missing parents, and after that ARQ2019 exists, which is
        // what lets TPD make its one level.
        EXPECT_EQ(QFileInfo(c.caminho).isDir(), c.criada || c.caminho == base) << c.codigo;
    }
    // Each code listed here has no stand-alone folder of its own and resolves to TABDEF under the
    // root.
    for (const char *outro : {"TD", "TB", "DF", "BF", "DS", "BS", "BKF", "BKA", "BKT", "ZZ"})
        EXPECT_EQ(CaminhoSistema(outro), raiz + "TABDEF/") << outro;
}

// With a server, TD, BKAB and TPB create their folders under Diretorio_Servidor, but BKAB and TPB
// return text under Caminho_Base_Dados, which need not exist on this machine.
TEST_F(CaminhoSistemaTest, serverFoldersAreCreatedOnTheWorkstationSide)
{
    const QString servidor = inst.pasta("servidor/KOVA_8/Cidades/X/");
    inst.escreveIni("Ano=2019\r\nServidor=srv/3050\r\nCaminho_Base_Dados=/dados/\r\nDiretorio_Servidor="
                    + servidor.toLocal8Bit() + "\r\n");
    EXPECT_EQ(CaminhoSistema("TD"), inst.pasta("servidor/KOVA_8/TABDEF/"));
    EXPECT_TRUE(QFileInfo(inst.pasta("servidor/KOVA_8/TABDEF")).isDir());
    EXPECT_EQ(CaminhoSistema("BKAB"), "/dados/ARQ2019/BCK/");
    EXPECT_TRUE(QFileInfo(servidor + "ARQ2019/BCK").isDir());
    EXPECT_EQ(CaminhoSistema("TPB"), "/dados/ARQ2019/TEMP/");
    EXPECT_TRUE(QFileInfo(servidor + "ARQ2019/TEMP").isDir());
    EXPECT_EQ(CaminhoSistema("B"), "srv/3050:/dados/ARQ2019/");
}

// Diretorio_Servidor points inside a regular file, so every code that creates a folder fails, and
// its message starts with that server path.
TEST_F(CaminhoSistemaTest, aFolderThatCannotBeCreatedRaisesItsMessage)
{
    // A regular file where a folder should be: creation fails even for root.
    InstalacaoKova::escreve(inst.pasta("arquivo"), "x");
    const QString servidor = inst.pasta("arquivo/");
    inst.escreveIni("Ano=2019\r\nServidor=srv\r\nDiretorio_Servidor=" + servidor.toLocal8Bit() + "\r\n");
    for (const char *codigo : {"RTM", "DE", "DI", "BKAD", "TPD"}) {
        const QString mensagem = erroDe(codigo);
        EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8("Não é possível criar o diretório: ") + servidor))
            << codigo << ": " << mensagem.toStdString();
    }
    // The message names the full target folder, trailing separator included.
    EXPECT_EQ(erroDe("RTM"), QString::fromUtf8("Não é possível criar o diretório: ") + servidor + "RTM/");
    // BKAB still reports the server-side folder it failed to make, even though no
    // Caminho_Base_Dados is set.
    EXPECT_EQ(erroDe("BKAB"), QString::fromUtf8("Não é possível criar o diretório: ") + servidor + "ARQ2019/BCK/");
}

// TPD creates only its last level, so it throws while ARQ2019 is missing; DE makes every level,
// and after it the same TPD call succeeds, so these three calls must stay in this order.
TEST_F(CaminhoSistemaTest, oneLevelCreationNeedsItsParent)
{
    const QString base = inst.pasta("DADOS/");
    QDir().mkpath(base);
    inst.escreveIni("Ano=2019\r\nCaminho_Base_Dados=" + base.toLocal8Bit() + "\r\n");
    EXPECT_THROW(CaminhoSistema("TPD"), ErroCriacaoDiretorio); // ARQ2019 does not exist yet
    EXPECT_EQ(CaminhoSistema("DE"), base + "ARQ2019/EXPORTA/");   // all levels
    EXPECT_EQ(CaminhoSistema("TPD"), base + "ARQ2019/TEMP/");
}

// A missing Ano parses as '' and fails like a malformed one. A shift parses whatever follows its
// letter, so DAX reports 'X' and BA- reports '-'.
TEST_F(CaminhoSistemaTest, aYearThatIsNotANumberRaisesTheConversionError)
{
    struct CasoErro { QByteArray ini; const char *codigo; const char *mensagem; };
    const CasoErro casos[] = {
        {"Servidor=srv\r\n", "D", "'' não é um valor inteiro válido"},
        {"Ano=20X9\r\nServidor=srv\r\n", "B", "'20X9' não é um valor inteiro válido"},
        {"Ano=2019\r\nServidor=srv\r\n", "DAX", "'X' não é um valor inteiro válido"},
        {"Ano=2019\r\n", "BA-", "'-' não é um valor inteiro válido"},
        {"Caminho_Base_Dados=/x/\r\n", "DA", "'' não é um valor inteiro válido"},
    };
    for (const auto &c : casos) {
        inst.escreveIni(c.ini);
        try {
            CaminhoSistema(c.codigo);
            // Reached only when no exception was raised; an exception of another type escapes the
            // loop and fails the test that way.
            ADD_FAILURE() << c.codigo;
        } catch (const text::ConversionError &erro) {
            EXPECT_EQ(erro.message(), QString::fromUtf8(c.mensagem)) << c.codigo;
        }
    }
    // Codes that do not need the year still resolve.
    inst.escreveIni("Servidor=srv\r\nDiretorio_Servidor=\\\\SRV\\KOVA_8\\X\\\r\n");
    // AP and EXE never read Ano, so they resolve even without it.
    EXPECT_EQ(CaminhoSistema("AP", "\\"), "\\\\SRV\\KOVA_8\\X\\");
    EXPECT_EQ(CaminhoSistema("EXE", "\\"), "\\\\SRV\\KOVA_8\\");
}

// With no ini every key reads as empty: AP is empty, TD is "/TABDEF/" built on an empty root, and
// D fails on the empty year. A folder that takes the ini's name gives the same results.
TEST_F(CaminhoSistemaTest, aMissingOrUnreadableIniReadsAsEmpty)
{
    EXPECT_EQ(CaminhoSistema("AP"), "");
    EXPECT_EQ(CaminhoSistema("TD"), "/TABDEF/");
    EXPECT_THROW(CaminhoSistema("D"), text::ConversionError);
    QDir().mkpath(inst.pastaBin() + "KOVA.INI");
    EXPECT_EQ(CaminhoSistema("AP"), "");
    EXPECT_THROW(CaminhoSistema("D"), text::ConversionError);
}

// The path is cut just after its product root segment, matched in any case, returned uppercased
// and without a trailing separator; a path lacking that segment, or an empty one, comes back
// unchanged.
TEST(CaminhoSistema, RaizProdutoEndsAtKova8)
{
    EXPECT_EQ(RaizProduto("C:\\KOVA_8\\Cidades\\X\\"), "C:\\KOVA_8");
    EXPECT_EQ(RaizProduto("/opt/kova_8/dados/"), "/opt/KOVA_8");
    EXPECT_EQ(RaizProduto("C:\\SISTEMA\\DADOS\\"), "C:\\SISTEMA\\DADOS\\");
    EXPECT_EQ(RaizProduto(""), "");
}

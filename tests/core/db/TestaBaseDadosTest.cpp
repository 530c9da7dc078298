/*
 * Checks TestaBaseDados against a stand-alone installation built afresh for each test. SetUp
 * writes the INI, makes the year folder and the reference folder, and creates an empty database in
 * each. Each test then calls TestaBaseDados with a file name and a code, sometimes after rewriting
 * the INI.
 */
#include "core/db/TestaBaseDados.h"

#include "platform/fb/Connection.h"
#include "platform/text/Conversion.h"
#include "tests/core/support/InstalacaoKova.h"

#include <gtest/gtest.h>

using testsupport::InstalacaoKova;

namespace {

// A stand-alone installation on Linux with the year's database and the
// reference database in place.
class TestaBaseDadosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(ano);
        QDir().mkpath(tabdef);
        inst.escreveIni("Ano=2019\r\nDLL=fbclient.dll\r\nCaminho_Base_Dados=" + base.toLocal8Bit() + "\r\n");
        criaBanco(ano + "KOVA2019.FDB");
        criaBanco(tabdef + "tce_pcasp.fdb");
    }
    static void criaBanco(const QString &caminho)
    {
        // Creating the database and closing it at once leaves an empty but openable database file.
        fb::Connection::create(fb::ConnectionOptions().setDatabase(caminho)).close();
    }

    InstalacaoKova inst;
    // Members initialise in declaration order, so inst must come before the paths that ask it for
    // folders, and base must come before ano.
    const QString base = inst.pasta("KOVA_8/DADOS/");
    const QString ano = base + "ARQ2019/";
    const QString tabdef = inst.pasta("KOVA_8/TABDEF/");
};

} // namespace

TEST_F(TestaBaseDadosTest, opensTheDatabasesTheCodesLocate)
{
    struct Caso { const char *arquivo; const char *codigo; bool abre; };
    const Caso casos[] = {
        {"KOVA2019.FDB", "D", true},
        {"kova2019.fdb", "D", true},          // found whatever the case of its name
        {"KOVA2019.FDB", "d", true},          // "d" stays "d", which resolves as "D"
        {"TCE_PCASP.FDB", "TD", true},        // "TD" becomes "TB"
        {"KOVA2018.FDB", "D", false},
        {"KOVA2019.FDB", "TD", false},
        {"NAOBANCO.FDB", "D", false},
    };
    // The file exists but is not a database, so the false in its row comes from the failed open
    // and not from a missing file.
    InstalacaoKova::escreve(ano + "NAOBANCO.FDB", "isto nao e um banco de dados");
    for (const auto &c : casos)
        EXPECT_EQ(TestaBaseDados(c.arquivo, c.codigo), c.abre) << c.arquivo << " " << c.codigo;
}

TEST_F(TestaBaseDadosTest, anUnreachableServerIsFalse)
{
    inst.escreveIni("Ano=2019\r\nServidor=127.0.0.1/1\r\nCaminho_Base_Dados=/dados/\r\n");
    EXPECT_FALSE(TestaBaseDados("KOVA2019.FDB", "D"));
}

TEST_F(TestaBaseDadosTest, aMissingYearRaisesTheConversionError)
{
    // Without Ano, the ConversionError leaves TestaBaseDados instead of turning into false.
    inst.escreveIni("DLL=fbclient.dll\r\nCaminho_Base_Dados=" + base.toLocal8Bit() + "\r\n");
    EXPECT_THROW(TestaBaseDados("KOVA.FDB", "D"), text::ConversionError);
}

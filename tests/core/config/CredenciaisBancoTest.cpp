/*
 * Checks that CredenciaisBanco starts from the default login, switches to the user and password
 * saved through ParametrosTCEPB, and lets PRAVOLT_DB_PASSWORD replace the password on its own.
 * SemVariaveis clears both login variables for the test and restores them afterwards.
 */
#include "core/config/CredenciaisBanco.h"
#include "core/config/ParametrosTCEPB.h"
#include "tests/core/support/InstalacaoKova.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/// The environment variables of the login, unset for the test and put back after.
class SemVariaveis {
public:
    SemVariaveis()
    {
        for (const char *v : {"PRAVOLT_DB_USER", "PRAVOLT_DB_PASSWORD"}) {
            // Records whether each variable was set, so the destructor can tell an unset variable
            // from an empty one.
            m_antes.emplace_back(v, qEnvironmentVariableIsSet(v) ? std::optional(qgetenv(v)) : std::nullopt);
            qunsetenv(v);
        }
    }
    ~SemVariaveis()
    {
        // Variables that were unset before are unset again instead of being set to empty.
        for (const auto &[v, valor] : m_antes)
            valor ? qputenv(v, *valor) : qunsetenv(v);
    }

private:
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_antes;
};

TEST(CredenciaisBanco, theProductsLoginUnlessTheSettingsFileOrTheEnvironmentSayOtherwise)
{
    const SemVariaveis semVariaveis;
    testsupport::InstalacaoKova inst;
    QDir().mkpath(inst.pasta(u"KOVA_8/DEMO/ARQ2019"_s));
    inst.escreveIni("Ano=2019\r\nCaminho_Base_Dados=" + inst.pasta(u"KOVA_8/DEMO/"_s).toUtf8() + "\r\n");

    const fb::Credentials produto = fb::defaultCredentials();
    EXPECT_EQ(CredenciaisBanco().user, produto.user);
    EXPECT_EQ(CredenciaisBanco().password, produto.password);

    ParametrosTCEPB::grava(ParametrosTCEPB::BANCO, ParametrosTCEPB::USUARIO, u"CONTADOR"_s);
    ParametrosTCEPB::grava(ParametrosTCEPB::BANCO, ParametrosTCEPB::SENHA, u"s3cr3t"_s);
    EXPECT_EQ(CredenciaisBanco().user, u"CONTADOR"_s);
    EXPECT_EQ(CredenciaisBanco().password, u"s3cr3t"_s);

    // Only the password variable is set, so the user still comes from the saved settings.
    qputenv("PRAVOLT_DB_PASSWORD", "daVariavel");
    EXPECT_EQ(CredenciaisBanco().user, u"CONTADOR"_s);
    EXPECT_EQ(CredenciaisBanco().password, u"daVariavel"_s);
}

} // namespace

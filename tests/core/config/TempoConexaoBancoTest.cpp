/*
 * Checks that the database connection timeout comes from the stored TEMPO_CONEXAO setting only
 * when that setting is a whole number above zero, and otherwise falls back to the connection
 * options' default.
 */
#include "core/config/ParametrosTCEPB.h"
#include "core/config/TempoConexaoBanco.h"
#include "platform/fb/ConnectionOptions.h"
#include "tests/core/support/InstalacaoKova.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(TempoConexaoBanco, theSettingWhenItIsAWholeNumberAboveZeroElseTheDefault)
{
    // Builds a temporary installation with a year folder and an ini file that points at the base
    // path, so that the setting has an installation to be written into and read from.
    testsupport::InstalacaoKova inst;
    QDir().mkpath(inst.pasta(u"KOVA_8/DEMO/ARQ2019"_s));
    inst.escreveIni("Ano=2019\r\nCaminho_Base_Dados=" + inst.pasta(u"KOVA_8/DEMO/"_s).toUtf8() + "\r\n");

    EXPECT_EQ(TempoConexaoBanco(), fb::ConnectionOptions::defaultConnectTimeout);
    for (const QString &valor : {u"0"_s, u"-5"_s, u"trinta"_s, QString()}) {
        ParametrosTCEPB::grava(ParametrosTCEPB::BANCO, ParametrosTCEPB::TEMPO_CONEXAO, valor);
        EXPECT_EQ(TempoConexaoBanco(), fb::ConnectionOptions::defaultConnectTimeout) << valor.toStdString();
    }
    // The blanks around the number are expected to be tolerated, so this reads as 90.
    ParametrosTCEPB::grava(ParametrosTCEPB::BANCO, ParametrosTCEPB::TEMPO_CONEXAO, u" 90 "_s);
    EXPECT_EQ(TempoConexaoBanco(), 90);
}

} // namespace

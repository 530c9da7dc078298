#pragma once

#include "core/db/Tdm.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace testsupport {

/// A suite on the demo installation with the database module open (once for
/// the suite) and a scripted interaction per case.
class ComBancoDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        instalacao = new InstalacaoComBancos();
        banco = new Tdm();
    }
    static void TearDownTestSuite()
    {
        delete banco;
        delete instalacao;
    }
    static void executa(const QString &sql, const std::vector<fb::Value> &valores = {})
    {
        dm->qrAux.SQL = sql;
        dm->qrAux.ExecSQL(valores);
    }

    static inline InstalacaoComBancos *instalacao = nullptr;
    static inline Tdm *banco = nullptr;
    ScriptedInteraction interacao;
};

} // namespace testsupport

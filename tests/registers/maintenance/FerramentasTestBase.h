#pragma once

#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "platform/fb/Statement.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/registers/ComoOutroUsuario.h"
#include "tests/support/ScriptedInteraction.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

/// The demo installation and the database module, for the maintenance tools.
class FerramentasTest : public testing::Test {
protected:
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    void executa(const QString &sql) { executaComoOutro(instalacao, sql); }
    /// The rows of `sql` as another user reads them, columns joined by "|".
    QStringList linhas(const QString &sql)
    {
        fb::Connection outra = instalacao.conecta();
        fb::Statement consulta(outra, nullptr, sql);
        consulta.execute();
        QStringList resultado;
        while (consulta.fetch()) {
            QStringList colunas;
            for (int i = 0; i < int(consulta.columns().size()); ++i)
                colunas << (consulta.value(i).isNull() ? QStringLiteral("-") : consulta.value(i).toString());
            resultado << colunas.join(QLatin1Char('|'));
        }
        return resultado;
    }

    ScriptedInteraction interacao;
    InstalacaoComBancos instalacao;
    Tdm modulo;
};

} // namespace testsupport

#pragma once

#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "tests/core/support/InstalacaoComBancos.h"

namespace testsupport {

/// Runs and commits a statement on the installation's accounting database
/// as another user would, on a connection of its own.
inline void executaComoOutro(const InstalacaoComBancos &instalacao, const QString &sql)
{
    fb::Connection outra = instalacao.conecta();
    fb::Transaction transacao(outra);
    fb::Statement comando(outra, &transacao, sql);
    comando.execute();
    transacao.commit();
}

} // namespace testsupport

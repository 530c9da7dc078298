#pragma once

#include "pcasp/IPCASPDataAccess.h"
#include "platform/fb/ConnectionOptions.h"

#include <functional>

namespace fb {
class Connection;
class Transaction;
}

/// The translation service's data access over the database module's two
/// databases. The reference database is attached for each question and
/// detached after it, also when the question fails, so it is never left
/// attached between two questions. The accounting database's connection is
/// the program's shared one: used as it is, never closed here; a question runs
/// in the shared transaction when one is open, else in one of its own.
///
/// `Conexao` must outlive this object.
class TPCASPDataKOVA final : public IPCASPDataAccess {
public:
    /// `TransacaoBanco` gives the shared transaction in force, or nullptr.
    TPCASPDataKOVA(fb::Connection &Conexao, fb::ConnectionOptions ConexaoPCASP,
                   std::function<fb::Transaction *()> TransacaoBanco = {});

    std::unique_ptr<data::DataSet> ConsultaPCASP(const QString &sql, const data::Params &parametros) override;
    std::unique_ptr<data::DataSet> ConsultaBase(const QString &sql, const data::Params &parametros) override;

private:
    fb::Connection &m_conexao;
    fb::ConnectionOptions m_conexaoPCASP;
    std::function<fb::Transaction *()> m_transacaoBanco;
};

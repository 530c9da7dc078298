/*
 * Runs the translation service's questions against two databases through leTudo, which hooks a
 * provider on the given connection and transaction, opens a named dataset with the parameters and
 * unhooks the provider before returning the dataset. ConsultaPCASP builds a fresh connection from
 * the stored options for every question and passes no transaction; ConsultaBase reuses the shared
 * connection.
 */
#include "pcasp/TPCASPDataKOVA.h"

#include "platform/data/SqlProvider.h"
#include "platform/fb/Connection.h"

namespace {

std::unique_ptr<data::DataSet> leTudo(fb::Connection &conexao, fb::Transaction *transacao, const QString &nome,
                                      const QString &sql, const data::Params &parametros)
{
    data::SqlProvider provedor(conexao, sql);
    provedor.setTransaction(transacao);
    auto dados = std::make_unique<data::DataSet>(nome);
    dados->setProvider(&provedor);
    dados->params() = parametros;
    dados->open();
    // All rows are in memory now; the dataset outlives the provider.
    dados->setProvider(nullptr);
    return dados;
}

} // namespace

TPCASPDataKOVA::TPCASPDataKOVA(fb::Connection &Conexao, fb::ConnectionOptions ConexaoPCASP,
                               std::function<fb::Transaction *()> TransacaoBanco)
    : m_conexao(Conexao), m_conexaoPCASP(std::move(ConexaoPCASP)), m_transacaoBanco(std::move(TransacaoBanco))
{
}

std::unique_ptr<data::DataSet> TPCASPDataKOVA::ConsultaPCASP(const QString &sql, const data::Params &parametros)
{
    // The connection detaches when it goes out of scope, whatever happens.
    fb::Connection conexao(m_conexaoPCASP);
    return leTudo(conexao, nullptr, QStringLiteral("cdsPCASP"), sql, parametros);
}

std::unique_ptr<data::DataSet> TPCASPDataKOVA::ConsultaBase(const QString &sql, const data::Params &parametros)
{
    // The callback is asked on each question, so whatever transaction is in force at that moment
    // is used; an empty callback gives nullptr.
    return leTudo(m_conexao, m_transacaoBanco ? m_transacaoBanco() : nullptr, QString(), sql, parametros);
}

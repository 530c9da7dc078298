/*
 * Wraps a lazily built SQL provider that takes its connection from a TConexao on each use and
 * hands it the connection's open transaction.
 */
#include "core/db/ProvedorConexao.h"

#include "core/db/TConexao.h"

ProvedorConexao::ProvedorConexao(TConexao &conexao, const QString &sql, data::UpdateMode modo)
    : m_conexao(conexao), m_sql(sql), m_modo(modo)
{
}

ProvedorConexao::~ProvedorConexao() = default;

data::SqlProvider &ProvedorConexao::sql()
{
    // Conexao() runs on every call, so a closed connection reconnects before each use. The mode
    // and table name are copied into the provider only when it is built.
    fb::Connection &conexao = m_conexao.Conexao();
    if (!m_provedor) {
        m_provedor = std::make_unique<data::SqlProvider>(conexao, m_sql);
        m_provedor->setUpdateMode(m_modo);
        m_provedor->setUpdateTableName(m_tabela);
    }
    return *m_provedor;
}

void ProvedorConexao::fetch(const QString &commandText, const data::Params &params, data::RowSink &sink)
{
    data::SqlProvider &provedor = sql();
    // The open transaction is read again at each fetch; it is null when none is open.
    provedor.setTransaction(m_conexao.TransacaoAtiva());
    provedor.fetch(commandText, params, sink);
}

void ProvedorConexao::beginUpdates(fb::Transaction *transaction)
{
    data::SqlProvider &provedor = sql();
    // A transaction passed in wins; otherwise the connection's open one is used, which may be
    // null.
    provedor.beginUpdates(transaction ? transaction : m_conexao.TransacaoAtiva());
}

void ProvedorConexao::applyUpdate(const data::UpdateRecord &update)
{
    sql().applyUpdate(update);
}

void ProvedorConexao::endUpdates(bool commit)
{
    sql().endUpdates(commit);
}

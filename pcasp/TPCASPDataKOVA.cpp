#include "pcasp/TPCASPDataKOVA.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"

namespace {

TabelaConsulta leTudo(fb::Connection &conexao, fb::Transaction *transacao, const QString &sql,
                      const std::vector<fb::Value> &parametros)
{
    fb::Statement consulta(conexao, transacao, sql);
    consulta.setParameters(parametros);
    consulta.execute();
    std::vector<std::vector<fb::Value>> linhas;
    while (consulta.fetch())
        linhas.push_back(consulta.row());
    return TabelaConsulta(consulta.columns(), std::move(linhas));
}

} // namespace

TPCASPDataKOVA::TPCASPDataKOVA(fb::Connection &Conexao, fb::ConnectionOptions ConexaoPCASP,
                               std::function<fb::Transaction *()> TransacaoBanco)
    : m_conexao(Conexao), m_conexaoPCASP(std::move(ConexaoPCASP)), m_transacaoBanco(std::move(TransacaoBanco))
{
}

TabelaConsulta TPCASPDataKOVA::ConsultaPCASP(const QString &sql, const std::vector<fb::Value> &parametros)
{
    // The connection detaches when it goes out of scope, whatever happens.
    fb::Connection conexao(m_conexaoPCASP);
    return leTudo(conexao, nullptr, sql, parametros);
}

TabelaConsulta TPCASPDataKOVA::ConsultaBase(const QString &sql, const std::vector<fb::Value> &parametros)
{
    return leTudo(m_conexao, m_transacaoBanco ? m_transacaoBanco() : nullptr, sql, parametros);
}

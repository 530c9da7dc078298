/*
 * Runs the text once on the connection, which connects first if closed, inside its open
 * transaction if any.
 */
#include "core/db/ComandoSQL.h"

#include "core/db/TConexao.h"
#include "platform/fb/Statement.h"

int ComandoSQL::ExecSQL(const std::vector<fb::Value> &parametros)
{
    fb::Connection &conexao = m_conexao.Conexao();
    return fb::Statement::executeOnce(conexao, m_conexao.TransacaoAtiva(), SQL, parametros);
}

/*
 * Keeps one owned transaction handle registered with its connection, so the connection can report
 * it as active, forget it on a lost link or detach it before the controller dies.
 */
#include "core/db/ControleTransacao.h"

#include "core/db/TConexao.h"

ControleTransacao::ControleTransacao(TConexao &conexao) : m_conexao(&conexao)
{
    conexao.registra(this);
}

ControleTransacao::~ControleTransacao()
{
    m_transacao.reset();
    if (m_conexao)
        m_conexao->remove(this);
}

void ControleTransacao::Transacao(const QString &palavra)
{
    if (!m_conexao)
        return;
    if (palavra == QLatin1String("BEGIN")) {
        // When another controller on the connection already has a transaction open, BEGIN does
        // nothing here and both use that one through TConexao::TransacaoAtiva.
        if (!m_conexao->InTransaction())
            m_transacao = std::make_unique<fb::Transaction>(m_conexao->Conexao(), fb::TransactionOptions());
    } else if (palavra == QLatin1String("COMMIT")) {
        // A failed commit keeps the handle, so the caller's ROLLBACK ends it.
        if (m_transacao) {
            m_transacao->commit();
            m_transacao.reset();
        }
    } else if (palavra == QLatin1String("ROLLBACK")) {
        if (m_conexao->InTransaction() && m_transacao) {
            // The handle is moved into a local first, so it is released when the scope ends even
            // if rollback throws.
            const std::unique_ptr<fb::Transaction> transacao = std::move(m_transacao);
            transacao->rollback();
        }
    }
}

fb::Transaction *ControleTransacao::Ativa() const
{
    // A handle that exists but is no longer active counts as none.
    return m_transacao && m_transacao->isActive() ? m_transacao.get() : nullptr;
}

void ControleTransacao::Esquece()
{
    m_transacao.reset();
}

void ControleTransacao::desliga()
{
    m_transacao.reset();
    m_conexao = nullptr;
}

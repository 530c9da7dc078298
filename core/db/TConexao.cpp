/*
 * Owns one Firebird connection object, built on first open and reassigned in place on each reopen,
 * and a list of registered transaction controllers whose open handles make up the connection's
 * active transaction.
 */
#include "core/db/TConexao.h"

#include "core/db/ControleTransacao.h"
#include "platform/fb/Exception.h"

#include <algorithm>

TConexao::TConexao(const QString &nome, const QString &charSet) : m_nome(nome)
{
    Params.setCharSet(charSet).setDialect(3);
}

TConexao::~TConexao()
{
    // Controllers that outlive the connection are detached here, so their destructors do not call
    // remove on a dead object.
    for (ControleTransacao *controle : m_controles)
        controle->desliga();
}

const fb::ConnectionOptions &TConexao::Prepara()
{
    if (BeforeConnect)
        BeforeConnect(*this);
    return Params;
}

bool TConexao::Connected() const
{
    return m_conexao && m_conexao->isOpen();
}

void TConexao::Open()
{
    if (Connected())
        return;
    // The new connection is made before the stored one is touched: if attaching throws, m_conexao
    // is left as it was.
    fb::Connection nova(Prepara());
    // Assigning into the existing optional keeps the object's address, so references taken through
    // Conexao() before a reconnect still refer to it.
    if (m_conexao)
        *m_conexao = std::move(nova);
    else
        m_conexao.emplace(std::move(nova));
}

void TConexao::Close()
{
    // Handles are forgotten even when already disconnected, so a lost link leaves no controller
    // pointing at a dead transaction.
    for (ControleTransacao *controle : m_controles)
        controle->Esquece();
    if (!Connected())
        return;
    try {
        m_conexao->close();
    } catch (const fb::Exception &) {
        // A connection the server has already dropped cannot detach cleanly;
        // the next Open replaces it all the same.
    }
}

fb::Connection &TConexao::Conexao()
{
    Open();
    return *m_conexao;
}

bool TConexao::InTransaction() const
{
    return TransacaoAtiva() != nullptr;
}

fb::Transaction *TConexao::TransacaoAtiva() const
{
    // Controllers are searched in registration order, so the first one with an active transaction
    // wins.
    for (ControleTransacao *controle : m_controles) {
        if (fb::Transaction *transacao = controle->Ativa())
            return transacao;
    }
    return nullptr;
}

void TConexao::registra(ControleTransacao *controle)
{
    m_controles.push_back(controle);
}

void TConexao::remove(ControleTransacao *controle)
{
    m_controles.erase(std::remove(m_controles.begin(), m_controles.end(), controle), m_controles.end());
}

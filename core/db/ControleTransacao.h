#pragma once

#include "platform/fb/Transaction.h"

#include <QString>
#include <memory>

class TConexao;

/// A transaction handle driven by the words of the data modules' `Transacao`:
/// "BEGIN" starts a read-committed transaction when the connection has none
/// open, "COMMIT" commits this handle's and releases it, "ROLLBACK" rolls it
/// back and releases it when one is open; any other text does nothing (words
/// compare exactly, in upper case). The database module's shared handle is
/// one; a data module with a handle of its own on the same connection is
/// another, and a "BEGIN" of either joins the other's open transaction.
/// Must not outlive its connection's database module unless `desliga` ran.
class ControleTransacao {
public:
    explicit ControleTransacao(TConexao &conexao);
    ~ControleTransacao();
    ControleTransacao(const ControleTransacao &) = delete;
    ControleTransacao &operator=(const ControleTransacao &) = delete;

    void Transacao(const QString &palavra);
    /// The open transaction of this handle, or null.
    fb::Transaction *Ativa() const;
    /// Drops the handle without ending it: its connection was lost.
    void Esquece();
    /// The connection is going away: the handle is dropped and forgotten.
    void desliga();

private:
    TConexao *m_conexao;
    std::unique_ptr<fb::Transaction> m_transacao;
};

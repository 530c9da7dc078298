#pragma once

#include "platform/fb/Connection.h"
#include "platform/fb/ConnectionOptions.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace fb {
class Transaction;
}
class ControleTransacao;

/// One connection of the database module. It connects when first needed,
/// running its before-connect step (which sets the database and may ask the
/// application to end); it can be closed and opened again after a lost
/// connection. The fb::Connection object keeps its address for the module's
/// life, so providers built on it stay valid across a reconnection.
///
/// The transaction controllers registered on it make up its "active
/// transaction"; closing the connection forgets their handles.
class TConexao {
public:
    TConexao(const QString &nome, const QString &charSet);
    ~TConexao();
    TConexao(const TConexao &) = delete;
    TConexao &operator=(const TConexao &) = delete;

    const QString &nome() const { return m_nome; }

    /// Runs before every connect; may change Params.
    std::function<void(TConexao &)> BeforeConnect;
    /// What the next connect attaches with: database, character set, dialect;
    /// user and password are the settings of fb::defaultCredentials().
    fb::ConnectionOptions Params;

    /// Runs BeforeConnect and gives the options a connect would use now, for
    /// a user that attaches by itself each time (the translation service's
    /// reference database).
    const fb::ConnectionOptions &Prepara();

    bool Connected() const;
    /// Runs BeforeConnect and attaches; throws fb::Exception when it cannot.
    void Open();
    /// Forgets the transactions open on the connection and detaches; the
    /// detach errors of a connection already lost are ignored.
    void Close();
    /// The connection, connecting first when closed.
    fb::Connection &Conexao();

    /// Whether any transaction controller on this connection has one open.
    bool InTransaction() const;
    /// That transaction (the first one open), or null.
    fb::Transaction *TransacaoAtiva() const;

    void registra(ControleTransacao *controle);
    void remove(ControleTransacao *controle);

private:
    QString m_nome;
    std::optional<fb::Connection> m_conexao;
    std::vector<ControleTransacao *> m_controles;
};

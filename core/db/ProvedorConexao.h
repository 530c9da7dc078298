#pragma once

#include "platform/data/SqlProvider.h"

#include <memory>

class TConexao;

/// The provider of a database-module dataset: an SQL provider on one of the
/// module's connections, built when first used. Opening a dataset therefore
/// connects (running the connection's before-connect step), and reads and
/// writes join the connection's open transaction when there is one, as the
/// module's datasets did.
class ProvedorConexao : public data::Provider {
public:
    ProvedorConexao(TConexao &conexao, const QString &sql, data::UpdateMode modo = data::UpdateMode::WhereKeyOnly);
    ~ProvedorConexao() override;

    QString commandText() const override { return m_sql; }
    void fetch(const QString &commandText, const data::Params &params, data::RowSink &sink) override;
    void beginUpdates(fb::Transaction *transaction) override;
    void applyUpdate(const data::UpdateRecord &update) override;
    void endUpdates(bool commit) override;

    /// The table changes are written to, when the command alone does not name one.
    void setUpdateTableName(const QString &tabela) { m_tabela = tabela; }

    /// The SQL provider itself, on the connection (connecting it first).
    data::SqlProvider &sql();

private:
    TConexao &m_conexao;
    QString m_sql;
    data::UpdateMode m_modo;
    QString m_tabela;
    std::unique_ptr<data::SqlProvider> m_provedor;
};

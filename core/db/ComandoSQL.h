#pragma once

#include "platform/fb/Value.h"

#include <QString>
#include <vector>

class TConexao;

/// A statement without a result set on one of the database module's
/// connections (the module's `qrAux`, `QrPcasp`): the caller sets its text
/// and runs it with bound values. It runs in the connection's open
/// transaction, or, when none is open, in one of its own that commits at once.
class ComandoSQL {
public:
    explicit ComandoSQL(TConexao &conexao) : m_conexao(conexao) {}

    QString SQL;
    /// Runs SQL with `parametros` bound to its "?" marks; returns the rows affected.
    int ExecSQL(const std::vector<fb::Value> &parametros = {});

private:
    TConexao &m_conexao;
};

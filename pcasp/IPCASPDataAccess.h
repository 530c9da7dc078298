#pragma once

#include "pcasp/TabelaConsulta.h"
#include "platform/fb/Value.h"

#include <QString>
#include <vector>

/// The translation service's access to its two databases: one SQL text in,
/// the whole result out. Values that come from outside the program (the
/// entity row, the user) travel as parameters bound to the text's "?" marks,
/// in order, never inside the text. Errors of the database layer propagate.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;

    /// A query on the PCASP reference database ("TCE_PCASP.FDB").
    virtual TabelaConsulta ConsultaPCASP(const QString &sql, const std::vector<fb::Value> &parametros) = 0;
    /// A query on the year's accounting database.
    virtual TabelaConsulta ConsultaBase(const QString &sql, const std::vector<fb::Value> &parametros) = 0;
};

#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Params.h"

#include <QString>
#include <memory>

/// The translation service's access to its two databases: one SQL text in,
/// the whole result out as an in-memory dataset, open on its first row and
/// tied to no database. Values that come from outside the program (the entity
/// row, the user) travel as named parameters (":UF"), never inside the text.
/// Errors of the database layer propagate.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;

    /// A query on the PCASP reference database ("TCE_PCASP.FDB").
    virtual std::unique_ptr<data::DataSet> ConsultaPCASP(const QString &sql, const data::Params &parametros) = 0;
    /// A query on the year's accounting database.
    virtual std::unique_ptr<data::DataSet> ConsultaBase(const QString &sql, const data::Params &parametros) = 0;
};

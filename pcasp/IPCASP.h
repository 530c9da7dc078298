#pragma once

#include "pcasp/ContaCorrenteDados.h"

#include <QString>
#include <optional>

/// The chart-of-accounts translation service of one entity: what depends on
/// the entity's state and exercise year. Built by TPCASP; its holders (the
/// database module, the file generation) share it through std::shared_ptr.
class IPCASP {
public:
    virtual ~IPCASP() = default;

    /// Whether the PCASP regime is in force for the entity's state and year;
    /// the reference database is asked at most once per service.
    virtual bool GetUtilizaPcasp() = 0;
    /// GetUtilizaPcasp() for the states that group their PCASP tables
    /// (PR, TO, RO, MT, AL, RS, PA); False for every other state.
    virtual bool GetUtilizaPcaspGrupoUF() = 0;
    /// Whether the chart of accounts is the standard one (filed under "SP").
    virtual bool GetUtilizaPlanoPadrao() const = 0;
    /// The states whose revenue, expense and chart-of-accounts tables apply:
    /// the entity's own or "SP".
    virtual QString GetUF_RECEITA() const = 0;
    virtual QString GetUF_DESPESA() const = 0;
    virtual QString GetUF_PLANO() const = 0;
    /// Whether revenue codes have the structure introduced in 2018.
    virtual bool GetNovaReceita() const = 0;
    /// The conta-corrente catalogue's answer for a type and a part ("A" the
    /// key column names, "S" a select list, "G" the SQL expression of the
    /// code) under the chart of accounts in use; nothing when no row, part or
    /// exercise matches, which the caller decides about.
    virtual std::optional<ValorContaCorrente> GetContaCorrente(int Tipo, const QString &Parte) const = 0;
};

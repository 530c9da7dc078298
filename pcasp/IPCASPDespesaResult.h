#pragma once

#include <QString>

/// The translation of an expense nature: the debit and credit accounts of its
/// commitment entries and their two SQL filters. The caller holds the only
/// reference (std::shared_ptr) to each result it asks for.
class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;

    virtual QString GetContaDebito() const = 0;
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString &valor) = 0;
    virtual void SetContaCredito(const QString &valor) = 0;
    virtual void SetFiltroDebito(const QString &valor) = 0;
    virtual void SetFiltroCredito(const QString &valor) = 0;
};

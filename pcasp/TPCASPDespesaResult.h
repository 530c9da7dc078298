/*
 * Holds the debit and credit accounts and their filters for one expense translation as four
 * strings. Each getter returns what its setter last stored, or an empty string if nothing was set,
 * which is what GetDespesa leaves when the nature has no table row.
 */
#pragma once

#include "pcasp/IPCASPDespesaResult.h"

/// The service's expense result: created empty, then filled through its setters.
class TPCASPDespesaResult final : public IPCASPDespesaResult {
public:
    QString GetContaDebito() const override { return FContaDebito; }
    QString GetFiltroDebito() const override { return FFiltroDebito; }
    QString GetContaCredito() const override { return FContaCredito; }
    QString GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString &valor) override { FContaDebito = valor; }
    void SetContaCredito(const QString &valor) override { FContaCredito = valor; }
    void SetFiltroDebito(const QString &valor) override { FFiltroDebito = valor; }
    void SetFiltroCredito(const QString &valor) override { FFiltroCredito = valor; }

private:
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};

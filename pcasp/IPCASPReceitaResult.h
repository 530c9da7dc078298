#pragma once

#include <QString>

/// The translation of a revenue nature: the two patrimonial-variation accounts
/// and their two SQL filters. The caller holds the only reference.
class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;

    virtual QString GetCONTA_BALCO_PATRIM_V() const = 0;
    virtual QString GetCONTA_BALCO_PATRIM_C() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString &valor) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString &valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString &valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString &valor) = 0;
};

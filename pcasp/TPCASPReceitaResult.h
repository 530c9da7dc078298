/*
 * Holds the two accounts and two filters of one revenue translation, one pair with the suffix V
 * and one with C. GetReceita fills V from the table's _VARIACAO columns and C from its _COMPETEN
 * columns. Each getter returns what its setter last stored; all four stay empty when the revenue
 * code has no row.
 */
#pragma once

#include "pcasp/IPCASPReceitaResult.h"

/// The service's revenue result: created empty, then filled through its setters.
class TPCASPReceitaResult final : public IPCASPReceitaResult {
public:
    QString GetCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString GetCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString GetFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString GetFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const QString &valor) override { FCONTA_BALCO_PATRIM_V = valor; }
    void SetCONTA_BALCO_PATRIM_C(const QString &valor) override { FCONTA_BALCO_PATRIM_C = valor; }
    void SetFILTRO_BALCO_PATRIM_V(const QString &valor) override { FFILTRO_BALCO_PATRIM_V = valor; }
    void SetFILTRO_BALCO_PATRIM_C(const QString &valor) override { FFILTRO_BALCO_PATRIM_C = valor; }

private:
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};

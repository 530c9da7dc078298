#pragma once

#include <QString>

/// Settings of the translation service that name particular entities.
struct TPCASPConfiguracao {
    /// The registration number (CNPJ, as stored in CADCLI.CGC) of the one MG
    /// entity that keeps the old resource-source grouping (fund group and
    /// code) up to 2017. Empty: no entity does.
    QString CnpjFonteAgrupadaMG;
};

#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QString>

// Numeric fields of the bank and register files hold digits only: letters,
// dots and blanks are dropped, and a value with more digits than its field is
// never cut (the skeleton rejects the row instead).

/// The column's digits, zero-padded on the left to `largura` (never cut);
/// the bank account's fields (CONTA, AGENCIA, BANCO) named as CampoBancario.
CampoRegistro CampoDigitos(int largura, const QString &coluna);

/// Where a bank account's number, agency and bank are corrected.
QString SolucaoContaBancaria();

/// A field of the bank account named by its column (CONTA, AGENCIA or
/// BANCO) for the error log, corrected in the account register.
CampoRegistro CampoBancario(CampoRegistro campo, const QString &coluna);

/// A cheque number field, corrected where `solucao` says.
CampoRegistro CampoCheque(CampoRegistro campo, const QString &solucao);

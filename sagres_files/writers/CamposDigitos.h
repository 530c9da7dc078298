#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

#include <QString>

// Numeric fields of the bank and register files hold digits only: letters,
// dots and blanks are dropped, and a value with more digits than its field is
// never cut (the row is rejected instead, see DigitosCabem).

/// The column's digits, zero-padded on the left to `largura` (never cut).
CampoRegistro CampoDigitos(int largura, const QString &coluna);

/// True when the digits of `texto` fit in `largura`.
bool DigitosCabem(const QString &texto, int largura);

/// A check that rejects the row when the digits of `coluna` do not fit in
/// `largura`; `erro` names the field.
VerificacaoLinha VerificaDigitosCabem(const QString &coluna, int largura, VerificacaoLinha::Chave id,
                                      const QString &erro, const QString &solucao);

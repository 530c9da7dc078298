#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

// The bank-account files. Every file lists an account once: its type comes
// from its details, and details of one account that disagree on the type
// make a rejected row naming the account. The three balance files read the
// same accounts: opened, registered and not closed by the period's end, with
// the money of all their details.

/// "CadastroContaBancaria.txt", 96 characters a record.
DescricaoEscritor EscritorCadastroContaBancaria();
/// "RelacionamentoCCorrenteFontePagadora.txt": a leading record of zeros
/// (37 characters), then one record of 39 per account and source.
DescricaoEscritor EscritorRelacionamentoCCorrenteFontePagadora();
/// "ConciliacaoBancaria.txt", 235 characters a record: each account's
/// statement balance and its pending items, numbered from 1.
DescricaoEscritor EscritorConciliacaoBancaria();
/// "SaldoInicial.txt", 51 characters a record.
DescricaoEscritor EscritorSaldoInicial();
/// "SaldoMensal.txt", 51 characters a record: the accounts' statement
/// balances, then each entity's cash under its own managing unit.
DescricaoEscritor EscritorSaldoMensal();

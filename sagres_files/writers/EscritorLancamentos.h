#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"

/// "LancamentoContabil.txt", 95 characters a record: per numbered journal
/// entry, one record per account, conta-corrente code and document with the
/// net amount and its side. The conta-corrente codes come from the
/// catalogue's "G" expressions of the chart-of-accounts service, types 0 to
/// 10, one part of a union each; one more part gives the lines the file
/// cannot carry (unknown account, entity or bank account, a marker other than
/// "(0)" to "(10)", no kind ...), which become rejected rows. With `design` the whole query is also
/// written to "SQL_CC.TXT" in the module's data folder, for diagnosis.
DescricaoEscritor EscritorLancamentoContabil(bool design = false);

/// Whether the program was started with "design" as its second argument.
bool ArgumentoDesign();

/// Where the "design" dump is written.
QString CaminhoSQLContaCorrente();

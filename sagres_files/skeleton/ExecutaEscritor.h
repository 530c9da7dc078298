#pragma once

class TDM_GeraArquivoTXT;
struct DescricaoEscritor;

/// The writer skeleton: writes the file of a writer told as data. Creates the
/// file, lists it as in progress, runs the writer's preparation and query,
/// checks each row (a failed check is logged and the row is still written),
/// writes one fixed-width record per row and lists the file as finished.
/// Throws on database and file errors and on a cancel.
void ExecutaEscritor(TDM_GeraArquivoTXT &modulo, const DescricaoEscritor &descricao);

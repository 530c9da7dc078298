#pragma once

#include "sagres_files/skeleton/DescricaoEscritor.h"
#include "sagres_files/run/ValoresExecucao.h"

/// "DiarioFinanceiro.txt", 180 characters a record: the period's journal
/// entries are numbered first (NumeracaoSagres), then one record is written
/// per numbered entry with its first description. A line of an unknown
/// entity or of none, or without a kind, is rejected, and so is an entry
/// of the run's entities whose event has a line of no entity.
DescricaoEscritor EscritorDiarioFinanceiro();

/// The entity filter of the journal queries over `alias` (the journal
/// table's alias): none when consolidated; for a type-1 entity its list plus
/// the kind-2 lines of every entity of type 1 or 2; otherwise the list. With
/// `semEntidade`, also the lines of no registered entity (their entity
/// joined as E): the rejected lines a unit's run names (LinhasSemEntidade).
ConsultaSQL FiltroEmpresaDiario(const ValoresExecucao &valores, const QString &alias, bool semEntidade = false);

/// Closing entries (kind 32 and above) are sent only in December.
QString FiltroEncerramento(const ValoresExecucao &valores, const QString &alias);

/// The managing-unit code of a journal record: of the line's entity, or of
/// the screen's entity for a type-1 entity in a run that is not consolidated.
QString UnidadeGestoraDiario(const LinhaConsulta &linha, TDM_GeraArquivoTXT &modulo);

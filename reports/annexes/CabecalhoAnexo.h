#pragma once

#include "reports/annexes/Anexo.h"
#include "reports/annexes/ParametrosAnexo.h"

#include <QString>

namespace report {
class Hooks;
}

/// The title printed under the entity's name ("RELAÇÃO DE EMPENHOS EMITIDOS" ...).
QString TituloAnexo(Anexo anexo);
/// "REFERÊNCIA : MARÇO DE 2019" for annex I, "EXERCÍCIO : 2019" for the others.
QString ReferenciaAnexo(Anexo anexo, const ParametrosAnexo &parametros);
/// "ENTIDADE: " and the entity's name in capitals, or "ENTIDADE: CONSOLIDADO".
QString EntidadeAnexo(const ParametrosAnexo &parametros);
/// "PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2019".
QString PrestacaoContas(int exercicio);

/// Fills the annex header's labels as they print: lblPrestacao, lblPeriodo,
/// LReferencia and ppEntidade.
void RegistraCabecalho(report::Hooks &hooks, Anexo anexo, const ParametrosAnexo &parametros);

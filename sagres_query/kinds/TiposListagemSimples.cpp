// The thirteen flat kinds: one main table filled by the plain adapter, one
// grid of every member, a printed column per chosen member.

#include "sagres_query/kinds/CamposListagem.h"
#include "sagres_query/kinds/TiposListagemPorGrupo.h"

using namespace Qt::StringLiterals;

// Each kind names only the members where it departs from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Index 1, and the only kind in this file that sets legendaForm. Its inscription member is spelled
// numRestosInscritos, and the grid and report columns below use that same spelling. It has no
// somaRodape, so no footer sum field is named.
TipoListagem restosCancelados()
{
    // C++ requires designated initializers in the order TipoListagem declares its members, so a
    // member added to any kind here must take that same relative place, and every member left out
    // keeps its default. The grid names codUnidadeGestora, anoEmissaoEmpenho and
    // codUnidadeOrcamentaria, which this kind does not add after comuns(). It gives numero the
    // second string "Número" where the member itself has "Núm", and gives motivo one where the
    // member has none. Its report columns are written out in full instead of going through
    // comColunasComuns.
    return TipoListagem{
        .indice = 1,
        .item = u"Restos Cancelamentos"_s,
        .classeForm = u"TFrmSAGRES_RestosCancelados"_s,
        .classeModulo = u"TDM_SAGRES_RestosCancelados"_s,
        .recurso = u"/api/v1/restos-cancelamentos"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numRestosInscritos"_s),
                          inteiro(u"numero"_s, u"Núm"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          moeda(u"valor"_s, u"Valor"_s),
                          texto(u"motivo"_s, 255)}),
        .legendaForm = u" Consulta na base de dados o tribunal"_s,
        .painelTitulo = u" Listagem de restos cancelados"_s,
        .tituloRelatorio = u"LISTAGEM DE CANCELAMENTO DE RESTOS"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .grades = {{u"DBGrid1"_s,
                    {},
                    {},
                    {{u"codUnidadeGestora"_s},
                     {u"anoEmissaoEmpenho"_s},
                     {u"codUnidadeOrcamentaria"_s},
                     {u"numRestosInscritos"_s},
                     {u"numero"_s, u"Número"_s},
                     {u"competencia"_s},
                     {u"valor"_s},
                     {u"motivo"_s, u"Motivo"_s}}}},
        .colunasRelatorio = {{u"Unid. Gestora"_s, {u"codUnidadeGestora"_s}},
                             {u"Unid. Orç."_s, {u"codUnidadeOrcamentaria"_s}},
                             {u"Ano Emp."_s, {u"anoEmissaoEmpenho"_s}},
                             {u"Número"_s, {u"numero"_s}},
                             {u"Cód. Restos Insc."_s, {u"numRestosInscritos"_s}},
                             {u"Competência"_s, {u"competencia"_s}},
                             {u"Motivo"_s, {u"motivo"_s}},
                             {u"Valor"_s, {u"valor"_s}}},
    };
}

// Index 2. Only this kind and restosLiquidacoes set imprimirNoInicio. Like four other kinds here
// it names no somaRodape.
TipoListagem pagamentos()
{
    // Fourteen members follow comuns(), with a debit and a credit account each given as bank,
    // agency and account number. The report columns passed to comColunasComuns keep only bank and
    // account number for each side, and leave out both agencies, the account type, the resource
    // source, the cheque and the automatic-debit document.
    return TipoListagem{
        .indice = 2,
        .item = u"Pagamentos"_s,
        .classeForm = u"TFrmSAGRES_Pagamentos"_s,
        .classeModulo = u"TDM_SAGRES_Pagamentos"_s,
        .recurso = u"/api/v1/pagamentos"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numEmpenho"_s, u"Empenho"_s),
                          inteiro(u"numero"_s, u"Núm. Pgto"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          moeda(u"valor"_s, u"Valor"_s),
                          texto(u"codBancoDebito"_s, 5, u"Banco Conta Débito"_s),
                          texto(u"numAgenciaDebito"_s, 10, u"Agência Conta Débito"_s),
                          texto(u"numContaDebito"_s, 50, u"Conta Débito"_s),
                          inteiro(u"tipoContaDebito"_s, u"Tipo de Conta"_s),
                          inteiro(u"tipoFonteRecurso"_s, u"Fonte Recurso"_s),
                          texto(u"chequeEmitido"_s, 20, u"Cheque"_s),
                          texto(u"documentoDebitoAutomatico"_s, 20, u"Doc. Debito Aut."_s),
                          texto(u"codBancoCredito"_s, 10, u"Banco Crédito"_s),
                          texto(u"numAgenciaCredito"_s, 20, u"Ag. Banco Crédito"_s),
                          texto(u"numContaCredito"_s, 50, u"Conta Crédito"_s)}),
        .painelTitulo = u" Listagem de Pagamentos"_s,
        .tituloRelatorio = u"LISTAGEM DE PAGAMENTOS"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = comColunasComuns({{u"Empenho"_s, {u"numEmpenho"_s}},
                                              {u"Pagamento"_s, {u"numero"_s}},
                                              {u"Competência"_s, {u"competencia"_s}},
                                              {u"Banco Débito"_s, {u"codBancoDebito"_s}},
                                              {u"Conta Débito"_s, {u"numContaDebito"_s}},
                                              {u"Banco Crédito"_s, {u"codBancoCredito"_s}},
                                              {u"Conta Crédito"_s, {u"numContaCredito"_s}},
                                              {u"Valor"_s, {u"valor"_s}}}),
        .imprimirNoInicio = true,
    };
}

// Index 4; index 3 belongs to no kind in this file. It sets both a footer sum and
// imprimirNoInicio, which shows that somaRodape is declared before imprimirNoInicio in
// TipoListagem.
TipoListagem restosLiquidacoes()
{
    // The invoice emission date is a ten-wide text member, not a numeric one. The report prints
    // the invoice number, date and value but not its type, access key or series.
    return TipoListagem{
        .indice = 4,
        .item = u"Restos de Liquidações"_s,
        .classeForm = u"TFrmSAGRES_RestosLiquidacoes"_s,
        .classeModulo = u"TDM_SAGRES_RestosLiquidacoes"_s,
        .recurso = u"/api/v1/restos-liquidacoes"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numRestosInscrito"_s, u"Cod. Restos Inscrito"_s),
                          inteiro(u"numero"_s, u"Número"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          inteiro(u"tipoNotaFiscalId"_s, u"Tipo Nota Fiscal"_s),
                          texto(u"numChaveAcessoNfe"_s, 255, u"Chave Acesso Nfe"_s),
                          texto(u"numNotaFiscal"_s, 255, u"Núm. Nota Fiscal"_s),
                          texto(u"serieNotaFiscal"_s, 255),
                          texto(u"dataEmissaoNotaFiscal"_s, 10, u"Data Nota Fiscal"_s),
                          moeda(u"valorNotaFiscal"_s, u"Valor Nota Fiscal"_s),
                          moeda(u"valorLiquidacao"_s, u"Valor Liquidacao"_s)}),
        .painelTitulo = u" Listagem de Restos de Liquidações"_s,
        .tituloRelatorio = u"LISTAGEM RESTOS LIQUIDAÇÃO"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = comColunasComuns({{u"Núm. Restos"_s, {u"numRestosInscrito"_s}},
                                              {u"Número"_s, {u"numero"_s}},
                                              {u"Competência"_s, {u"competencia"_s}},
                                              {u"Núm. Nota F."_s, {u"numNotaFiscal"_s}},
                                              {u"Data"_s, {u"dataEmissaoNotaFiscal"_s}},
                                              {u"Valor Nota F."_s, {u"valorNotaFiscal"_s}},
                                              {u"Valor Liquidação"_s, {u"valorLiquidacao"_s}}}),
        .somaRodape = u"valorLiquidacao"_s,
        .imprimirNoInicio = true,
    };
}

// Index 5, with a footer sum over valor.
TipoListagem estornosLiquidacoes()
{
    // Every one of the six members added after comuns() reaches the report, though competencia is
    // printed before numero.
    return TipoListagem{
        .indice = 5,
        .item = u"Restos de Estornos de Liquidações"_s,
        .classeForm = u"TFrmSAGRES_EstornosLiquidacoes"_s,
        .classeModulo = u"TDM_SAGRES_EstornoLiquidacoes"_s,
        .recurso = u"/api/v1/estornos-liquidacoes"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numEmpenho"_s, u"Núm. Empenho"_s),
                          inteiro(u"numLiquidacao"_s, u"Núm. Liquidação"_s),
                          inteiro(u"numero"_s, u"Número"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          texto(u"motivo"_s, 255, u"Motivo"_s),
                          moeda(u"valor"_s, u"Valor"_s)}),
        .painelTitulo = u" Listagem de Restos de Estornos de Liquidação"_s,
        .tituloRelatorio = u"LISTAGEM DE ESTORNOS LIQUIDAÇÕES"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = comColunasComuns({{u"Empenho"_s, {u"numEmpenho"_s}},
                                              {u"Liquidação"_s, {u"numLiquidacao"_s}},
                                              {u"Competência"_s, {u"competencia"_s}},
                                              {u"Número"_s, {u"numero"_s}},
                                              {u"Motivo"_s, {u"motivo"_s}},
                                              {u"Valor"_s, {u"valor"_s}}}),
        .somaRodape = u"valor"_s,
    };
}

// Index 6, and the only kind in this file built on comunsOrcamentariaAntes() instead of comuns(),
// and the only one that sets capturaErros to false.
TipoListagem restosEstPgtos()
{
    // Its report columns are written out and name codUnidadeGestora and codUnidadeOrcamentaria
    // directly. They leave out anoEmissaoEmpenho and numRestosPagamento, and no footer sum is set.
    return TipoListagem{
        .indice = 6,
        .item = u"Restos de Estornos de Pagamentos"_s,
        .classeForm = u"TFrmSAGRES_RestosEstPgtos"_s,
        .classeModulo = u"TDM_SAGRES_RestosEstPgtos"_s,
        .recurso = u"/api/v1/restos-estornos-pagamentos"_s,
        .campos = campos(comunsOrcamentariaAntes(),
                         {inteiro(u"numRestosInscrito"_s, u"Num. Restos Inscritos"_s),
                          inteiro(u"numRestosPagamento"_s, u"Núm. Restos Pagamento"_s),
                          inteiro(u"numero"_s, u"Número"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          texto(u"motivo"_s, 255, u"Motivo"_s),
                          moeda(u"valor"_s, u"Valor"_s)}),
        .painelTitulo = u" Listagem de Restos Estornos Pagamentos"_s,
        .tituloRelatorio = u"LISTAGEM DE RESTOS DE ESTORNOS DE PAGAMENTOS"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = {{u"Unid. Gestora"_s, {u"codUnidadeGestora"_s}},
                             {u"Unid. Orç."_s, {u"codUnidadeOrcamentaria"_s}},
                             {u"Restos I."_s, {u"numRestosInscrito"_s}},
                             {u"Numero"_s, {u"numero"_s}},
                             {u"Comp."_s, {u"competencia"_s}},
                             {u"Motivo"_s, {u"motivo"_s}},
                             {u"Valor"_s, {u"valor"_s}}},
        .capturaErros = false,
    };
}

// Index 7, with a footer sum over valor.
TipoListagem estornos()
{
    // The columns passed to comColunasComuns cover all five members added here, with competencia
    // printed before numero.
    return TipoListagem{
        .indice = 7,
        .item = u"Estornos"_s,
        .classeForm = u"TFrmSAGRES_Estornos"_s,
        .classeModulo = u"TDM_SAGRES_Estornos"_s,
        .recurso = u"/api/v1/estornos"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numEmpenho"_s, u"Núm. Empenho"_s),
                          inteiro(u"numero"_s, u"Número"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          texto(u"motivo"_s, 255, u"Motivo"_s),
                          moeda(u"valor"_s, u"Valor"_s)}),
        .painelTitulo = u" Listagem de Estornos"_s,
        .tituloRelatorio = u"LISTAGEM DE ESTORNOS"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = comColunasComuns({{u"Empenho"_s, {u"numEmpenho"_s}},
                                              {u"Competência"_s, {u"competencia"_s}},
                                              {u"Número"_s, {u"numero"_s}},
                                              {u"Motivo"_s, {u"motivo"_s}},
                                              {u"Valor"_s, {u"valor"_s}}}),
        .somaRodape = u"valor"_s,
    };
}

// Index 8; index 9 belongs to no kind in this file. This kind has no numero member, and
// filtroVazioCampo names numRestosInscrito, which it does declare.
TipoListagem restosRetencoes()
{
    // The report columns leave out numRestosPagamento. This kind has no member called valor, so
    // its footer sum is valorRetencao.
    return TipoListagem{
        .indice = 8,
        .item = u"Restos de Retenções"_s,
        .classeForm = u"TFrmSAGRES_RestosRetencoes"_s,
        .classeModulo = u"TDM_SAGRES_RestosRetencoes"_s,
        .recurso = u"/api/v1/restos-retencoes"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numRestosInscrito"_s, u"Restos Inscritos"_s),
                          inteiro(u"numRestosPagamento"_s, u"Núm. Pgto Restos"_s),
                          moeda(u"valorRetencao"_s, u"Valor Retenção"_s),
                          inteiro(u"tipoRetencao"_s, u"Tipo Retenção"_s)}),
        .painelTitulo = u" Listagem de Restos de Retenções"_s,
        .tituloRelatorio = u"LISTAGEM DE RESTOS RETENÇÕES"_s,
        .filtroVazioCampo = u"numRestosInscrito"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = comColunasComuns({{u"Restos Insc."_s, {u"numRestosInscrito"_s}},
                                              {u"Tipo de Retenção"_s, {u"tipoRetencao"_s}},
                                              {u"Valor"_s, {u"valorRetencao"_s}}}),
        .somaRodape = u"valorRetencao"_s,
    };
}

// Index 10, with a footer sum over valor.
TipoListagem restosPagamentos()
{
    // Same fourteen-member shape as pagamentos, with numRestosInscrito in place of numEmpenho.
    // Every bank, agency, account, cheque and document member here is fifty wide, while pagamentos
    // uses widths from 5 to 50. Only competencia, the two account numbers and valor are passed to
    // comColunasComuns.
    return TipoListagem{
        .indice = 10,
        .item = u"Restos de Pagamentos"_s,
        .classeForm = u"TFrmSAGRES_RestosPagamentos"_s,
        .classeModulo = u"TDM_SAGRES_RestosPagamentos"_s,
        .recurso = u"/api/v1/restos-pagamentos"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numRestosInscrito"_s, u"Núm. Restos Inscritos"_s),
                          inteiro(u"numero"_s, u"Número"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          moeda(u"valor"_s, u"Valor"_s),
                          texto(u"codBancoDebito"_s, 50, u"Banco Debito"_s),
                          texto(u"numAgenciaDebito"_s, 50, u"Agência Débito"_s),
                          texto(u"numContaDebito"_s, 50, u"Conta Débito"_s),
                          inteiro(u"tipoContaDebito"_s, u"Tipo Conta Débito"_s),
                          inteiro(u"tipoFonteRecurso"_s, u"Fonte de Recurso"_s),
                          texto(u"chequeEmitido"_s, 50, u"Cheque Emitido"_s),
                          texto(u"documentoDebitoAutomatico"_s, 50, u"Doc. Débito automático"_s),
                          texto(u"codBancoCredito"_s, 50, u"Banco Crédito"_s),
                          texto(u"numAgenciaCredito"_s, 50, u"Agência Crédito"_s),
                          texto(u"numContaCredito"_s, 50, u"Conta Crédito"_s)}),
        .painelTitulo = u" Restos Pagamentos"_s,
        .tituloRelatorio = u"LISTAGEM DE RESTOS PAGAMENTOS"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = comColunasComuns({{u"competencia"_s, {u"competencia"_s}},
                                              {u"Conta Débito"_s, {u"numContaDebito"_s}},
                                              {u"Conta Crédito"_s, {u"numContaCredito"_s}},
                                              {u"Valor"_s, {u"valor"_s}}}),
        .somaRodape = u"valor"_s,
    };
}

// Index 11, with a footer sum over valor.
TipoListagem restosEstRetencoes()
{
    // Seven members follow comuns(), but only numRestosInscrito, competencia, motivo and valor are
    // passed to comColunasComuns. numRestosPagamento, tipoRetencao and numero are not printed.
    return TipoListagem{
        .indice = 11,
        .item = u"Restos de Estornos de Retenção"_s,
        .classeForm = u"TFrmSAGRES_RestosEstRetencoes"_s,
        .classeModulo = u"TDM_SAGRES_RestosEstRetencoes"_s,
        .recurso = u"/api/v1/restos-estornos-retencoes"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numRestosInscrito"_s, u"Núm. Restos Inscritos"_s),
                          inteiro(u"numRestosPagamento"_s, u"Núm. Restos Pagamentos"_s),
                          inteiro(u"tipoRetencao"_s, u"Tipo Retenção"_s),
                          inteiro(u"numero"_s, u"Número"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          texto(u"motivo"_s, 255, u"Motivo"_s),
                          moeda(u"valor"_s, u"Valor"_s)}),
        .painelTitulo = u" Listagem de Restos de Estornos de Rerenções"_s,
        .tituloRelatorio = u"LISTAGEM DE RESTOS ESTORNOS RETENÇÕES"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = comColunasComuns({{u"Núm. Restos Inscritos"_s, {u"numRestosInscrito"_s}},
                                              {u"competencia"_s, {u"competencia"_s}},
                                              {u"Motivo"_s, {u"motivo"_s}},
                                              {u"Valor"_s, {u"valor"_s}}}),
        .somaRodape = u"valor"_s,
    };
}

// Index 12, and the only kind in this file that sets periodoNasDuasDatas.
TipoListagem retencoes()
{
    // This kind has no numero or motivo member. filtroVazioCampo names numPagamento instead, and
    // the footer sums valor.
    return TipoListagem{
        .indice = 12,
        .item = u"Retenções"_s,
        .classeForm = u"TFrmSAGRES_Retencoes"_s,
        .classeModulo = u"TDM_SAGRES_Retencoes"_s,
        .recurso = u"/api/v1/retencoes"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numEmpenho"_s, u"Núm. Empenho"_s),
                          inteiro(u"numPagamento"_s, u"Núm. Pagamento"_s),
                          inteiro(u"tipoRetencao"_s, u"Tipo Retenção"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          moeda(u"valor"_s, u"Valor"_s)}),
        .painelTitulo = u" Listagem de Retenções"_s,
        .tituloRelatorio = u"LISTAGEM DE RETENÇÕES"_s,
        .filtroVazioCampo = u"numPagamento"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = comColunasComuns({{u"Núm Empenho"_s, {u"numEmpenho"_s}},
                                              {u"Núm. Pagamento"_s, {u"numPagamento"_s}},
                                              {u"Competência"_s, {u"competencia"_s}},
                                              {u"Tipo Retenção"_s, {u"tipoRetencao"_s}},
                                              {u"Valor"_s, {u"valor"_s}}}),
        .somaRodape = u"valor"_s,
        .periodoNasDuasDatas = true,
    };
}

// Index 13, with a footer sum over valor.
TipoListagem estornosRetencoes()
{
    // The report columns are written out rather than built by comColunasComuns. They put numero
    // first, then the gestora and orçamentária unit codes and anoEmissaoEmpenho, and print all six
    // members added after comuns().
    return TipoListagem{
        .indice = 13,
        .item = u"Estornos de Retenções"_s,
        .classeForm = u"TFrmSAGRES_EstornosRetencoes"_s,
        .classeModulo = u"TDM_SAGRES_EstornosRetencoes"_s,
        .recurso = u"/api/v1/estornos-retencoes"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numEmpenho"_s, u"Núm. Empenho"_s),
                          inteiro(u"numPagamento"_s, u"Núm. Pagamento"_s),
                          inteiro(u"tipoRetencao"_s, u"Tipo Retenção"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          inteiro(u"numero"_s, u"Número"_s),
                          moeda(u"valor"_s, u"Valor"_s)}),
        .painelTitulo = u" Listagem de Estornos de Retenções"_s,
        .tituloRelatorio = u"LISTAGEM DE ESTORNO DE RETENÇÕES"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = {{u"Número"_s, {u"numero"_s}},
                             {u"U. Gest."_s, {u"codUnidadeGestora"_s}},
                             {u"U. Orç."_s, {u"codUnidadeOrcamentaria"_s}},
                             {u"Ano Emp."_s, {u"anoEmissaoEmpenho"_s}},
                             {u"Núm Empenho"_s, {u"numEmpenho"_s}},
                             {u"Núm. Pagamento"_s, {u"numPagamento"_s}},
                             {u"Competência"_s, {u"competencia"_s}},
                             {u"Tipo Retenção"_s, {u"tipoRetencao"_s}},
                             {u"Valor"_s, {u"valor"_s}}},
        .somaRodape = u"valor"_s,
    };
}

// Index 14. With restosCancelados, it is one of two kinds here that define a grid. It has no
// numero member, so filtroVazioCampo names numEmpenho, and it sets no footer sum.
TipoListagem estornosPagamentos()
{
    // The grid lists every member added here plus three common ones, ahead of the rest, and gives
    // none of them a second string. The report columns keep all five added members.
    return TipoListagem{
        .indice = 14,
        .item = u"Estornos de Pagamentos"_s,
        .classeForm = u"TFrmSAGRES_EstornosPagamentos"_s,
        .classeModulo = u"TDM_SAGRES_EstornosPagamentos"_s,
        .recurso = u"/api/v1/estornos-pagamentos"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numEmpenho"_s, u"Empenho"_s),
                          inteiro(u"numPagamento"_s, u"Núm. Pagamento"_s),
                          texto(u"motivo"_s, 255, u"Motivo"_s),
                          moeda(u"valor"_s, u"Valor"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s)}),
        .painelTitulo = u" LISTAGEM DE ESTORNOS DE PAGAMENTOS"_s,
        .tituloRelatorio = u"LISTAGEM DE ESTORNOS DE PAGAMENTOS"_s,
        .filtroVazioCampo = u"numEmpenho"_s,
        .filtroVazioValor = -1,
        .grades = {{u"DBGrid1"_s,
                    {},
                    {},
                    {{u"codUnidadeGestora"_s},
                     {u"anoEmissaoEmpenho"_s},
                     {u"codUnidadeOrcamentaria"_s},
                     {u"numEmpenho"_s},
                     {u"numPagamento"_s},
                     {u"competencia"_s},
                     {u"motivo"_s},
                     {u"valor"_s}}}},
        .colunasRelatorio = comColunasComuns({{u"Empenho"_s, {u"numEmpenho"_s}},
                                              {u"Pagamento"_s, {u"numPagamento"_s}},
                                              {u"Competência"_s, {u"competencia"_s}},
                                              {u"Motivo"_s, {u"motivo"_s}},
                                              {u"Valor"_s, {u"valor"_s}}}),
    };
}

// Index 16; index 15 belongs to no kind in this file. It is the only kind here that sets
// consultaUnidades, a query that selects NOME and CODAUDESP from tabempresa.
TipoListagem restosEstornosLiq()
{
    // The report columns are written out in full. They declare competencia and numero but do not
    // print them, and no footer sum is set.
    return TipoListagem{
        .indice = 16,
        .item = u"Restos de Estornos de Liquidações"_s,
        .classeForm = u"TFrmSAGRES_RestosEstornosLiq"_s,
        .classeModulo = u"TDM_SAGRES_RestosEstornosLiq"_s,
        .recurso = u"/api/v1/restos-estornos-liquidacoes"_s,
        .campos = campos(comuns(),
                         {inteiro(u"numRestosInscrito"_s, u"Núm. Restos Inscritos"_s),
                          inteiro(u"numRestosLiquidacao"_s, u"Núm. Restos Liquidação"_s),
                          inteiro(u"numero"_s, u"Número"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s),
                          texto(u"motivo"_s, 255, u"Motivo"_s),
                          moeda(u"valor"_s, u"Valor"_s)}),
        .painelTitulo = u" Restos de Estornos de Liquidação"_s,
        .tituloRelatorio = u"LISTAGEM DE RESTOS ESTORNO LIQUIDAÇÃO"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .colunasRelatorio = {{u"U. Gest."_s, {u"codUnidadeGestora"_s}},
                             {u"U. Orç."_s, {u"codUnidadeOrcamentaria"_s}},
                             {u"Ano Empenho"_s, {u"anoEmissaoEmpenho"_s}},
                             {u"Restos Insc."_s, {u"numRestosInscrito"_s}},
                             {u"Restos Liquid."_s, {u"numRestosLiquidacao"_s}},
                             {u"Motivo"_s, {u"motivo"_s}},
                             {u"Valor"_s, {u"valor"_s}}},
        .consultaUnidades = u"select NOME,CODAUDESP from tabempresa"_s,
    };
}

} // namespace

// Each kind is built afresh on every call. A kind defined above but missing from this list is
// never returned.
std::vector<TipoListagem> TiposListagemSimples()
{
    // Kinds are listed in ascending indice order, 1 through 16, without 3, 9 and 15.
    return {restosCancelados(), pagamentos(), restosLiquidacoes(), estornosLiquidacoes(), restosEstPgtos(), estornos(), restosRetencoes(), restosPagamentos(), restosEstRetencoes(), retencoes(), estornosRetencoes(), estornosPagamentos(), restosEstornosLiq()};
}

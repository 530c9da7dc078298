// The four kinds whose replies carry nested members: liquidations with their
// invoice, deliveries with the files sent, commitments with their allocation
// and bidding, carry-overs entered with their allocation. They are loaded by
// the serializer and show one grid per nested table.

#include "sagres_query/kinds/CamposListagem.h"
#include "sagres_query/kinds/TiposListagemPorGrupo.h"

using namespace Qt::StringLiterals;

// Each kind names only the members where it departs from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Index 0. Its fields start with comunsOrcamentariaAntes, so managing unit, budget unit, year, and
// notaFiscal is one object, giving one nested row per liquidation. The main table and notaFiscal
// both have members named numero and valor, which campo() tells apart by its table argument. Rows
// accumulate across searches. The printed columns are spelled out because their first caption is
// "Unid. Gestora", not the shared "U. Gest.". The sub-report leaves out dataEmissao, which the
// invoice grid shows. No managing unit is required.
TipoListagem liquidacoes()
{
    return TipoListagem{
        .indice = 0,
        .item = u"Liquidações"_s,
        .classeForm = u"TFrmSagres_Liquidacoes"_s,
        .classeModulo = u"TDM_SAGRES_Liquidacoes"_s,
        .recurso = u"/api/v1/liquidacoes"_s,
        .adaptador = false,
        .preparo = PreparoTabela::Acumula,
        .campos = campos(comunsOrcamentariaAntes(),
                         {inteiro(u"numEmpenho"_s, u"Empenho"_s), inteiro(u"numero"_s, u"Liquidação"_s),
                          dataIso(u"competencia"_s),
                          objeto(u"notaFiscal"_s,
                                 {inteiro(u"codTipoNotaFiscal"_s, u"Tipo Nota Fiscal"_s),
                                  texto(u"numChaveAcesso"_s, 50, u"Chave de Acesso"_s),
                                  texto(u"numero"_s, 100, u"Número"_s), texto(u"numSerie"_s, 100, u"Núm. Série"_s),
                                  dataIso(u"dataEmissao"_s), moeda(u"valor"_s, u"Valor"_s)}),
                          moeda(u"valor"_s, u"Valor"_s)}),
        .legendaForm = u"Consulta na Base de Dados do Tribunal"_s,
        .painelTitulo = u" Listagem de liquidações"_s,
        .tituloRelatorio = u"LISTAGEM DE LIQUIDAÇÕES"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .grades = {{u"DBGrid1"_s, u"Liquidação"_s, {}, {}},
                   {u"GridNotas"_s,
                    u"Nota Fiscal"_s,
                    u"notaFiscal"_s,
                    {{u"codTipoNotaFiscal"_s, u"Tipo Nota Fiscal"_s},
                     {u"numChaveAcesso"_s},
                     {u"numero"_s},
                     {u"numSerie"_s},
                     {u"dataEmissao"_s},
                     {u"valor"_s}}}},
        .colunasRelatorio = {{u"Unid. Gestora"_s, {u"codUnidadeGestora"_s}},
                             {u"Unid. Orç."_s, {u"codUnidadeOrcamentaria"_s}},
                             {u"Ano Emp."_s, {u"anoEmissaoEmpenho"_s}},
                             {u"Num. Emp"_s, {u"numEmpenho"_s}},
                             {u"Núm. Liq."_s, {u"numero"_s}},
                             {u"Competência"_s, {u"competencia"_s}},
                             {u"Valor"_s, {u"valor"_s}}},
        .subRelatorio = SubRelatorio{u"notaFiscal"_s,
                                     {{u"Tipo Nota Fiscal"_s, {u"codTipoNotaFiscal"_s}},
                                      {u"Chave de Acesso"_s, {u"numChaveAcesso"_s}},
                                      {u"Número"_s, {u"numero"_s}},
                                      {u"Série"_s, {u"numSerie"_s}},
                                      {u"Valor"_s, {u"valor"_s}}}},
        .checaUnidade = false,
    };
}

// Index 3, the only kind in this file whose rows are replaced, with the reply reduced to ASCII
// before parsing. Its members are its own rather than comuns(), and arquivosEnviados is an array
// giving one nested row per file sent. The two grids sit side by side. The file grid keeps the
// three competence columns hidden, while the sub-report prints them as one Competência column. The
// sum of values uses its own format with an explicit negative section instead of the field's.
// Print is enabled before any search, and the send-type group is shown.
TipoListagem envios()
{
    return TipoListagem{
        .indice = 3,
        .item = u"Envios"_s,
        .classeForm = u"TFrmSAGRES_Envio"_s,
        .classeModulo = u"TDM_SAGRES_Envios"_s,
        .recurso = u"/api/v1/envios"_s,
        .adaptador = false,
        .preparo = PreparoTabela::RecriaAscii,
        .campos = {texto(u"codUnidadeGestora"_s, 6, u"Unid. Gestora"_s), texto(u"tipoEnvio"_s, 10, u"Tipo Envio"_s),
                   texto(u"situacao"_s, 50, u"Situação"_s), inteiro(u"ano"_s, u"Ano"_s), inteiro(u"mes"_s, u"Mês"_s),
                   inteiro(u"dia"_s, u"Dia"_s),
                   lista(u"arquivosEnviados"_s,
                         {texto(u"nome"_s, 255, u"Nome"_s), inteiro(u"anoCompetencia"_s, u"Ano"_s),
                          inteiro(u"mesCompetencia"_s, u"Mês"_s), inteiro(u"diaCompetencia"_s, u"Dia"_s),
                          inteiro(u"numeroLinhas"_s, u"Qtde LInhas"_s),
                          moeda(u"somaDosValores"_s, u"Soma dos valores"_s),
                          texto(u"semMovimentacao"_s, 3, u"Tem Movimentação"_s),
                          texto(u"enviadoEm"_s, 10, u"Data de Envio"_s),
                          texto(u"atualizadoEm"_s, 30, u"Atualizado Em"_s)})},
        .painelTitulo = u" Listagem de arquivos enviados"_s,
        .tituloRelatorio = u"LISTAGEM DE ARQUIVOS ENVIADOS"_s,
        .filtroVazioCampo = u"tipoEnvio"_s,
        .filtroVazioValor = QString(),
        .arranjo = ArranjoGrades::LadoALado,
        .grades = {{u"GridEnvio"_s,
                    u"Envio"_s,
                    {},
                    {{u"codUnidadeGestora"_s, u"Unid. Gestora"_s},
                     {u"tipoEnvio"_s, u"Tipo Envio"_s},
                     {u"situacao"_s, u"Situação"_s},
                     {u"dia"_s},
                     {u"mes"_s},
                     {u"ano"_s}}},
                   {u"GridArqEnviados"_s,
                    u"Arquivos Enviados"_s,
                    u"arquivosEnviados"_s,
                    {{u"enviadoEm"_s, u"Enviado Em"_s},
                     {u"atualizadoEm"_s, u"Atualizado Em"_s},
                     {u"nome"_s, u"Nome"_s},
                     {u"numeroLinhas"_s, u"Qtde Linhas"_s},
                     {u"semMovimentacao"_s, u"Sem movimentação?"_s},
                     {u"somaDosValores"_s, u"Soma dos Valores"_s},
                     {u"diaCompetencia"_s, u"Dia Competência"_s, false},
                     {u"mesCompetencia"_s, u"Mês Competência"_s, false},
                     {u"anoCompetencia"_s, u"Ano Competência"_s, false}}}},
        .colunasRelatorio = {{u"U. Gest."_s, {u"codUnidadeGestora"_s}},
                             {u"Tipo Envio"_s, {u"tipoEnvio"_s}},
                             {u"Situação"_s, {u"situacao"_s}},
                             {u"Competência"_s, {u"dia"_s, u"mes"_s, u"ano"_s}}},
        .subRelatorio = SubRelatorio{u"arquivosEnviados"_s,
                                     {{u"Nome"_s, {u"nome"_s}},
                                      {u"Competência"_s, {u"diaCompetencia"_s, u"mesCompetencia"_s, u"anoCompetencia"_s}},
                                      {u"Tem Movimentação"_s, {u"semMovimentacao"_s}},
                                      {u"Enviado Em"_s, {u"enviadoEm"_s}},
                                      {u"Soma dos Valores"_s, {u"somaDosValores"_s}, u"#,0.00;-#,0.00"_s}}},
        .checaUnidade = false,
        .imprimirNoInicio = true,
        .teclasNasListas = true,
        .tipoEnvio = true,
    };
}

// The nine members of a commitment's allocation object. Codes go as text except nature, modality
// and funding source, which are integers. Both the members and their types differ from
// dotacaoRestos, so the two lists are kept apart.
std::vector<data::FieldDef> dotacaoEmpenho()
{
    return {texto(u"codFuncao"_s, 5, u"Função"_s),
            texto(u"codSubFuncao"_s, 5, u"Sub Função"_s),
            texto(u"codPrograma"_s, 5, u"Programa"_s),
            texto(u"codAcao"_s, 5, u"Ação"_s),
            texto(u"codCategoriaEconomica"_s, 1, u"Categoria Econômica"_s),
            inteiro(u"codNaturezaDespesa"_s, u"Natureza Despesa"_s),
            inteiro(u"codModalidadeDespesa"_s, u"Modalidade Despesa"_s),
            texto(u"codElementoDespesa"_s, 3, u"Elemento Despesa"_s),
            inteiro(u"tipoFonteRecurso"_s, u"Fonte de Recurso"_s)};
}

// Index 9. Its fields use comuns(), so the year comes before the budget unit, followed by two
// objects, dotacao and licitacao. Each object has its own grid over the selected commitment,
// showing all its fields because its column list is empty. valor has no label, so the grid titles
// it by its name. The footer sums valor, and the print adds ordenador, history and value after the
// shared columns. Rows accumulate, and Down and Up move through the lists.
TipoListagem empenhos()
{
    return TipoListagem{
        .indice = 9,
        .item = u"Empenhos"_s,
        .classeForm = u"TFrmSAGRES_Empenhos"_s,
        .classeModulo = u"TDM_SAGRES_Empenho"_s,
        .recurso = u"/api/v1/empenhos"_s,
        .adaptador = false,
        .preparo = PreparoTabela::Acumula,
        .campos = campos(comuns(),
                         {inteiro(u"numero"_s, u"Número"_s), objeto(u"dotacao"_s, dotacaoEmpenho()),
                          texto(u"codSubElemento"_s, 255, u"Sub Elemento"_s),
                          objeto(u"licitacao"_s,
                                 {texto(u"numero"_s, 10, u"Número"_s), inteiro(u"modalidade"_s, u"Modalidade"_s)}),
                          inteiro(u"tipo"_s, u"Tipo"_s), texto(u"competencia"_s, 10, u"Competência"_s),
                          moeda(u"valor"_s), texto(u"historico"_s, 255, u"Histórico"_s),
                          texto(u"cpfCnpjFornecedor"_s, 20, u"Documento"_s), inteiro(u"tipoMeta"_s, u"Tipo Meta"_s),
                          texto(u"numeroObra"_s, 20, u"Núm. Obra"_s),
                          texto(u"cpfOrdenador"_s, 20, u"Doc. Ordenador"_s)}),
        .painelTitulo = u" Listagem de empenhos"_s,
        .tituloRelatorio = u"LISTAGEM DE EMPENHOS"_s,
        .filtroVazioCampo = u"numero"_s,
        .filtroVazioValor = -1,
        .grades = {{u"GridEmp"_s, u"Empenho"_s, {}, {}},
                   {u"GridDotac"_s, u"Dotação do empenho selecionado"_s, u"dotacao"_s, {}},
                   {u"GridLicit"_s, u"Dados da licitação"_s, u"licitacao"_s, {}}},
        .colunasRelatorio = comColunasComuns({{u"Ordenador"_s, {u"cpfOrdenador"_s}},
                                              {u"Histórico"_s, {u"historico"_s}},
                                              {u"Valor"_s, {u"valor"_s}}}),
        .somaRodape = u"valor"_s,
        .checaUnidade = false,
        .teclasNasListas = true,
    };
}

// Nineteen members of a carry-over's allocation, all text, mostly pairs of a code and its
// description, with width 255 for each description.
std::vector<data::FieldDef> dotacaoRestos()
{
    return {texto(u"codFuncao"_s, 5, u"Função"_s),
            texto(u"descFuncao"_s, 255, u"Descrição Função"_s),
            texto(u"codSubfuncao"_s, 5, u"Sub Função"_s),
            texto(u"descSubfuncao"_s, 255, u"Descrição SubFunção"_s),
            texto(u"codPrograma"_s, 5, u"Programa"_s),
            texto(u"descPrograma"_s, 255, u"Descrição do programa"_s),
            texto(u"codAcao"_s, 5, u"Ação"_s),
            texto(u"descAcao"_s, 255, u"Descrição da Ação"_s),
            texto(u"codClassificacao"_s, 10, u"Classificação"_s),
            texto(u"codCategoriaEconomica"_s, 10, u"Categoria Econômica"_s),
            texto(u"descCategoriaEconomica"_s, 255, u"Descrição Categoria Econômica"_s),
            texto(u"codNaturaDespesa"_s, 10, u"Natureza da Despesa"_s),
            texto(u"descNaturezaDespesa"_s, 255, u"Descrição da Natureza da Despesa"_s),
            texto(u"codModalidade"_s, 10, u"Modalidade"_s),
            texto(u"descModalidade"_s, 255, u"Descrição da modalidade"_s),
            texto(u"codElemento"_s, 10, u"Elemento"_s),
            texto(u"descricaoElemento"_s, 255, u"Descrição do Elemento"_s),
            texto(u"tipoFonteRecurso"_s, 10, u"Fonte de Recurso"_s),
            texto(u"descTipoRecurso"_s, 255, u"Descrição da fonte de recurso"_s)};
}

// Index 15, the only kind in this file that leaves checaUnidade on, so a managing unit is
// required. Its fields use comuns() plus unit descriptions, creditor, history and three money
// amounts. restosInscritodotacao is one object with a grid of all its fields. The empty-table
// filter is on the commitment year. The print lists only the two units and their descriptions,
// with no footer sum. The unit query is set explicitly rather than taken from the default text.
TipoListagem restosInscritos()
{
    return TipoListagem{
        .indice = 15,
        .item = u"Restos Inscritos"_s,
        .classeForm = u"TFrmSAGRES_RestosInscritos"_s,
        .classeModulo = u"TDM_SAGRES_RestosInscritos"_s,
        .recurso = u"/api/v1/restos-inscritos"_s,
        .adaptador = false,
        .preparo = PreparoTabela::Acumula,
        .campos = campos(comuns(),
                         {texto(u"descUnidadeGestora"_s, 255, u"Desc. Unid. Gestora"_s),
                          texto(u"descUnidadeOrcamentaria"_s, 255, u"Des. Unid. Orç."_s),
                          texto(u"codSubelemento"_s, 10, u"Sub Elemento"_s),
                          texto(u"descSubelemento"_s, 255, u"Descrição Sub Elemento"_s),
                          objeto(u"restosInscritodotacao"_s, dotacaoRestos()), inteiro(u"numero"_s, u"Número"_s),
                          texto(u"competencia"_s, 10, u"Competência"_s), texto(u"codCredor"_s, 10, u"Cód. Credor"_s),
                          texto(u"nomeCredor"_s, 255, u"Nome Credor"_s), texto(u"historico"_s, 255, u"Histórico"_s),
                          moeda(u"valorInscrito"_s, u"Valor Inscrito"_s),
                          moeda(u"valorProcessado"_s, u"Valor Processado"_s),
                          moeda(u"valorNaoProcessado"_s, u"Valor não processado"_s)}),
        .painelTitulo = u" Listagem de Restos Inscritos"_s,
        .tituloRelatorio = u"LISTAGEM DE RESTOS INSCRITOS"_s,
        .filtroVazioCampo = u"anoEmissaoEmpenho"_s,
        .filtroVazioValor = -1,
        .grades = {{u"GridRestos"_s, u"Restos Inscritos"_s, {}, {}},
                   {u"GridDotacao"_s, u"Dotação"_s, u"restosInscritodotacao"_s, {}}},
        .colunasRelatorio = {{u"U. Gest."_s, {u"codUnidadeGestora"_s}},
                             {u"U. Orç."_s, {u"codUnidadeOrcamentaria"_s}},
                             {u"Desc. Unid Gestora"_s, {u"descUnidadeGestora"_s}},
                             {u"Desc. Unid. Orçamentária"_s, {u"descUnidadeOrcamentaria"_s}}},
        .consultaUnidades = u"select NOME,CODAUDESP from tabempresa"_s,
    };
}

} // namespace

// Returned in index order 0, 3, 9, 15, though TiposListagem sorts them with the simple kinds
// anyway. Each call builds the kinds anew.
std::vector<TipoListagem> TiposListagemAninhados()
{
    return {liquidacoes(), envios(), empenhos(), restosInscritos()};
}

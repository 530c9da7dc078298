/*
 * Holds the table that says, for each box with a web reply, the reply's kind name, which record
 * fields become which members and how each is read, the nested objects, and the member summed per
 * file. The one-letter helpers each build a Membro with a fixed reading. comuns puts the three
 * leading fields shared by the expense records in front of a kind's own members. TiposResposta
 * builds the table once and returns the same vector on every call; RespostasDemo looks kinds up in
 * it by box number.
 */
#include "tools/sagresdemo/TiposResposta.h"

using namespace Qt::Literals::StringLiterals;

namespace sagresdemo {

namespace {

Membro T(const QString &nome, int campo) { return {nome, campo, Leitura::Texto}; }
Membro I(const QString &nome, int campo) { return {nome, campo, Leitura::Inteiro}; }
Membro V(const QString &nome, int campo) { return {nome, campo, Leitura::Valor}; }
// C reads a ddMMyyyy field as month and year, always under the member name competencia.
Membro C(int campo) { return {u"competencia"_s, campo, Leitura::Competencia}; }
// Reads no field: index -1 is never used, because leMembro returns the delivery's own month as
// MM/yyyy before touching the fields.
const Membro periodo{u"competencia"_s, -1, Leitura::Periodo};

/// The first fields of every expense record: managing unit, year, budget unit.
std::vector<Membro> comuns(std::vector<Membro> proprios)
{
    // Fields 0 to 2 of the record come first. The kind's own members follow in the order given,
    // whatever their field indexes, so empenhos can list field 15 right after field 2.
    std::vector<Membro> membros = {T(u"codUnidadeGestora"_s, 0), I(u"anoEmissaoEmpenho"_s, 1),
                                   T(u"codUnidadeOrcamentaria"_s, 2)};
    membros.insert(membros.end(), proprios.begin(), proprios.end());
    return membros;
}

/// The payment records, this year's and the carry-overs', share a layout.
std::vector<Membro> pagamento(const QString &numEmpenho)
{
    // The name for field 3 is passed in, so one layout serves both payment kinds: numEmpenho for
    // box 15 and numRestosInscrito for box 24.
    return comuns({I(numEmpenho, 3), I(u"numero"_s, 4), C(5), V(u"valor"_s, 6), T(u"numContaDebito"_s, 7),
                   T(u"numAgenciaDebito"_s, 8), T(u"codBancoDebito"_s, 9), T(u"chequeEmitido"_s, 10),
                   T(u"documentoDebitoAutomatico"_s, 11), T(u"codBancoCredito"_s, 12),
                   T(u"numAgenciaCredito"_s, 13), T(u"numContaCredito"_s, 14), I(u"tipoFonteRecurso"_s, 15),
                   I(u"tipoContaDebito"_s, 16)});
}

// Box numbers are those of the program's writers, and every field index must be below the number
// of fields that box's writer has. Not every field is read: estornos-pagamentos reads 6 and then
// 8, and restos-estornos-pagamentos reads 7 and then 9.
std::vector<TipoResposta> tipos()
{
    // Each entry holds the kind name, the box number, the top-level members, the nested objects
    // with their own members, and the name of the member summed into somaDosValores. Dates differ
    // by kind: liquidacoes writes ISO dates such as 2019-03-05, while restos-liquidacoes writes
    // its note date as 05/03/2019. The retention kinds take competencia from the period rather
    // than from a field. restos-inscritos lists its members without comuns, because its unit
    // description sits at field 1.
    return {
        {u"liquidacoes"_s, 13,
         comuns({I(u"numEmpenho"_s, 3), I(u"numero"_s, 4), {u"competencia"_s, 5, Leitura::DataIso},
                 V(u"valor"_s, 12)}),
         {{u"notaFiscal"_s,
           {I(u"codTipoNotaFiscal"_s, 6), T(u"numChaveAcesso"_s, 7), T(u"numero"_s, 8), T(u"numSerie"_s, 9),
            {u"dataEmissao"_s, 10, Leitura::DataIso}, V(u"valor"_s, 11)}}},
         u"valor"_s},
        {u"restos-cancelamentos"_s, 23,
         comuns({I(u"numRestosInscritos"_s, 3), I(u"numero"_s, 4), C(5), V(u"valor"_s, 6), T(u"motivo"_s, 7)}),
         {}, u"valor"_s},
        {u"pagamentos"_s, 15, pagamento(u"numEmpenho"_s), {}, u"valor"_s},
        {u"restos-liquidacoes"_s, 39,
         comuns({I(u"numRestosInscrito"_s, 3), I(u"numero"_s, 4), C(5), I(u"tipoNotaFiscalId"_s, 6),
                 T(u"numChaveAcessoNfe"_s, 7), T(u"numNotaFiscal"_s, 8), T(u"serieNotaFiscal"_s, 9),
                 {u"dataEmissaoNotaFiscal"_s, 10, Leitura::DataBr}, V(u"valorNotaFiscal"_s, 11),
                 V(u"valorLiquidacao"_s, 12)}),
         {}, u"valorLiquidacao"_s},
        {u"estornos-liquidacoes"_s, 14,
         comuns({I(u"numEmpenho"_s, 3), I(u"numLiquidacao"_s, 4), I(u"numero"_s, 5), C(6), T(u"motivo"_s, 7),
                 V(u"valor"_s, 8)}),
         {}, u"valor"_s},
        {u"restos-estornos-pagamentos"_s, 25,
         comuns({I(u"numRestosInscrito"_s, 3), I(u"numRestosPagamento"_s, 4), I(u"numero"_s, 5), C(6),
                 T(u"motivo"_s, 7), V(u"valor"_s, 9)}),
         {}, u"valor"_s},
        {u"estornos"_s, 12,
         comuns({I(u"numEmpenho"_s, 3), I(u"numero"_s, 4), C(5), V(u"valor"_s, 6), T(u"motivo"_s, 7)}), {},
         u"valor"_s},
        {u"restos-retencoes"_s, 26,
         comuns({I(u"numRestosInscrito"_s, 3), I(u"numRestosPagamento"_s, 4), V(u"valorRetencao"_s, 5),
                 I(u"tipoRetencao"_s, 6), periodo}),
         {}, u"valorRetencao"_s},
        {u"empenhos"_s, 11,
         comuns({I(u"numero"_s, 15), T(u"codSubElemento"_s, 12), I(u"tipo"_s, 16), C(17), V(u"valor"_s, 18),
                 T(u"historico"_s, 19), T(u"cpfCnpjFornecedor"_s, 21), T(u"numeroObra"_s, 23),
                 T(u"cpfOrdenador"_s, 25)}),
         {{u"dotacao"_s,
           {T(u"codFuncao"_s, 3), T(u"codSubFuncao"_s, 4), T(u"codPrograma"_s, 5), T(u"codAcao"_s, 6),
            T(u"codCategoriaEconomica"_s, 8), I(u"codNaturezaDespesa"_s, 9), I(u"codModalidadeDespesa"_s, 10),
            T(u"codElementoDespesa"_s, 11), I(u"tipoFonteRecurso"_s, 24)}},
          {u"licitacao"_s, {T(u"numero"_s, 14), I(u"modalidade"_s, 13)}}},
         u"valor"_s},
        {u"restos-pagamentos"_s, 24, pagamento(u"numRestosInscrito"_s), {}, u"valor"_s},
        {u"restos-estornos-retencoes"_s, 38,
         comuns({I(u"numRestosInscrito"_s, 3), I(u"tipoRetencao"_s, 4), I(u"numero"_s, 6), C(7),
                 T(u"motivo"_s, 8), V(u"valor"_s, 9)}),
         {}, u"valor"_s},
        {u"retencoes"_s, 17,
         comuns({I(u"numEmpenho"_s, 3), I(u"numPagamento"_s, 4), V(u"valor"_s, 5), I(u"tipoRetencao"_s, 6),
                 periodo}),
         {}, u"valor"_s},
        {u"estornos-retencoes"_s, 37,
         comuns({I(u"numEmpenho"_s, 3), I(u"numPagamento"_s, 4), I(u"tipoRetencao"_s, 5), I(u"numero"_s, 6),
                 V(u"valor"_s, 7), periodo}),
         {}, u"valor"_s},
        {u"estornos-pagamentos"_s, 16,
         comuns({I(u"numEmpenho"_s, 3), I(u"numPagamento"_s, 4), C(5), T(u"motivo"_s, 6), V(u"valor"_s, 8)}), {},
         u"valor"_s},
        {u"restos-inscritos"_s, 42,
         {T(u"codUnidadeGestora"_s, 0), T(u"descUnidadeGestora"_s, 1), I(u"anoEmissaoEmpenho"_s, 2),
          T(u"codUnidadeOrcamentaria"_s, 3), T(u"descUnidadeOrcamentaria"_s, 4), T(u"codSubelemento"_s, 22),
          T(u"descSubelemento"_s, 23), I(u"numero"_s, 24), periodo, T(u"nomeCredor"_s, 27),
          T(u"historico"_s, 30), V(u"valorInscrito"_s, 31), V(u"valorProcessado"_s, 32),
          V(u"valorNaoProcessado"_s, 33)},
         {{u"restosInscritodotacao"_s,
           {T(u"codFuncao"_s, 5), T(u"descFuncao"_s, 6), T(u"codSubfuncao"_s, 7), T(u"descSubfuncao"_s, 8),
            T(u"codPrograma"_s, 9), T(u"descPrograma"_s, 10), T(u"codAcao"_s, 11), T(u"descAcao"_s, 12),
            T(u"codClassificacao"_s, 13), T(u"codCategoriaEconomica"_s, 14), T(u"descCategoriaEconomica"_s, 15),
            T(u"codNaturaDespesa"_s, 16), T(u"descNaturezaDespesa"_s, 17), T(u"codModalidade"_s, 18),
            T(u"descModalidade"_s, 19), T(u"codElemento"_s, 20), T(u"descricaoElemento"_s, 21),
            T(u"tipoFonteRecurso"_s, 28), T(u"descTipoRecurso"_s, 29)}}},
         u"valorInscrito"_s},
        {u"restos-estornos-liquidacoes"_s, 40,
         comuns({I(u"numRestosInscrito"_s, 3), I(u"numRestosLiquidacao"_s, 4), C(5), T(u"motivo"_s, 6),
                 V(u"valor"_s, 7)}),
         {}, u"valor"_s},
    };
}

} // namespace

// Returns the same vector on every call, so the pointers tipoRespostaDa hands out stay valid until
// the program ends.
const std::vector<TipoResposta> &TiposResposta()
{
    // Initialized on the first call only; the language runs tipos() once even if the first calls
    // come from several threads.
    static const std::vector<TipoResposta> todos = tipos();
    return todos;
}

} // namespace sagresdemo

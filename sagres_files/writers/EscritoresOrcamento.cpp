/*
 * Builds the writer descriptions of the budget-opening registers: budget units, programmes,
 * actions and allocations. Each public function fills a DescricaoEscritor with its box and
 * sequence numbers, a query factory, the row checks and the fixed-width fields. The query is built
 * only when the factory is called with the module, so filters follow that run's values. The
 * budget-unit checks also query the module's connection inside its active transaction, once per
 * row checked. Helpers in the anonymous namespace build empty-column checks, the unit lookup, the
 * unit's identifying text and cleaned, cut text.
 */
#include "sagres_files/writers/EscritoresOrcamento.h"

#include "core/helpers/Formatadores.h"
#include "platform/data/FieldText.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/LinhasRejeitadas.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

/// A check that fails when the column is null or a zero-length text.
VerificacaoLinha vazia(const QString &coluna, const QString &erro, const QString &solucao)
{
    // The identification slot is left empty. The column name is captured by value, so the check
    // outlives the caller's string.
    return {[coluna](Linha l, Modulo) { return l.vazio(coluna); }, {}, erro, solucao};
}

/// The register row of a budget unit, looked up by the code the row carries.
std::optional<fb::Value> unidadeDoCadastro(Linha l, Modulo m, const QString &coluna)
{
    // The unit code is bound as a parameter. Only the column name is concatenated into the SQL, so
    // callers pass fixed names. The existence check below reads an empty optional as a unit
    // missing from the register.
    return fb::Statement::queryScalar(m.Conexao(), m.TransacaoAtiva(),
                                      u"SELECT "_s + coluna + u" FROM TABUNIDADE WHERE CODLO = ?"_s,
                                      {fb::Value(l.texto(u"UNIDADE"_s))});
}

/// "(PODER) (órgão) (unidade)" of the unit's register row.
QString idUnidade(Linha l, Modulo m)
{
    // Example: unit "10203" whose register row has PODER "L" gives "(L) (02) (03)". Without a
    // register row, the power part is empty: "() (02) (03)".
    const QString codlo = l.texto(u"UNIDADE"_s);
    // Runs one extra query for each row that needs this text.
    const std::optional<fb::Value> poder = unidadeDoCadastro(l, m, u"PODER"_s);
    return u"("_s + (poder ? data::FieldText::plain(*poder) : QString()) + u") ("_s + codlo.mid(1, 2) + u") ("_s
           + codlo.mid(3, 2) + u")"_s;
}

/// A free text cleaned, stripped of its line breaks and cut.
QString textoSemQuebras(const QString &texto, int tamanho)
{
    // Cleaning and stripping happen before the cut, so the length counts the cleaned text.
    return TiraQuebras(LimpaTexto(texto)).left(tamanho);
}

// The solution shared by the secretary's name, CPF and act checks and by the legal-nature type
// check.
const QString solucaoSecretario =
    u"INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO SAGRES, RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS (KOVA - SAGRES)"_s;

} // namespace

DescricaoEscritor EscritorUnidadeOrcamentaria()
{
    DescricaoEscritor d;
    // Box 0 and sequence 2: the first of these writers.
    d.caixa = 0;
    d.seq = 2;
    d.tipo = u"UNIDADE ORCAMENTARIA"_s;
    d.consulta = [](Modulo m) {
        // Only units with an allocation row that names an entity are sent. TIPO and SAGRES_ATO are
        // the first characters of their register columns.
        ConsultaSQL c(
            u" SELECT DISTINCT    TABUNIDADE.CODLO AS UNIDADE,    TABUNIDADE.NOME,    SUBSTRING(TABUNIDADE.CODTCE FROM 1 FOR 1) AS \"TIPO\",    TABUNIDADE.SAGRES_NOME,    TABUNIDADE.SAGRES_CPF,    SUBSTRING(TABUNIDADE.SAGRES_ATO FROM 1 FOR 1) AS \"SAGRES_ATO\"  FROM TABUNIDADE  INNER JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO  LEFT JOIN TABEMPRESA E ON E.EMPRESA = DESORC.EMPRESA  WHERE DESORC.EMPRESA IS NOT NULL "_s);
        // Restricts the units by their insertion date in the register.
        c.junta(FiltroInsercao(m.Valores, u"TABUNIDADE.DT_INSERIR"_s));
        // This file has no entity-list form: only the type-1 form restricts it.
        if (!m.Valores.consolidado && m.Valores.empresaTipo1)
            c.texto(u" AND  SUBSTRING(TABUNIDADE.CODTCE FROM 1 FOR 1) IN (1,2) "_s);
        return c;
    };
    // Looks the row's code up again in TABUNIDADE through the module's transaction.
    VerificacaoLinha inexistente{
        [](Linha l, Modulo m) { return !unidadeDoCadastro(l, m, u"CODLO"_s); }, {},
        u"CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"_s,
        u"ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"_s, true};
    // Names the failing unit by power, organ and unit through idUnidade.
    VerificacaoLinha semNome{[](Linha l, Modulo) { return l.vazio(u"NOME"_s); }, idUnidade,
                             u"DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"_s,
                             u"INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"_s,
                             true};
    // Checks run on each row: the code, its presence in the register, the name, then the
    // secretary's name, CPF and act, and the legal-nature type.
    d.verificacoes = {
        vazia(u"UNIDADE"_s, u"CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"_s,
              u"INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"_s),
        inexistente,
        semNome,
        vazia(u"SAGRES_NOME"_s, u"NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"_s, solucaoSecretario),
        vazia(u"SAGRES_CPF"_s, u"CPF DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"_s, solucaoSecretario),
        vazia(u"SAGRES_ATO"_s, u"INSTRUCAO NORMATIVA DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"_s,
              solucaoSecretario),
        vazia(u"TIPO"_s, u"TIPO DA NATUREZA JURÍDICA DA UNIDADE ORCAMENTARIA INVALIDO"_s, solucaoSecretario),
    };
    // The widths shown add up to 135, so the budget-unit field takes the remaining 5 of the
    // 140-character record.
    d.campos = {{6, FormatoCampo::UnidadeGestora, {}, {}},        campos::UnidadeOrcamentaria(),
                {50, FormatoCampo::Texto, u"NOME"_s, {}},      {60, FormatoCampo::Texto, u"SAGRES_NOME"_s, {}},
                {11, FormatoCampo::Numero, u"SAGRES_CPF"_s, {}}, {1, FormatoCampo::ComoEsta, u"SAGRES_ATO"_s, {}},
                {1, FormatoCampo::ComoEsta, u"TIPO"_s, {}},    {6, FormatoCampo::Terminador, {}, {}}};
    return d;
}

DescricaoEscritor EscritorProgramas()
{
    DescricaoEscritor d;
    d.caixa = 1;
    d.seq = 3;
    d.tipo = u"PROGRAMAS"_s;
    // The LEFT JOIN keeps programmes that have no multi-year plan row; their objectives come back
    // null and are handled below.
    d.consulta = [](Modulo m) {
        return ConsultaSQL(
                   u" SELECT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.OBJ_MILENIO  FROM TABPROGRAMA A  LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA  WHERE A.PROGRAMA IS NOT NULL "_s)
            .junta(FiltroInsercao(m.Valores, u"A.DT_INSERIR"_s));
    };
    // Shared by both checks to name the failing programme.
    const auto nome = [](Linha l, Modulo) { return l.texto(u"NOME"_s); };
    d.verificacoes = {
        {[](Linha l, Modulo) { return l.vazio(u"NOME"_s); }, nome, u"DENOMINACAO DO PROGRAMA INVALIDO"_s,
         u"INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"_s},
        {[](Linha l, Modulo) { return l.vazio(u"OBJ_MILENIO"_s); }, nome, u"OBJETIVO DO MILÊNIO INVALIDO"_s,
         u"INFORME NO MENU \"RELACIONAMENTO SAGRES\", \"RELACIONAMENTO OBEJETIVO DO MILÊNIO / PROGRAMAS DO PPA\""_s},
    };
    // The name is cut to 69 so that the 70th character is always a blank.
    d.campos = {{6, FormatoCampo::UnidadeGestora, {}, {}},
                {4, FormatoCampo::Numero, u"PROGRAMA"_s, {}},
                CampoRegistro(70, [](Linha l, Modulo) { return textoSemQuebras(l.texto(u"NOME"_s), 69); }).cortado(),
                CampoRegistro(150,
                              [](Linha l, Modulo) {
                                  // An empty objective is replaced by a placeholder before
                                  // cleaning, and cut to the full 150 width.
                                  return textoSemQuebras(
                                      l.vazio(u"OBJETIVOS"_s) ? u"NADA INFORMADO"_s : l.texto(u"OBJETIVOS"_s), 150);
                              })
                    .cortado(),
                {2, FormatoCampo::Numero, u"OBJ_MILENIO"_s, {}},
                {6, FormatoCampo::Terminador, {}, {}}};
    return d;
}

DescricaoEscritor EscritorAcao()
{
    DescricaoEscritor d;
    d.caixa = 2;
    d.seq = 4;
    d.tipo = u"ACAO"_s;
    d.consulta = [](Modulo m) {
        // Any type other than '1' or '2', null included, is sent as '0'.
        return ConsultaSQL(
                   u" SELECT DISTINCT    TABPROJATIV.PROJATIV,    TABPROJATIV.NOME,    CASE      WHEN TABPROJATIV.TIPO = '1' THEN '1'      WHEN TABPROJATIV.TIPO = '2' THEN '2'      ELSE '0'    END AS TIPO,    TABPROJATIV.INDICADOR AS DESCRI,    TABPROJATIV.UNIDADE  FROM TABPROJATIV  WHERE TABPROJATIV.PROJATIV IS NOT NULL "_s)
            .junta(FiltroInsercao(m.Valores, u"TABPROJATIV.DT_INSERIR"_s));
    };
    d.verificacoes = {{[](Linha l, Modulo) { return l.vazio(u"NOME"_s); },
                       [](Linha l, Modulo) { return l.texto(u"PROJATIV"_s); }, u"DENOMINACAO DA ACAO INVALIDA"_s,
                       u"INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, ATIVIDADE"_s}};
    // Widths 6+4+70+1+150+50+6 give the 287-character record.
    d.campos = {{6, FormatoCampo::UnidadeGestora, {}, {}},    {4, FormatoCampo::Numero, u"PROJATIV"_s, {}},
                {70, FormatoCampo::Texto, u"NOME"_s, {}},  {1, FormatoCampo::ComoEsta, u"TIPO"_s, {}},
                {150, FormatoCampo::Texto, u"DESCRI"_s, {}}, {50, FormatoCampo::Texto, u"UNIDADE"_s, {}},
                {6, FormatoCampo::Terminador, {}, {}}};
    return d;
}

namespace {

/// The allocations a month sends: in January those with an initial amount
/// and the zero ones moved in January; later, the zero ones first moved in
/// the month. Only budget allocations, and those whose flag says neither
/// budget nor extra-budget, which are rejected rather than left out of both.
ConsultaSQL regraMes(const ValoresExecucao &valores)
{
    // The month of the run's period as a number: 1 for January.
    const int mes = valores.mesPeriodo().toInt();
    // Left open: the month is bound next as a parameter and the parenthesis closed by the caller.
    const QString movidaNoMes = u"EXISTS (SELECT 1 FROM DESALD M WHERE M.FICHA = D.FICHA AND EXTRACT(MONTH FROM M.DTLAN) = "_s;
    // Every month starts from the budget-allocation filter. Flagged extra-budget rows never pass
    // it, while null-flag rows do.
    ConsultaSQL c(u" AND (D.EXTRA IS DISTINCT FROM 'S') "_s);
    // Example, January: an allocation of 1000 is sent, and one of 0 only if it moved in January.
    if (mes == 1)
        return c.texto(u" AND ((COALESCE(D.DOTAC,0) <> 0) OR (COALESCE(D.DOTAC,0) = 0 AND "_s + movidaNoMes)
            .valor(fb::Value(std::int64_t(mes)))
            .texto(u"))) "_s);
    // Example, March: an allocation of 0 is sent if it moved in March and never in January or
    // February. One moved in February and March went out in February and is not sent again.
    return c.texto(u" AND (COALESCE(D.DOTAC,0) = 0) AND "_s + movidaNoMes)
        .valor(fb::Value(std::int64_t(mes)))
        .texto(u") AND NOT EXISTS (SELECT 1 FROM DESALD P WHERE P.FICHA = D.FICHA AND EXTRACT(MONTH FROM P.DTLAN) < "_s)
        .valor(fb::Value(std::int64_t(mes)))
        .texto(u") "_s);
}

} // namespace

DescricaoEscritor EscritorDotacao()
{
    DescricaoEscritor d;
    d.caixa = 3;
    d.seq = 5;
    d.tipo = u"DOTACAO"_s;
    // An allocation without flag is a row of its own, named and rejected.
    const QString semIndicacao = rejeicao::MotivoSemIndicacao(u"D.EXTRA"_s);
    // Built with the alias D, the alias of DESDIS in the query below.
    const QString fichaSemIndicacao = rejeicao::FichaSemIndicacao(u"D"_s);
    // Both texts are captured by value, so the factory can run after this function returns.
    d.consulta = [semIndicacao, fichaSemIndicacao](Modulo m) {
        // Sums the initial amounts for each classification, unit, source and rejection. A missing
        // court source code becomes '0000'. The entity filter adds the type 1 or 2 condition. The
        // month rule then picks which allocations are sent.
        return ConsultaSQL(
                   u" SELECT D.EMPRESA, T.CODLO AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,    D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO,    SUM(COALESCE(D.DOTAC,0)) AS DOTAC, COALESCE(VINCODIGO.VINCODIGO_TCE, '0000') AS FONTE, D.CODLO AS CODLO_DOTACAO, "_s
                   + semIndicacao + u" AS REJEICAO, "_s + fichaSemIndicacao
                   + u" AS FICHA_REJEITADA FROM DESDIS D  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = D.CODLO  LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA  LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = D.VINGRUPO AND VINCODIGO.VINCODIGO = D.VINCODIGO  WHERE D.EMPRESA IS NOT NULL "_s)
            .junta(FiltroEmpresa(m.Valores, u"D.EMPRESA"_s, u" AND E.TIPO IN (1,2) "_s))
            .junta(regraMes(m.Valores))
            .texto(u" GROUP BY "_s u"   D.EMPRESA, T.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "_s
                   u"   D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, FONTE, D.CODLO, REJEICAO, FICHA_REJEITADA"_s);
    };
    // Without its unit in the register the record would carry the unit "00000".
    d.verificacoes = {{[](Linha l, Modulo) { return l.vazio(u"UNIDADE"_s); },
                       [](Linha l, Modulo) { return u"UNIDADE ORÇAMENTÁRIA: "_s + l.texto(u"CODLO_DOTACAO"_s); },
                       u"UNIDADE ORÇAMENTÁRIA DA DOTAÇÃO INEXISTENTE NO CADASTRO DE UNIDADES"_s,
                       u"INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"_s},
                      rejeicao::DespesaSemIndicacao(u"FICHA_REJEITADA"_s)};
    // The year comes from the run's values, not from the row. Six fixed zeros follow the action.
    // The widths give 61, leaving 5 of the 66-character record to the budget-unit field.
    d.campos = {{6, FormatoCampo::UnidadeGestora, {}, {}},
                {4, FormatoCampo::Calculado, {}, [](Linha, Modulo m) { return m.Valores.exercicio; }},
                campos::UnidadeOrcamentaria(),
                {2, FormatoCampo::Numero, u"FUNCAO"_s, {}},
                {3, FormatoCampo::Numero, u"SUBFUNCAO"_s, {}},
                {4, FormatoCampo::Numero, u"PROGRAMA"_s, {}},
                {4, FormatoCampo::Numero, u"PROJATIV"_s, {}},
                {6, FormatoCampo::Fixo, u"000000"_s, {}},
                {1, FormatoCampo::ComoEsta, u"CATEGORIA"_s, {}},
                {1, FormatoCampo::ComoEsta, u"GRUPO"_s, {}},
                {2, FormatoCampo::Numero, u"MODALIDADE"_s, {}},
                {2, FormatoCampo::Numero, u"ELEMENTO"_s, {}},
                {4, FormatoCampo::Numero, u"FONTE"_s, {}},
                {16, FormatoCampo::Valor, u"DOTAC"_s, {}},
                {6, FormatoCampo::Terminador, {}, {}}};
    return d;
}

#include "sagres_files/writers/EscritoresReceita.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "platform/fb/Statement.h"
#include "registers/courttables/ConsultaTabelaTCE.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/LinhasRejeitadas.h"
#include "sagres_files/writers/RegistrosExtraOrcamentarios.h"

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;
using campos::Formatado;

QString digitos(const QString &texto, int)
{
    return SoNumeros(texto);
}

text::Decimal quantia(Linha l, const QString &coluna)
{
    return l.vazio(coluna) ? text::Decimal() : l.valor(coluna).toDecimal();
}

CampoRegistro unidadeGestora()
{
    return {6, FormatoCampo::Numero, u"CODAUDESP"_s};
}
CampoRegistro terminador()
{
    return {6, FormatoCampo::Terminador};
}

/// `RECEITA_NIVEL` over the run's period, its dates bound.
ConsultaSQL receitaNivel(const ValoresExecucao &v)
{
    return ConsultaSQL(u"FROM RECEITA_NIVEL("_s).valor(v.dataInicial()).texto(u","_s).valor(v.dataFinal()).texto(u") A "_s);
}

ConsultaSQL periodoLancamento(const ValoresExecucao &v)
{
    return ConsultaSQL(u"   AND (A.DTLAN >= "_s).valor(v.dataInicial()).texto(u" AND A.DTLAN <= "_s).valor(v.dataFinal()).texto(u") "_s);
}

/// An extra-budget query over the period's entries of one sign and the run's entities.
ConsultaSQL lancamentosDoPeriodo(const QString &consulta, const QString &sinal, const QString &colunaEmpresa,
                                 const ValoresExecucao &v)
{
    return ConsultaSQL(consulta).junta(periodoLancamento(v)).texto(sinal).junta(FiltroEmpresa(v, colunaEmpresa));
}

const QString joinFonte =
    u" LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = R.VINGRUPO AND VINCODIGO.VINCODIGO = R.VINCODIGO "_s;

// Why a row of the budget revenue queries cannot be carried, in the REJEICAO
// column: the row is then one of its own, naming its allocation R in
// FICHA_REJEITADA, where the joins and flags used to drop it.
const QString semEntidade = u"SEM_ENTIDADE"_s;
const QString semNatureza = u"SEM_NATUREZA"_s;
const QString naoAnalitica = u"NAO_ANALITICA"_s;
const QString naturezaInvalida = u"NATUREZA_INVALIDA"_s;
const QString semFichaDeduzida = u"SEM_FICHA_DEDUZIDA"_s;

QString caso(const QString &condicao, const QString &codigo)
{
    return u" WHEN "_s + condicao + u" THEN '"_s + codigo + u"'"_s;
}
const QString casoEntidade = caso(u"E.EMPRESA IS NULL"_s, semEntidade);
const QString casoIndicacao = caso(rejeicao::SemIndicacaoExtra(u"R.EXTRA"_s), rejeicao::semIndicacao);
QString casoNatureza(const QString &natureza)
{
    return caso(natureza + u".CODRE IS NULL"_s, semNatureza);
}

/// REJEICAO and FICHA_REJEITADA (the allocation `ficha`) of the reasons
/// `casos`, first one first.
QString rejeicaoReceita(const QString &casos, const QString &ficha = u"R.FICHA"_s)
{
    const QString motivo = u"CASE"_s + casos + u" END"_s;
    return u" "_s + motivo + u" AS REJEICAO, CASE WHEN "_s + motivo + u" IS NOT NULL THEN "_s + ficha
           + u" END AS FICHA_REJEITADA "_s;
}

VerificacaoLinha rejeicaoFicha(const QString &codigo, const QString &erro, const QString &solucao)
{
    return rejeicao::Rejeicao(
        codigo, [](Linha l, Modulo) { return u"FICHA: "_s + l.texto(u"FICHA_REJEITADA"_s); }, erro, solucao);
}

const QString erroEntidade = u"ENTIDADE DA FICHA DA RECEITA INEXISTENTE NO CADASTRO DE ENTIDADES"_s;
const QString solucaoEntidade = u"INFORME NA FICHA DA RECEITA UMA ENTIDADE CADASTRADA"_s;

const QString solucaoNatureza =
    u"INFORME NA FICHA DA RECEITA UM CÓDIGO CADASTRADO NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA RECEITA"_s;

/// The checks of those reasons.
std::vector<VerificacaoLinha> rejeicoesReceita()
{
    return {
        rejeicaoFicha(semEntidade, erroEntidade, solucaoEntidade),
        rejeicaoFicha(semNatureza, u"CÓDIGO DA RECEITA DA FICHA INEXISTENTE NA TABELA DA RECEITA"_s, solucaoNatureza),
        rejeicaoFicha(naoAnalitica, u"CÓDIGO DA RECEITA DA FICHA NÃO É ANALÍTICO"_s, solucaoNatureza),
        rejeicaoFicha(naturezaInvalida, u"CÓDIGO DA DEDUÇÃO DA RECEITA NÃO É VÁLIDO NA TABELA DA RECEITA"_s,
                      u"CONFIRA AS DEDUÇÕES DA FICHA DA RECEITA NO MODULO CONTAS: CADA UMA DEVE TER UM CÓDIGO VÁLIDO DA TABELA DA RECEITA"_s),
        rejeicao::ReceitaSemIndicacao(u"FICHA_REJEITADA"_s),
    };
}

} // namespace

DescricaoEscritor EscritorReceitaPrevista()
{
    DescricaoEscritor d;
    d.caixa = 8;
    d.seq = 9;
    d.tipo = u"RECEITA PREVISTA"_s;
    // A forecast or deduction whose entity, revenue code or flag the file
    // cannot vouch for (no entity or nature row, a nature not analytic or
    // not valid, a flag neither budget nor extra-budget) is rejected naming
    // its allocation, where the joins and tests used to drop it.
    d.consulta = [](Modulo m) {
        const ConsultaSQL filtro = FiltroEmpresa(m.Valores, u"R.EMPRESA"_s, u" AND E.TIPO IN (1,2) "_s);
        ConsultaSQL c(u" SELECT DISTINCT E.CODAUDESP, substring(replace(R.codre, '.', '') from 1 for 8) as CODRE,    '1' AS TIPO, VINCODIGO.VINCODIGO_TCE, SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR, "_s
                      + rejeicaoReceita(casoEntidade + casoNatureza(u"F"_s)
                                        + caso(u"F.TIPO IS DISTINCT FROM 'A'"_s, naoAnalitica) + casoIndicacao));
        c.junta(receitaNivel(m.Valores))
            .texto(u" INNER JOIN RECDIS R ON R.FICHA = A.FICHA  LEFT JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA  LEFT JOIN RECTAB F ON F.CODRE = R.CODRE "_s
                   + joinFonte + u" WHERE (1 = 1) "_s)
            .junta(filtro)
            .texto(u"   AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0)    AND (SUBSTRING(R.CODRE FROM 1 FOR 4) IS DISTINCT FROM '9510') GROUP BY 1, 2, 3, 4, 6, 7 "_s);
        if (m.Valores.mesPeriodo() != u"01"_s)
            return c;
        return c.texto(u"  UNION   SELECT E.CODAUDESP, substring(replace(R.codre, '.', '') from 1 for 8) as CODRE,    '3' AS TIPO, VINCODIGO.VINCODIGO_TCE, SUM(D.VALOR*-1) AS TOTOR, "_s
                       + rejeicaoReceita(casoEntidade + casoNatureza(u"T"_s)
                                         + caso(u"T.VALIDO IS DISTINCT FROM 'S'"_s, naturezaInvalida) + casoIndicacao)
                       + u" FROM  RECORC_DEDUCOES D  INNER JOIN RECDIS R ON R.FICHA  = D.FICHA  LEFT JOIN RECTAB T ON T.CODRE  = D.CODRE  LEFT JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "_s
                       + joinFonte
                       + u" WHERE (R.EXTRA IS DISTINCT FROM 'S')    AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "_s)
            .junta(filtro)
            .texto(u" GROUP BY 1, 2, 3, 4, 6, 7 "_s);
    };
    d.verificacoes = rejeicoesReceita();
    d.campos = {unidadeGestora(),
                {4, [](Linha, Modulo m) { return m.Valores.exercicio; }},
                Formatado(8, u"CODRE"_s, digitos),
                CampoRegistro(4, FormatoCampo::ComoEsta, u"VINCODIGO_TCE"_s).chamado(u"FONTE DE RECURSO"_s),
                {1,
                 [](Linha l, Modulo) {
                     if (l.texto(u"TIPO"_s).startsWith(u'3'))
                         return u"3"_s;
                     return quantia(l, u"TOTOR"_s) > text::Decimal() ? u"1"_s : u"5"_s;
                 }},
                extra::ValorComSinal(16, u"TOTOR"_s),
                terminador()};
    return d;
}

namespace {

const QString solucaoDeducao =
    u"CONFIRA AS DEDUÇÕES (9510) DA FICHA DA RECEITA NO MODULO CONTAS E NO MODULO ATUAL > MENU RELACIONAMENTO SAGRES > 5 - RELACIONAMENTO DAS RECEITAS DE DEDUÇÃO: O LANÇAMENTO DE DEDUÇÃO SÓ DIZ A FICHA, QUE DEVE TER UMA SÓ DEDUÇÃO VÁLIDA"_s;

/// The valid deductions (9510) of each revenue allocation: how many, and the
/// code and court code of the only one. A deduction entry names only the
/// allocation it deducts from (FICHADEDUZ), nothing that tells one deduction
/// row of it from another.
const QString deducoesDaFicha =
    u" LEFT JOIN (SELECT Z.FICHA, COUNT(*) AS DEDUCOES,    CASE WHEN COUNT(*) = 1 THEN MIN(Z.CODRE) END AS CODRE,    CASE WHEN COUNT(*) = 1 THEN MIN(Z.COD_TCE) END AS COD_TCE  FROM RECORC_DEDUCOES Z  INNER JOIN RECTAB T ON T.CODRE  = Z.CODRE  WHERE (SUBSTRING(Z.CODRE_REF FROM 1 FOR 4) = '9510')    AND (T.VALIDO = 'S')  GROUP BY Z.FICHA) D ON D.FICHA = R.FICHA "_s;

/// The entity of a deduction entry: its deducted allocation's (R), or where
/// that allocation is not registered, its own allocation's (P).
const QString empresaDeducao = u"CASE WHEN R.FICHA IS NULL THEN P.EMPRESA ELSE R.EMPRESA END"_s;

/// Rejects the deduction entries of an allocation whose valid deductions
/// number `falha` says (none, or several that the entry cannot tell apart).
VerificacaoLinha deducaoDaFicha(std::function<bool(std::int64_t)> falha, const QString &erro)
{
    return {[falha = std::move(falha)](Linha l, Modulo) {
                return !l.vazio(u"DEDUCOES_FICHA"_s) && falha(l.inteiro(u"DEDUCOES_FICHA"_s));
            },
            [](Linha l, Modulo) { return u"FICHA: "_s + l.texto(u"FICHA_DEDUZIDA"_s); }, erro, solucaoDeducao};
}

} // namespace

DescricaoEscritor EscritorReceitaOrcamentaria()
{
    DescricaoEscritor d;
    d.caixa = 18;
    d.seq = 19;
    d.tipo = u"RECEITA ORCAMENTARIA"_s;
    // Each deduction entry is summed once, under the code of the one valid
    // deduction of the allocation it deducts from. Joined to every deduction
    // row of that allocation it was counted once per row, and dropped where
    // the allocation had none: such entries are summed per allocation and
    // rejected instead (FICHA_DEDUZIDA, DEDUCOES_FICHA), which the budget
    // revenue rows leave empty.
    // A receipt of an allocation whose entity is not registered, or whose
    // flag says neither budget nor extra-budget, is rejected naming the
    // allocation. A deduction entry whose deducted allocation (FICHADEDUZ) is
    // not registered is rejected naming it, under the entity of the entry's
    // own allocation (P), where the join used to drop it, and only for that
    // (DEDUCOES_FICHA stays empty: it is not also one without deductions).
    const QString motivos = rejeicaoReceita(casoEntidade + casoIndicacao);
    const QString motivosDeducao = rejeicaoReceita(
        caso(u"R.FICHA IS NULL"_s, semFichaDeduzida) + casoEntidade + casoIndicacao, u"A.FICHADEDUZ"_s);
    d.consulta = [motivos, motivosDeducao](Modulo m) {
        const ConsultaSQL filtro = FiltroEmpresa(m.Valores, u"R.EMPRESA"_s);
        return ConsultaSQL(
                   u" SELECT E.CODAUDESP,  SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 8) AS CODRE,  substring(R.CODRE from 1 for 2) as CODREVERIFICA, VINCODIGO.VINCODIGO_TCE,  case    WHEN R.CODRE LIKE '95%' then '3'    WHEN R.CODRE LIKE '1328%' then '4'    WHEN R.CODRE LIKE '9%' and R.CODRE not LIKE '95%' then '5'    else '1'  end AS TIPORECEITA,  SUM(A.MES) AS VAREC,  CAST(NULL AS INTEGER) AS FICHA_DEDUZIDA, CAST(NULL AS INTEGER) AS DEDUCOES_FICHA, "_s
                   + motivos)
            .junta(receitaNivel(m.Valores))
            .texto(u" INNER JOIN RECDIS R ON R.FICHA = A.FICHA  LEFT JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "_s
                   + joinFonte
                   + u" WHERE (R.EXTRA IS DISTINCT FROM 'S')    AND (A.MES <> 0)    AND (SUBSTRING(R.CODRE FROM 1 FOR 4) IS DISTINCT FROM '9510') "_s)
            .junta(filtro)
            .texto(u" GROUP BY E.CODAUDESP, CODRE, CODREVERIFICA, VINCODIGO.VINCODIGO_TCE, TIPORECEITA, REJEICAO, FICHA_REJEITADA   UNION   SELECT E.CODAUDESP,    case      when D.COD_TCE like '95%' then substring(replace(D.codre, '.', '') from 1 for 8)      else D.COD_TCE    end as CODRE,    substring(D.COD_TCE from 1 for 2) as CODREVERIFICA, VINCODIGO.VINCODIGO_TCE,    case      WHEN D.COD_TCE LIKE '95%' then '3'      WHEN(R.CODRE LIKE '1328%') and A.TIPOLANC = 2 then '4'      WHEN R.CODRE LIKE '9%' and R.CODRE not LIKE '95%' then '5'    else '1' end AS TIPORECEITA,    SUM(A.VAREC) AS VAREC,    CASE WHEN D.DEDUCOES = 1 THEN NULL ELSE R.FICHA END AS FICHA_DEDUZIDA,    CASE WHEN D.DEDUCOES = 1 OR R.FICHA IS NULL THEN NULL ELSE COALESCE(D.DEDUCOES, 0) END AS DEDUCOES_FICHA, "_s
                   + motivosDeducao
                   + u" FROM RECEIT A  INNER JOIN RECDIS P ON P.FICHA = A.FICHA  LEFT JOIN RECDIS R ON R.FICHA  = A.FICHADEDUZ "_s
                   + deducoesDaFicha + u" LEFT JOIN TABEMPRESA E ON E.EMPRESA = "_s + empresaDeducao + joinFonte
                   + u" WHERE (A.FICHADEDUZ IS NOT NULL)    AND (R.EXTRA IS DISTINCT FROM 'S') "_s)
            .junta(periodoLancamento(m.Valores))
            .junta(FiltroEmpresa(m.Valores, empresaDeducao))
            .texto(u"GROUP BY E.CODAUDESP, CODRE, CODREVERIFICA, VINCODIGO.VINCODIGO_TCE, TIPORECEITA, FICHA_DEDUZIDA, DEDUCOES_FICHA, REJEICAO, FICHA_REJEITADA  "_s);
    };
    d.verificacoes = rejeicoesReceita();
    d.verificacoes.insert(d.verificacoes.end(), {
        rejeicaoFicha(semFichaDeduzida, u"LANCAMENTO DE DEDUCAO EM FICHA DA RECEITA INEXISTENTE NO CADASTRO DE FICHAS"_s,
                      u"INFORME NO LANÇAMENTO DE DEDUÇÃO, NO MODULO CONTAS, A FICHA DA RECEITA CADASTRADA QUE ELE DEDUZ"_s),
        deducaoDaFicha([](std::int64_t n) { return n == 0; },
                       u"LANCAMENTO DE DEDUCAO EM FICHA DA RECEITA SEM DEDUCAO VALIDA CADASTRADA"_s),
        deducaoDaFicha([](std::int64_t n) { return n > 1; },
                       u"LANCAMENTO DE DEDUCAO EM FICHA DA RECEITA COM MAIS DE UMA DEDUCAO: NAO SE SABE A QUAL PERTENCE"_s),
    });
    d.campos = {unidadeGestora(),
                Formatado(8, u"CODRE"_s, digitos),
                {1,
                 [](Linha l, Modulo) {
                     const bool positivo = quantia(l, u"VAREC"_s) > text::Decimal();
                     const bool deducao = l.texto(u"CODREVERIFICA"_s) == u"95"_s;
                     return positivo != deducao ? u"1"_s : u"2"_s;
                 }},
                Formatado(4, u"VINCODIGO_TCE"_s, digitos),
                {1, FormatoCampo::ComoEsta, u"TIPORECEITA"_s},
                CampoRegistro(16, [](Linha l, Modulo) { return NumeroTamanhoFixo(FormataDecimal(quantia(l, u"VAREC"_s), 2), 16); })
                    .chamado(u"VALOR"_s),
                {6, [](Linha, Modulo m) { return m.Valores.mesAnoPeriodo; }},
                terminador()};
    return d;
}

namespace {

const QString tipoRelacionamento = u"RELACIONAMENTO RECEITA EXTRA"_s;

/// REJEICAO of an extra-budget entry of allocation B whose flag says neither
/// budget nor extra-budget: it may be either, and is rejected in both files.
const QString indicacaoExtra = u" "_s + rejeicao::MotivoSemIndicacao(u"B.EXTRA"_s);
const QString solucaoExtra = u"CORRIJA NO MODULO CONTAS O LANÇAMENTO DA RECEITA EXTRA"_s;

/// The first exported extra-budget allocation without its court account.
std::optional<fb::Value> fichaSemContaTCE(Modulo m)
{
    return fb::Statement::queryScalar(
        m.Conexao(), m.TransacaoAtiva(),
        u" SELECT DISTINCT RECDIS.FICHA  FROM RECDIS  WHERE (RECDIS.EXTRA='S')    AND (RECDIS.EXP_TCE = 'S')    AND ((RECDIS.BALCO_TCE IS NULL) or ( RECDIS.BALCO_TCE =''))"_s);
}

/// Rejects a row whose allocation has no extra account (EXTRA) of its entity.
VerificacaoLinha contaExtraAusente(VerificacaoLinha::Chave id)
{
    return {[](Linha l, Modulo) { return l.vazio(u"EXTRA"_s); }, std::move(id),
            u"CONTA EXTRA ORCAMENTARIA DA FICHA NAO ENCONTRADA"_s,
            u"INFORME NA FICHA DA RECEITA EXTRA UMA CONTA EXTRA ORÇAMENTÁRIA DA SUA ENTIDADE"_s};
}

/// Rejects a row whose allocation has no account (BALCO NULL): without it the
/// file cannot tell whether the entry is one it leaves out (3237, 3211), and
/// the comparison used to drop it without a word.
VerificacaoLinha contaFichaAusente(VerificacaoLinha::Chave id)
{
    return {[](Linha l, Modulo) { return l.valor(u"BALCO"_s).isNull(); }, std::move(id),
            u"CONTA CONTABIL DA FICHA DA RECEITA EXTRA NAO INFORMADA"_s,
            u"INFORME NA FICHA DA RECEITA EXTRA A SUA CONTA CONTÁBIL"_s};
}

/// Rejects a row whose allocation's entity is missing from the register (a
/// consolidated run reads every entity), as the budget revenue files do.
VerificacaoLinha entidadeAusente()
{
    return {[](Linha l, Modulo) { return l.vazio(u"ENTIDADE"_s); }, extra::IdFicha, erroEntidade, solucaoEntidade};
}

bool semCodigoTCE(Linha l)
{
    return l.vazio(u"COD_TCE"_s);
}

std::vector<VerificacaoLinha> verificacoesReceitaExtra(const std::shared_ptr<ConsultaTabelaTCE> &tabela)
{
    const auto idFicha = extra::IdFicha;
    const auto balco = extra::IdConta;
    const auto lancamento = [](Linha l, Modulo) { return l.texto(u"NUMRECEITA"_s); };
    const QString contaInvalida = u"CODIGO DA CONTA CONTABIL INVALIDO"_s;
    return {
        {[](Linha l, Modulo m) { return semCodigoTCE(l) && fichaSemContaTCE(m).has_value(); },
         [](Linha, Modulo m) {
             const std::optional<fb::Value> ficha = fichaSemContaTCE(m);
             return ficha ? ficha->toString() : QString();
         },
         contaInvalida,
         u"INFORME NO MODULO ATUAL > MENU LATERAL RELACIONAMENTO SAGRES > 6 - RELACIONAMENTO RECEITA EXTRA"_s},
        {[](Linha l, Modulo m) { return semCodigoTCE(l) && !fichaSemContaTCE(m).has_value(); }, idFicha, contaInvalida,
         u"INFORME NO MODULO ATUAL > MENU RELACIONAMENTO SAGRES > 6 - RELACIONAMENTO RECEITA EXTRA"_s},
        {[](Linha l, Modulo) { return semCodigoTCE(l); }, balco, u"CODIGO DA RECEITA EXTRA INVALIDO"_s,
         u"INFORME NO MODULO ATUAL MENU RELACIONAMENTO SAGRES > 6 - RELACIONAMENTO RECEITA EXTRA"_s},
        {[tabela](Linha l, Modulo) {
             return !semCodigoTCE(l) && tabela->ArquivoExiste() && tabela->CodigoAusente(l.texto(u"COD_TCE"_s));
         },
         balco, u"CODIGO RELACIONADO DA RECEITA INVALIDO"_s,
         u"INFORME NO MODULO ATUAL > MENU RELACIONAMENTO SAGRES > 6 - RELACIONAMENTO DE RECEITA EXTRA"_s},
        // A receipt without flag, extra account, court account, contributor
        // or bank account is written rejected rather than dropped by the join
        // or sent with zeros.
        rejeicao::ReceitaSemIndicacao(u"FICHA"_s),
        entidadeAusente(),
        contaExtraAusente(idFicha),
        contaFichaAusente(idFicha),
        {[](Linha l, Modulo) { return l.vazio(u"BALCO_TCE"_s); }, idFicha, contaInvalida,
         u"INFORME NO MODULO ATUAL > MENU LATERAL RELACIONAMENTO SAGRES > 6 - RELACIONAMENTO RECEITA EXTRA"_s},
        {[](Linha l, Modulo) { return l.vazio(u"CONTRIBUINTE"_s); }, lancamento,
         u"CPF/CNPJ DO CONTRIBUINTE INVALIDO"_s, u"INFORME O CONTRIBUINTE NO LANÇAMENTO DA RECEITA EXTRA"_s},
        {[](Linha l, Modulo) { return l.vazio(u"BANCO"_s); }, lancamento, u"CONTA BANCARIA INVALIDA"_s,
         u"INFORME UMA CONTA BANCÁRIA CADASTRADA NO LANÇAMENTO DA RECEITA EXTRA"_s},
    };
}

BloqueioArquivo bloqueioReceitaExtra()
{
    return extra::BloqueioSemRelacionamento(
        [](const ValoresExecucao &v) {
            return ConsultaSQL(u" SELECT COUNT(*) AS TOT  FROM RECDIS B  INNER JOIN RECTAB ON RECTAB.CODRE=B.CODRE  WHERE (B.EXTRA='S') "_s)
                .junta(FiltroEmpresa(v, u"B.EMPRESA"_s))
                .texto(u"   AND  (B.EXP_TCE = 'S')    AND  (SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211'))    AND  (B.COD_TCE IS NULL) "_s);
        },
        u"Receita"_s,
        u"Caso não tenha Relacionado ainda, será necessário relacionar..."_s,
        u"ARQUIVO NAO GERADO: EXISTEM RECEITAS EXTRAS SEM RELACIONAMENTO"_s,
        u"INFORME NO MODULO ATUAL > MENU RELACIONAMENTO SAGRES > 6 - RELACIONAMENTO RECEITA EXTRA"_s);
}

} // namespace

DescricaoEscritor EscritorReceitaExtra()
{
    DescricaoEscritor d;
    d.caixa = 19;
    d.seq = 9;
    d.tipo = tipoRelacionamento;
    d.bloqueio = bloqueioReceitaExtra();
    auto tabela = std::make_shared<ConsultaTabelaTCE>(tabelas_tce::ReceitaExtra);
    d.preparacao = [tabela](Modulo) { tabela->Carrega(); };
    // The extra account, the contributor, the bank account and its source are
    // left joins, and an allocation without account is not compared away: a
    // receipt missing one is written rejected instead of vanishing, as is one
    // whose allocation says neither budget nor extra-budget. The revenue
    // nature is not part of the record: a code missing from the nature table
    // loses no receipt. Budget receipts stay out whatever their accounts say.
    d.consulta = [](Modulo m) {
        return lancamentosDoPeriodo(
            u" select distinct D.INSMF as CPF_CNPJ_CONT, D.CODIF AS CONTRIBUINTE, TABEMPRESA.CODAUDESP, A.NLANC as NUMRECEITA, A.DTLAN DTLANCTO,    coalesce(H.VINCODIGO_TCE, '0000') as FONTE, E.BANCO, E.AGENCIA, E.CONTA, B.EXP_TCE,    case E.BALCO_TCE      when '111115000' then 2      when '111115001' then 3      when '111115002' then 4      when '111115003' then 5      when '111115004' then 6      when '111115099' then 7      else 1    end as TIPOCONTA,    case      when substring(B.BALCO from 1 for 4) = '3237' then '451120200'      else coalesce(B.BALCO_TCE, X.BALCO_TCE)    end as \"BALCO_TCE\",    A.HISTO as HISTORICO, A.VAREC, B.COD_TCE, B.BALCO, B.FICHA, X.EXTRA, TABEMPRESA.EMPRESA AS ENTIDADE, "_s
                + indicacaoExtra
                + u" AS REJEICAO   from RECEIT A  inner join RECDIS B on B.FICHA = A.FICHA  left join EXTRA X on X.EXTRA = B.FICHA_EXTRA and X.EMPRESA = B.EMPRESA  left join TABEMPRESA on TABEMPRESA.EMPRESA = B.EMPRESA  left join DESFOR D on D.CODIF = A.CODIF  left join DESCON E on E.CONTA = A.CONTA  left join VINCODIGO H on (H.VINGRUPO = E.VINGRUPO and H.VINCODIGO = E.VINCODIGO)  WHERE (B.EXTRA IS DISTINCT FROM 'N')    AND (B.BALCO IS NULL OR SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('3237','3211')) "_s,
            u"   AND A.VAREC > 0 "_s, u"B.EMPRESA"_s, m.Valores);
    };
    d.ignora = [](Linha l, Modulo) { return l.texto(u"EXP_TCE"_s) != u"S"_s; };
    d.verificacoes = verificacoesReceitaExtra(tabela);
    d.chave = [](Linha l, Modulo) { return l.texto(u"NUMRECEITA"_s); };
    d.solucaoExcesso = solucaoExtra;
    d.campos = extra::CamposLancamento({u"NUMRECEITA"_s, u"DTLANCTO"_s, u"VAREC"_s, u"HISTORICO"_s});
    return d;
}

DescricaoEscritor EscritorEstornoReceitaExtra()
{
    DescricaoEscritor d;
    d.caixa = 6;
    d.seq = 9;
    d.tipo = tipoRelacionamento;
    // A reversal stands for the last positive entry of its payment and
    // allocation before it, once: pairing it with every earlier entry would
    // repeat its amount, and another retention of the same payment (INSS and
    // ISS) is not the one reversed. That entry comes from one ordered pass
    // over RECEIT (ANTERIOR): a lookup per reversal read the whole table each
    // time, minutes on a large town. The extra account is a left join so a
    // reversal without one is rejected instead of vanishing, as is one whose
    // allocation has no account or no flag; its creditor is not part of the
    // record. A reversal of a receipt the receipts file does not send (an
    // allocation not marked for export, or of account 3211) is rejected
    // naming both: the court would get a reversal of nothing it received.
    d.consulta = [](Modulo m) {
        return lancamentosDoPeriodo(
            u" SELECT DISTINCT    B.EMPRESA,    TABEMPRESA.CODAUDESP,    A.ANTERIOR AS NUMRECEITA,    A.nlanc NUMESTORNO,    A.DTLAN DTLANCTO,    (A.VAREC * -1) as VAREC,    A.histo AS HISTORICO,    X.EXTRA,    B.BALCO,    B.FICHA,    B.EXP_TCE,    TABEMPRESA.EMPRESA AS ENTIDADE, "_s
                + indicacaoExtra + u" AS REJEICAO  FROM (SELECT P.NLANC, P.FICHA, P.DTLAN, P.VAREC, P.HISTO,    CASE WHEN P.PKEMP IS NOT NULL THEN MAX(CASE WHEN P.VAREC > 0 THEN P.NLANC END) OVER (PARTITION BY P.PKEMP, P.FICHA ORDER BY P.NLANC) END AS ANTERIOR  FROM RECEIT P) A  INNER JOIN RECDIS B   ON B.FICHA = A.FICHA  LEFT JOIN EXTRA X  ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA  LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA  WHERE (B.EXTRA IS DISTINCT FROM 'N')    AND (B.BALCO IS NULL OR SUBSTRING(B.BALCO FROM 1 FOR 4) NOT IN ('3237')) "_s,
            u"   AND A.VAREC <0 "_s, u"B.EMPRESA"_s, m.Valores);
    };
    const VerificacaoLinha::Chave estorno = [](Linha l, Modulo) { return l.texto(u"NUMESTORNO"_s); };
    const QString solucaoEstorno = u"INFORME NO ESTORNO O LANÇAMENTO DA RECEITA EXTRA QUE ELE ESTORNA"_s;
    VerificacaoLinha receitaNaoEnviada{
        [](Linha l, Modulo) {
            return !l.vazio(u"NUMRECEITA"_s)
                   && (l.texto(u"EXP_TCE"_s) != u"S"_s || l.texto(u"BALCO"_s).startsWith(u"3211"_s));
        },
        estorno, {},
        u"SÓ SE ENVIA O ESTORNO DE RECEITA EXTRA ENVIADA: CONFIRA NO MODULO CONTAS A FICHA E O LANÇAMENTO ESTORNADO"_s};
    receitaNaoEnviada.textoErro = [](Linha l, Modulo) {
        return u"RECEITA EXTRA ESTORNADA (LANCAMENTO "_s + l.texto(u"NUMRECEITA"_s) + u") NAO E ENVIADA AO TCE"_s;
    };
    d.verificacoes = {{[](Linha l, Modulo) { return l.vazio(u"NUMRECEITA"_s); }, estorno,
                       u"RECEITA EXTRA ESTORNADA NAO ENCONTRADA"_s, solucaoEstorno},
                      rejeicao::ReceitaSemIndicacao(u"FICHA"_s),
                      entidadeAusente(),
                      receitaNaoEnviada,
                      contaExtraAusente(estorno),
                      contaFichaAusente(estorno)};
    d.chave = estorno;
    d.solucaoExcesso = solucaoExtra;
    d.campos = extra::CamposEstorno(unidadeGestora(), {u"NUMRECEITA"_s, u"DTLANCTO"_s, u"VAREC"_s, u"HISTORICO"_s});
    return d;
}

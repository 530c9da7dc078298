/*
 * Builds the writers of the four commitment files: commitments, their reversals, and their
 * relations to works and to tenders. Each writer sets its box and SEQ numbers, key, type label, a
 * SQL query, row checks and a field layout. The queries share the joins in juncoesEmpenho, and the
 * files other than the reversals share the condition in condicaoEmpenho. filtrosEmpenho then adds
 * the entity filter, the period filter and the ordering. Commitments take the rows with VADEM > 0
 * and reversals the rows with VADEM < 0. The commitment writer fills one shared TabelasEmpenho in
 * its preparation step, and its checks and derived fields read those same tables, so preparation
 * has to run before any row is checked or written.
 */
#include "sagres_files/writers/EscritoresEmpenho.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"
#include "sagres_files/writers/DerivadosEmpenho.h"
#include "sagres_files/writers/LinhasRejeitadas.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace campos;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

// The joins every commitment file shares. The creditor, resource source and
// expense nature are left joins: a commitment missing one of them is
// rejected with its reason instead of vanishing from the file.
const QString juncoesEmpenho =
    u"  FROM DESPES A  INNER JOIN DESDIS B    ON B.FICHA      = A.FICHA  LEFT JOIN DESFOR C    ON C.CODIF      = A.CODIF  LEFT JOIN VINCODIGO V ON V.VINGRUPO   = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO  LEFT JOIN TABCATEC Y  ON Y.CATEC      = A.CATEC "_s;

// An allocation whose budget mark is NULL is no extra-budget one: it is sent
// and rejected with its reason.
const QString condicaoEmpenho = u" WHERE (A.VADEM > 0)    AND (B.EXTRA IS DISTINCT FROM 'S') "_s;

// Goes after condicaoEmpenho's WHERE in three steps: the entity filter on B.EMPRESA, then the
// period on A.DATAE, then `ordem`. The ORDER BY text therefore always comes last.
ConsultaSQL filtrosEmpenho(Modulo m, const QString &ordem)
{
    return ConsultaSQL()
        .junta(FiltroEmpresa(m.Valores, u"B.EMPRESA"_s))
        .junta(FiltroPeriodo(m.Valores, u"A.DATAE"_s))
        .texto(ordem);
}

// Evaluated once, when the file's statics are initialized. It is the default solution for
// checaEmpenho and the excess solution of all four writers.
const QString solucaoEmpenho = SolucaoEmpenho();

// The key that names a rejected row by its commitment number. checaEmpenho and checaExtra use it.
const auto idEmpenho = IdEmpenho;

/// The row's commitment number, the key of most of its errors.
VerificacaoLinha checaEmpenho(VerificacaoLinha::Condicao falha, const QString &erro, const QString &solucao = solucaoEmpenho)
{
    // Some callers pass an empty `erro` and then set the row's own text through comTexto.
    return {std::move(falha), idEmpenho, erro, solucao};
}

/// An allocation without its budget mark: the commitment cannot be told
/// budget from extra-budget, and neither can its reversals and relations.
VerificacaoLinha checaExtra()
{
    // All four writers carry this check, so an allocation with no budget mark is rejected in each
    // file instead of being sorted into one of them.
    return rejeicao::EmpenhoSemIndicacao(idEmpenho);
}

/// The check with an error text that names the row's own values.
VerificacaoLinha comTexto(VerificacaoLinha verificacao, VerificacaoLinha::Chave texto)
{
    // Takes the check by value and returns the changed copy, so calls nest with comSeq, as in the
    // element check.
    verificacao.textoErro = std::move(texto);
    return verificacao;
}

/// The check with an error SEQ of its own.
VerificacaoLinha comSeq(VerificacaoLinha verificacao, int seq)
{
    // Used once, to give the element check SEQ 14. The writer itself uses SEQ 15.
    verificacao.seq = seq;
    return verificacao;
}

// Checks are keyed in three ways: most by commitment number, the creditor document by the creditor
// code CODIF, and the missing court subelement by DerivadosEmpenho::Natureza.
std::vector<VerificacaoLinha> verificacoesEmpenho(const std::shared_ptr<TabelasEmpenho> &tabelas)
{
    // Recomputes the derived values from the row and the shared tables on each call, so each check
    // that uses it derives them again. The tables are captured through the shared_ptr, so the
    // lambdas see what preparation loads later, not what existed when the checks were built.
    const auto derivados = [tabelas](Linha l) { return DerivadosEmpenho::De(l, *tabelas); };
    return {
        // Keyed apart from the commitment numbers: a creditor's code must not
        // hide a commitment's own error of the same number.
        {[](Linha l, Modulo) { return LimpaTexto(l.texto(u"INSMF"_s)).isEmpty(); },
         [](Linha l, Modulo) { return u"CREDOR: "_s + l.texto(u"CODIF"_s); }, u"CPF/CNPJ DO CREDOR INVALIDO"_s,
         u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s},
        checaExtra(),
        checaEmpenho([derivados](Linha l, Modulo) { return derivados(l).subelementoLongo; },
                     u"SUBELEMENTO DO TCE COM MAIS DE DOIS DÍGITOS NÃO CABE NO ARQUIVO"_s,
                     SolucaoSubelemento()),
        comTexto(checaEmpenho([derivados](Linha l, Modulo) { return derivados(l).subelementoInvalido; }, {}),
                 DerivadosEmpenho::ErroSubelemento),
        comSeq(comTexto(checaEmpenho([tabelas](Linha l, Modulo) {
                            // The check fails only once the element table has been loaded. If it
                            // was never loaded, every element passes. The element is compared in
                            // the same two-digit fixed form its field is written in.
                            return tabelas->elementos.carregada()
                                   && !tabelas->elementos.contem({NumeroTamanhoFixo(l.texto(u"ELEMENTO"_s), 2)});
                        }, {}),
                        [](Linha l, Modulo) {
                            // Quotes ELEMENTO as stored in the row, for example "ELEMENTO
                            // INFORMADO NO EMPENHO - [39] NÃO É VÁLIDO".
                            return u"ELEMENTO INFORMADO NO EMPENHO - ["_s + l.texto(u"ELEMENTO"_s) + u"] "_s
                                   + u"NÃO É VÁLIDO"_s;
                        }),
               14),
        comTexto(checaEmpenho([](Linha l, Modulo) { return l.vazio(u"ORDENADOR"_s); }, {},
                              u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR UNIDADE ORÇAMENTÁRIA)"_s),
                 [](Linha l, Modulo) { return u"CPF DO ORDENADOR INVALIDO PARA ENTIDADE: "_s + l.texto(u"EMPRESA"_s); }),
        {[](Linha l, Modulo) { return l.vazio(u"DESDOBRO_TCE"_s); }, DerivadosEmpenho::Natureza,
         u"SUB ELEMENTO DO TCE NÃO INFORMADO"_s,
         SolucaoSubelemento()},
        checaEmpenho([](Linha l, Modulo) { return l.vazio(u"VINCODIGO_TCE"_s); },
                     u"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"_s,
                     u"INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO SAGRES\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""_s),
        checaEmpenho([derivados](Linha l, Modulo) { return derivados(l).obraFaltando; },
                     u"PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU NO ELEMENTO DE DESPESA \"51\", DEVERÁ SER INFORMADO O Nº DA OBRA"_s),
        checaEmpenho([derivados](Linha l, Modulo) { return derivados(l).obraLonga; },
                     u"NÚMERO DA OBRA COM MAIS DE OITO DÍGITOS NÃO CABE NO ARQUIVO"_s),
    };
}

} // namespace

// `tabelas` starts empty and is filled by preparacao. The checks and the derived fields below hold
// the same object.
DescricaoEscritor EscritorEmpenhos()
{
    // A shared_ptr, so that copies of the description and all the lambdas that capture it point at
    // one set of tables.
    auto tabelas = std::make_shared<TabelasEmpenho>();
    DescricaoEscritor d;
    d.caixa = 11;
    d.seq = 15;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoEmpenho;
    d.tipo = u"EMPENHOS"_s;
    // Replaces the shared tables' contents on each run, so a later run never checks against tables
    // read earlier.
    d.preparacao = [tabelas](Modulo) { *tabelas = TabelasEmpenho::Le(); };
    // ORDENADOR is the entity's most recent orderer whose period covers the commitment date. A
    // NULL end date counts as covering, through COALESCE to A.DATAE: a period starting 01/01 with
    // no end covers a commitment of 10/05. OBRA takes the trimmed court number, or NUMERO when
    // that is blank.
    d.consulta = [](Modulo m) {
        return ConsultaSQL(
                   u" SELECT T.CODLO AS UNIDADE, B.EMPRESA, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, B.EXTRA,    A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, Y.COD_TCE AS \"DESDOBRO_TCE\", L.MODLIC, L.CARONA,    A.NUMLIC AS NUMLIC, L.LICITACAO, A.NEMPG, A.PKEMP, A.FICHA, EXTRACT(YEAR FROM A.DT_INSERIR) AS DT_INSERIR,    A.TPEM, A.DATAE, A.VADEM, C.INSMF, A.PRODU, A.CODIF, "_s
                   u"COALESCE(NULLIF(TRIM(O.NUMEROTCE), ''), O.NUMERO) AS \"OBRA\", V.VINCODIGO_TCE,   (SELECT FIRST 1 G.CODIGO FROM TCEPB_ORDENADOR G WHERE (A.DATAE BETWEEN G.DTPRESTACAO  AND COALESCE(G.DTPRESTACAO_FIM, A.DATAE)) AND (G.UNIDADE = B.EMPRESA) ORDER BY G.DTPRESTACAO DESC) AS ORDENADOR "_s
                   + juncoesEmpenho
                   + u" LEFT JOIN CADOBRA O    ON O.SEQUENCIAL = A.CODOBRA  LEFT JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO      = B.CODLO  LEFT JOIN CADLICITACAO L ON L.NLICITACAO = A.NUMLIC "_s
                   + condicaoEmpenho)
            .junta(filtrosEmpenho(m, u" ORDER BY  A.NEMPG"_s));
    };
    // Gets the same `tabelas` that preparacao fills and the derived fields read.
    d.verificacoes = verificacoesEmpenho(tabelas);
    // Turns a function of DerivadosEmpenho into a field getter. DerivadosEmpenho::De runs again
    // for each field of each row.
    const auto derivado = [tabelas](QString (*campo)(const DerivadosEmpenho &)) {
        return [tabelas, campo](Linha l, Modulo) { return campo(DerivadosEmpenho::De(l, *tabelas)); };
    };
    // The fields are written in this order and at these widths, and together they are the record.
    // The description text PRODU is split across two 255-character fields, part 0 and part 1, each
    // cut to its width.
    d.campos = {UnidadeGestora(),
                Ano(u"DATAE"_s),
                UnidadeOrcamentaria(),
                Numero(u"FUNCAO"_s, 2),
                Numero(u"SUBFUNCAO"_s, 3),
                Numero(u"PROGRAMA"_s, 4),
                Numero(u"PROJATIV"_s, 4),
                Fixo(u"000000"_s),
                Numero(u"CATEGORIA"_s, 1),
                Numero(u"GRUPO"_s, 1),
                Numero(u"MODALIDADE"_s, 2),
                Numero(u"ELEMENTO"_s, 2),
                {2, derivado([](const DerivadosEmpenho &d) { return d.subelemento; })},
                {2, derivado([](const DerivadosEmpenho &d) { return d.modalidadeLicitacao; })},
                CampoRegistro(9, derivado([](const DerivadosEmpenho &d) { return d.numeroLicitacao; }))
                    .chamado(u"NÚMERO DA LICITAÇÃO"_s),
                Empenho(),
                {1, [](Linha l, Modulo) { return DerivadosEmpenho::TipoEmpenho(l.texto(u"TPEM"_s)); }},
                Data(u"DATAE"_s),
                Valor(u"VADEM"_s),
                CampoRegistro(255, [](Linha l, Modulo) { return DerivadosEmpenho::Historico(l.texto(u"PRODU"_s), 0); }).cortado(),
                CampoRegistro(255, [](Linha l, Modulo) { return DerivadosEmpenho::Historico(l.texto(u"PRODU"_s), 1); }).cortado(),
                CampoRegistro(14, [](Linha l, Modulo) { return DerivadosEmpenho::DocumentoCredor(l); })
                    .chamado(u"CPF/CNPJ DO CREDOR"_s, u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s),
                {1, derivado([](const DerivadosEmpenho &d) { return d.tipoObjeto; })},
                {8, derivado([](const DerivadosEmpenho &d) { return d.obra; })},
                CampoRegistro(4, FormatoCampo::ComoEsta, u"VINCODIGO_TCE"_s).chamado(u"FONTE DE RECURSO"_s),
                Numero(u"ORDENADOR"_s, 11).chamado(u"CPF DO ORDENADOR"_s, u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR UNIDADE ORÇAMENTÁRIA)"_s),
                Terminador()};
    return d;
}

// Reversals are the rows with VADEM < 0. NUMEST is the NEMPG of the commitment that PKEMPA points
// at. When no such commitment exists, NUMEST is NULL and the row is rejected.
DescricaoEscritor EscritorEstornos()
{
    DescricaoEscritor d;
    d.caixa = 12;
    d.seq = 15;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoEmpenho;
    d.tipo = u"ESTORNO EMPENHO"_s;
    d.consulta = [](Modulo m) {
        ConsultaSQL c(
            u" SELECT    B.EMPRESA,T.CODLO AS UNIDADE, (SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS NUMEST,    A.NEMPG, A.PKEMP, A.DATAE, A.VADEM, A.PRODU, A.DTLIQ, B.EXTRA   FROM DESPES A  INNER JOIN DESDIS B ON B.FICHA = A.FICHA  LEFT JOIN DESFOR C ON C.CODIF = A.CODIF  LEFT  JOIN (SELECT DISTINCT CODLO FROM TABUNIDADE) T ON T.CODLO = B.CODLO  WHERE    A.VADEM < 0 AND (B.EXTRA IS DISTINCT FROM 'S') "_s);
        c.junta(FiltroEmpresa(m.Valores, u"B.EMPRESA"_s)).junta(FiltroPeriodo(m.Valores, u"A.DATAE"_s));
        // The creditor is a LEFT JOIN. Without this flag, a reversal whose creditor has no
        // document is kept. With it, such a reversal is left out of the query instead of reaching
        // the checks.
        if (m.Valores.somenteValidos)
            c.texto(u" AND ((NOT C.INSMF IS NULL) AND (C.INSMF <> ''))"_s);
        return c;
    };
    d.verificacoes = {checaEmpenho([](Linha l, Modulo) { return l.vazio(u"NUMEST"_s); },
                                   u"EMPENHO ESTORNADO NÃO ENCONTRADO"_s),
                      checaExtra()};
    // The cancellation layout, built from the exercise and the reversal's own date DATAE.
    d.campos = RegistroAnulacao(Exercicio(), u"DATAE"_s);
    return d;
}

// The INNER JOIN to CADOBRA keeps only commitments that name a work. Grouping TABUNIDADE by CODLO
// with MAX(CODAUDESP) gives one unit row per CODLO, so a unit listed several times does not repeat
// the commitment.
DescricaoEscritor EscritorRelacionamentoEmpenhoObra()
{
    DescricaoEscritor d;
    d.caixa = 35;
    d.seq = 15;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoEmpenho;
    d.tipo = u"EMPENHOS OBRA"_s;
    d.consulta = [](Modulo m) {
        return ConsultaSQL(u" SELECT    T.CODLO AS UNIDADE, B.EMPRESA, A.NEMPG, A.PKEMP, COALESCE(NULLIF(TRIM(O.NUMEROTCE), ''), O.NUMERO) AS \"OBRA\", T.CODAUDESP AS UNIDADE, B.EXTRA "_s
                           + juncoesEmpenho
                           + u" INNER JOIN CADOBRA O    ON O.SEQUENCIAL = A.CODOBRA  LEFT JOIN (SELECT CODLO, MAX(CODAUDESP) AS CODAUDESP FROM TABUNIDADE GROUP BY CODLO) T ON T.CODLO      = B.CODLO "_s
                           + condicaoEmpenho)
            .junta(filtrosEmpenho(m, u" ORDER BY A.NEMPG"_s));
    };
    // NumeroObra returns empty when the work's number is missing or does not fit. Such a row is
    // rejected instead of being written with a blank work.
    d.verificacoes = {
        checaEmpenho([](Linha l, Modulo) { return DerivadosEmpenho::NumeroObra(l.texto(u"OBRA"_s)).isEmpty(); },
                     u"NÚMERO DA OBRA NÃO INFORMADO OU COM MAIS DE OITO DÍGITOS"_s),
        checaExtra()};
    // The managing unit is written twice: once ahead of the budget unit and once ahead of the work
    // number.
    d.campos = {UnidadeGestora(),
                UnidadeOrcamentaria(),
                Empenho(),
                UnidadeGestora(),
                {8, [](Linha l, Modulo) { return DerivadosEmpenho::NumeroObra(l.texto(u"OBRA"_s)); }},
                Terminador()};
    return d;
}

// The INNER JOIN to CADLICITACAO keeps only commitments that name a tender. The CASE turns CODMOD
// into TIPOLICI: for example CODMOD 4 gives 1, and any code outside 1 to 9, NULL included, gives
// 7.
DescricaoEscritor EscritorRelacionamentoEmpenhoLicitacao()
{
    DescricaoEscritor d;
    d.caixa = 36;
    d.seq = 15;
    d.chave = ChaveEmpenho;
    d.solucaoExcesso = solucaoEmpenho;
    d.tipo = u"EMPENHO LICITAÇÃO"_s;
    d.consulta = [](Modulo m) {
        return ConsultaSQL(
                   u" SELECT T.CODLO AS UNIDADE, B.EMPRESA, A.NEMPG, A.PKEMP, L.LICITACAO, A.DATAE, T.CODAUDESP AS UNIDADE,   CASE L.CODMOD    WHEN 1 THEN 6   WHEN 2 THEN 3   WHEN 3 THEN 2   WHEN 4 THEN 1   WHEN 5 THEN 8   WHEN 6 THEN 5   WHEN 7 THEN 4   WHEN 8 THEN 11   WHEN 9 THEN 10   ELSE 7  END AS TIPOLICI, B.EXTRA "_s
                   + juncoesEmpenho
                   + u" LEFT JOIN (SELECT CODLO, MAX(CODAUDESP) AS CODAUDESP FROM TABUNIDADE GROUP BY CODLO) T ON T.CODLO      = B.CODLO  INNER JOIN CADLICITACAO L ON L.NLICITACAO = A.NUMLIC "_s
                   + condicaoEmpenho)
            .junta(filtrosEmpenho(m, u" ORDER BY A.NEMPG"_s));
    };
    // A zero-padded field of the given width, named so that its errors and excesses can name it.
    const auto comZeros = [](const QString &coluna, int largura, const QString &nome) {
        return CampoRegistro(largura, FormatoCampo::Zeros, coluna).chamado(nome);
    };
    // Only the budget-mark check applies here. Tender number and type go out zero-padded without
    // checks of their own.
    d.verificacoes = {checaExtra()};
    d.campos = {UnidadeGestora(),
                UnidadeOrcamentaria(),
                Empenho(),
                UnidadeGestora(),
                comZeros(u"LICITACAO"_s, 9, u"NÚMERO DA LICITAÇÃO"_s),
                comZeros(u"TIPOLICI"_s, 2, u"TIPO DA LICITAÇÃO"_s),
                Terminador()};
    return d;
}

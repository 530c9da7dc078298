#include "sagres_files/writers/EscritoresTransferencias.h"

#include "core/helpers/Utilitarios.h"
#include "platform/text/Decimal.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/CamposDespesa.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Linha = const LinhaConsulta &;
using Modulo = TDM_GeraArquivoTXT &;

/// What sets the two transfer files apart: the other entity's column and
/// expression, the kind, the amount, the run's side of the transfer and the
/// bank account read on it.
struct LadoTransferencia {
    int caixa;
    QString colunaEntidade; ///< ENT_TRANSF / ENT_BENEF
    QString entidade;       ///< the other entity's managing unit
    QString tipo;           ///< the kind's CASE
    QString valor;          ///< the amount's expression
    QString unidadeDaExecucao; ///< O (granted) or D (received): the run's side
    QString conta;          ///< the transfer's account on the run's side
    QString outraEntidadeCadastrada; ///< true when the other side's entity exists
    QString numeroEntidade; ///< the other entity's number (EMPRESA)
};

/// The run's managing unit as a number: only its digits reach the query, and
/// an edit without digits matches nothing.
fb::Value unidadeDaExecucao(const ValoresExecucao &v)
{
    const QString digitos = SoNumeros(v.unidadeGestora);
    return digitos.isEmpty() ? fb::Value() : fb::Value(digitos.toLongLong());
}

// The transfers of the period on the run's side, grouped by the other entity
// and the kind. A transfer whose other entity or bank account is missing, or
// whose other entity has no court code (written as zeros it would name no
// one), is kept in a group of its own and rejected, where the joins dropped it.
ConsultaSQL consultaTransferencias(const LadoTransferencia &lado, const ValoresExecucao &v)
{
    const QString rejeicao = u"CASE WHEN NOT ("_s + lado.outraEntidadeCadastrada
                             + u") THEN 'SEM_ENTIDADE' WHEN C.CONTA IS NULL THEN 'SEM_CONTA' WHEN "_s + lado.entidade
                             + u" IS NULL THEN 'SEM_CODIGO' END"_s;
    const QString entidadeSemCodigo =
        u"CASE WHEN "_s + lado.entidade + u" IS NULL THEN "_s + lado.numeroEntidade + u" END"_s;
    return ConsultaSQL(u" SELECT "_s + lado.entidade + u" AS \""_s + lado.colunaEntidade + u"\",    "_s + lado.tipo
                       + u" AS \"TIPO\",    "_s + rejeicao + u" AS REJEICAO,    "_s + entidadeSemCodigo
                       + u" AS ENTIDADE,    MIN(T.ID) AS ID,    "_s + lado.valor
                       + u" AS \"VALOR\"  FROM TRANSFENTIDADE T  LEFT JOIN TABEMPRESA O ON O.EMPRESA  = T.ENTIDADEORIGEM  LEFT JOIN TABEMPRESA D ON D.EMPRESA  = T.ENTIDADEDESTINO  LEFT JOIN DESCON C     ON C.CONTA    = "_s
                       + lado.conta + u"  WHERE ("_s + lado.unidadeDaExecucao + u".CODAUDESP = "_s)
        .valor(unidadeDaExecucao(v))
        .texto(u")    AND (coalesce(O.CODAUDESP,0) <> coalesce(D.CODAUDESP,0))    AND (T.DTLAN >= "_s)
        .valor(v.dataInicial())
        .texto(u" AND T.DTLAN <= "_s)
        .valor(v.dataFinal())
        .texto(u")  GROUP BY 1, 2, 3, 4"_s);
}

DescricaoEscritor escritorTransferencia(const LadoTransferencia &lado)
{
    DescricaoEscritor d;
    d.caixa = lado.caixa;
    d.seq = 15;
    d.tipo = u"TRANSFERENCIAS"_s;
    d.consulta = [lado](Modulo m) { return consultaTransferencias(lado, m.Valores); };
    const VerificacaoLinha::Chave id = [](Linha l, Modulo) { return u"TRANSFERENCIA "_s + l.texto(u"ID"_s); };
    d.verificacoes = {
        {[](Linha l, Modulo) { return l.texto(u"REJEICAO"_s).trimmed() == u"SEM_ENTIDADE"_s; }, id,
         u"ENTIDADE DA TRANSFERENCIA NAO CADASTRADA"_s, u"INFORME NA TRANSFERÊNCIA ENTIDADES CADASTRADAS"_s},
        {[](Linha l, Modulo) { return l.texto(u"REJEICAO"_s).trimmed() == u"SEM_CONTA"_s; }, id,
         u"CONTA BANCARIA DA TRANSFERENCIA NAO CADASTRADA"_s,
         u"INFORME NA TRANSFERÊNCIA CONTAS BANCÁRIAS CADASTRADAS"_s},
        {[](Linha l, Modulo) { return l.texto(u"REJEICAO"_s).trimmed() == u"SEM_CODIGO"_s; },
         [](Linha l, Modulo) { return u"ENTIDADE "_s + l.texto(u"ENTIDADE"_s); },
         u"ENTIDADE DA TRANSFERENCIA SEM CODIGO SAGRES"_s,
         u"INFORME O CÓDIGO SAGRES DA ENTIDADE NO MENU RELACIONAMENTO SAGRES, RELACIONAMENTO DAS ENTIDADES "
         u"CONTÁBEIS (KOVA - SAGRES)"_s},
    };
    // A row sums the period's transfers of one other entity and kind.
    d.chave = [coluna = lado.colunaEntidade](Linha l, Modulo) {
        return u"TRANSFERENCIA: "_s + l.texto(coluna) + u'/' + l.texto(u"TIPO"_s);
    };
    d.solucaoExcesso = u"CORRIJA NO MODULO CONTAS AS TRANSFERÊNCIAS ENTRE ENTIDADES DO PERÍODO"_s;
    d.campos = {{6, FormatoCampo::UnidadeGestora},
                campos::Numero(lado.colunaEntidade, 6)
                    .chamado(u"CÓDIGO SAGRES DA ENTIDADE"_s,
                             u"INFORME O CÓDIGO SAGRES DA ENTIDADE NO MENU RELACIONAMENTO SAGRES, RELACIONAMENTO DAS "
                             u"ENTIDADES CONTÁBEIS (KOVA - SAGRES)"_s),
                {1, FormatoCampo::ComoEsta, u"TIPO"_s},
                {1, [](Linha l, Modulo) { return l.decimal(u"VALOR"_s) > text::Decimal() ? u"1"_s : u"2"_s; }},
                campos::Valor(u"VALOR"_s),
                campos::Terminador()};
    return d;
}

} // namespace

DescricaoEscritor EscritorTransfRecebida()
{
    return escritorTransferencia({21, u"ENT_TRANSF"_s, u"O.CODAUDESP"_s,
                                  u"CASE      WHEN D.TIPO = 2 THEN '1'      WHEN T.VALOR < 0 THEN '8'      ELSE '9'    END"_s,
                                  u"SUM(T.VALOR)"_s, u"D"_s, u"T.CONTADESTINO"_s, u"O.EMPRESA IS NOT NULL"_s,
                                  u"T.ENTIDADEORIGEM"_s});
}

DescricaoEscritor EscritorTransfConcedida()
{
    // A returned transfer ('D') names its origin as the beneficiary.
    return escritorTransferencia(
        {22, u"ENT_BENEF"_s, u"CASE   WHEN T.TIPODEVOLUCAO = 'D' THEN O.CODAUDESP  ELSE D.CODAUDESP  END"_s,
         u"CASE  WHEN D.TIPO = 2 AND T.VALOR > 0 THEN '1'  WHEN T.VALOR < 0 THEN '8'  ELSE '9' END"_s,
         u"CASE   WHEN SUM(T.VALOR) < 0 THEN SUM(T.VALOR)*-1   ELSE SUM(T.VALOR) END"_s, u"O"_s, u"T.CONTAORIGEM"_s,
         u"D.EMPRESA IS NOT NULL"_s,
         u"CASE WHEN T.TIPODEVOLUCAO = 'D' THEN T.ENTIDADEORIGEM ELSE T.ENTIDADEDESTINO END"_s});
}

#include "sagres_files/writers/EscritorDiario.h"

#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "platform/data/FieldText.h"
#include "platform/fb/Cancellation.h"
#include "platform/fb/ReadAhead.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/LinhasRejeitadas.h"
#include "sagres_files/writers/LinhasSemEntidade.h"
#include "sagres_files/writers/NumeracaoSagres.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"

#include <QHash>
#include <QSet>
#include <memory>

using namespace Qt::Literals::StringLiterals;

ConsultaSQL FiltroEmpresaDiario(const ValoresExecucao &valores, const QString &alias, bool semEntidade)
{
    if (valores.consolidado)
        return {};
    ConsultaSQL filtro(semEntidade ? u" AND ((E.EMPRESA IS NULL) OR ("_s : u" AND ("_s);
    if (valores.empresaTipo1)
        filtro.texto(u"("_s);
    filtro.texto(alias + u".UG IN("_s).junta(ListaEmpresas(valores)).texto(u"))"_s);
    if (valores.empresaTipo1)
        filtro.texto(u" OR (("_s + alias + u".IE = 2) AND (E.TIPO IN (1,2))) )"_s);
    if (semEntidade)
        filtro.texto(u")"_s);
    return filtro;
}

QString FiltroEncerramento(const ValoresExecucao &valores, const QString &alias)
{
    return valores.mesPeriodo() == u"12"_s ? QString() : u" AND ("_s + alias + u".IE < 32) "_s;
}

QString UnidadeGestoraDiario(const LinhaConsulta &linha, TDM_GeraArquivoTXT &modulo)
{
    const ValoresExecucao &v = modulo.Valores;
    if (v.empresaTipo1 && !v.consolidado)
        return modulo.CodigoUnidadeGestora(v.empresa.toLongLong());
    return modulo.CodigoUnidadeGestora(linha.inteiro(u"UG"_s));
}

namespace {

constexpr int larguraHistorico = 150;

/// The first description of each entry number of the period.
using Historicos = QHash<qint64, QString>;

/// Rows of the descriptions read between two looks for an interruption.
constexpr std::size_t linhasPorVerificacao = 4096;

/// A read as long as a writer's query (the period's whole journal, sorted):
/// a signal cancels it in the engine and stops it between rows alike.
void leHistoricos(TDM_GeraArquivoTXT &m, Historicos &historicos)
{
    historicos.clear();
    m.VerificarInterrupcao();
    const fb::cancellation::Cancellable cancelavel;
    fb::Statement consulta(
        m.Conexao(), m.TransacaoAtiva(),
        u" SELECT DISTINCT D.SEQ_SAGRES, D.DISCRI  FROM CONDIA_TCE D  WHERE (NOT D.SEQ_SAGRES IS NULL)   AND (D.DATAE >= ? AND D.DATAE <=  ?)  ORDER BY D.SEQ_SAGRES"_s);
    consulta.setParameters({m.Valores.dataInicial(), m.Valores.dataFinal()});
    fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = m.EsperaBanco()});
    for (std::size_t lidas = 1; leitura.fetch(); ++lidas) {
        if (lidas % linhasPorVerificacao == 0)
            m.VerificarInterrupcao();
        // A line without a description gives none: the entry is "not informed"
        // only when none of its lines has one.
        const qint64 seq = leitura.value(0).toInt64();
        const QString texto = data::FieldText::plain(leitura.value(1));
        if (!texto.isEmpty() && !historicos.contains(seq))
            historicos.insert(seq, texto);
    }
}

QString historico(const Historicos &historicos, qint64 seq)
{
    const auto achado = historicos.constFind(seq);
    if (achado == historicos.constEnd())
        return u"HISTÓRICO NÃO INFORMADO"_s;
    // Cleaned before it is cut, so that a long text fills the field.
    return LimpaTexto(TiraQuebras(RemoveAcentos(*achado))).left(larguraHistorico);
}

const QString colunasRegistro =
    u" SELECT DISTINCT    A.SEQ_SAGRES,    COALESCE(A.ESTORNO, 'N') AS ESTORNO,    A.UG,    A.DATAE,    CASE      WHEN (A.IE < 4) THEN '1'      WHEN ((A.IE >=4) AND (A.IE < 32)) THEN '2'      WHEN (A.IE >= 32) THEN '3'    ELSE '0'    END AS \"TIPO\" "_s;

ConsultaSQL periodo(const ValoresExecucao &v)
{
    return ConsultaSQL(u"  WHERE (A.DATAE >= "_s)
        .valor(v.dataInicial())
        .texto(u" AND A.DATAE <= "_s)
        .valor(v.dataFinal())
        .texto(u")    AND (NOT A.BALCO IS NULL)    AND (NOT A.SEQ_SAGRES IS NULL) AND "_s);
}

/// One of the two halves of the file query: the kind-2 lines, or the others.
ConsultaSQL metade(const ValoresExecucao &v, const QString &condicaoIE, const QString &encerramento)
{
    return ConsultaSQL(colunasRegistro
                       + u", CAST(NULL AS VARCHAR(20)) AS REJEICAO  FROM CONDIA_TCE A  INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG"_s)
        .junta(periodo(v))
        .texto(condicaoIE + encerramento)
        .junta(FiltroEmpresaDiario(v, u"A"_s));
}

/// The lines the file cannot carry, with their reason: a line of an entity
/// missing from TABEMPRESA or of none (sent in its month like the others),
/// a line without a kind (in every month: the halves above take it in none).
ConsultaSQL rejeitadas(const ValoresExecucao &v)
{
    return ConsultaSQL(colunasRegistro + u", CASE"_s + rejeicao::CasosComuns(u"A"_s)
                       + u"END AS REJEICAO  FROM CONDIA_TCE A  LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG"_s)
        .junta(periodo(v))
        .texto(u"((A.IE IS NULL) OR ((E.EMPRESA IS NULL) "_s + FiltroEncerramento(v, u"A"_s) + u")) "_s)
        .junta(FiltroEmpresaDiario(v, u"A"_s, true));
}

/// What makes one record: an entry whose lines fall into both halves is written once.
QString chaveRegistro(const LinhaConsulta &l)
{
    QString chave;
    for (const QString &coluna : {u"SEQ_SAGRES"_s, u"ESTORNO"_s, u"UG"_s, u"DATAE"_s, u"TIPO"_s})
        chave += l.texto(coluna) + u'|';
    return chave;
}

} // namespace

DescricaoEscritor EscritorDiarioFinanceiro()
{
    auto historicos = std::make_shared<Historicos>();
    auto escritos = std::make_shared<QSet<QString>>();
    auto semEntidade = std::make_shared<LinhasSemEntidade>();
    DescricaoEscritor d;
    d.caixa = 30;
    d.seq = 31;
    d.tipo = u"DIARIO FINANCEIRO"_s;
    d.preparacao = [historicos, escritos, semEntidade](TDM_GeraArquivoTXT &m) {
        escritos->clear();
        NumeracaoSagres(m).Numera();
        semEntidade->Le(m);
        m.ComandoRotulo(u"TEXTO"_s, m.Tela.lblstatus, u"35. DIARIOFINANCEIRO"_s);
        m.AtualizarTela();
        leHistoricos(m, *historicos);
    };
    d.consulta = [](TDM_GeraArquivoTXT &m) {
        return metade(m.Valores, u"A.IE = 2 "_s, QString())
            .texto(u"  UNION ALL  "_s)
            .junta(metade(m.Valores, u"A.IE <> 2 "_s, FiltroEncerramento(m.Valores, u"A"_s)))
            .texto(u"  UNION ALL  "_s)
            .junta(rejeitadas(m.Valores));
    };
    d.ignora = [escritos, semEntidade](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
        if (semEntidade->DeOutraUnidade(l))
            return true;
        const QString chave = chaveRegistro(l);
        if (escritos->contains(chave))
            return true;
        escritos->insert(chave);
        return false;
    };
    d.verificacoes = {rejeicao::EntidadeInexistente(), rejeicao::SemTipo(),
                      LinhasSemEntidade::EntradaIncompleta(semEntidade)};
    d.campos = {{6, FormatoCampo::Calculado, {}, UnidadeGestoraDiario},
                {8, FormatoCampo::Numero, u"SEQ_SAGRES"_s, {}},
                {8, FormatoCampo::Data, u"DATAE"_s, {}},
                {1, FormatoCampo::Calculado, {},
                 [](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
                     return l.texto(u"ESTORNO"_s) == u"S"_s ? u"2"_s : u"1"_s;
                 }},
                {1, FormatoCampo::ComoEsta, u"TIPO"_s, {}},
                CampoRegistro(larguraHistorico, FormatoCampo::Calculado, {},
                              [historicos](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
                                  return historico(*historicos, l.inteiro(u"SEQ_SAGRES"_s));
                              })
                    .cortado(),
                {6, FormatoCampo::Terminador, {}, {}}};
    return d;
}

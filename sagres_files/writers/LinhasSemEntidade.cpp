#include "sagres_files/writers/LinhasSemEntidade.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/ReadAhead.h"
#include "platform/fb/Statement.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/skeleton/LinhaConsulta.h"
#include "sagres_files/writers/LinhasRejeitadas.h"

#include <QDate>
#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

/// Where the run keeps its read of the lines without an entity.
const QString reservaExecucao = u"LINHAS_SEM_ENTIDADE"_s;

/// What makes one entry of the numbering: kind, date, event, reversal
/// mark and key.
const QString colunasEvento = u", CASE WHEN (L.IE < 4) THEN '1' WHEN ((L.IE >= 4) AND (L.IE < 32)) THEN '2' "
                              "WHEN (L.IE >= 32) THEN '3' ELSE '0' END, L.DATAE, L.EVENTO, COALESCE(L.ESTORNO, 'N'), L.CHAVE "_s;
constexpr int primeiraColunaEvento = 2;
constexpr int colunasDoEvento = 5;

/// The numbered lines with an account the journal files read.
const QString linhasNumeradas = u" WHERE L.BALCO IS NOT NULL AND L.SEQ_SAGRES IS NOT NULL "_s;

/// Entities per list of a "NOT IN": well within the engine's limit.
constexpr std::size_t empresasPorLista = 1000;

/// The lines without an entity of the period, with their event: the lines
/// without a kind in every month, as the files reject them. The registered
/// entities (`empresas`, a handful) are compared as values: every line of the
/// period is tested, and a lookup in TABEMPRESA for each would cost as much
/// as reading it.
ConsultaSQL semEntidade(const ValoresExecucao &v, const std::vector<fb::Value> &empresas)
{
    ConsultaSQL consulta(u"SELECT L.SEQUENCIA, L.SEQ_SAGRES"_s + colunasEvento + u" FROM CONDIA_TCE L"_s + linhasNumeradas);
    if (!empresas.empty()) {
        consulta.texto(u" AND (L.UG IS NULL OR ("_s);
        for (std::size_t i = 0; i < empresas.size(); ++i) {
            if (i % empresasPorLista == 0)
                consulta.texto(i == 0 ? u"L.UG NOT IN ("_s : u") AND L.UG NOT IN ("_s);
            else
                consulta.texto(u","_s);
            consulta.valor(empresas[i]);
        }
        consulta.texto(u")))"_s);
    }
    return consulta.texto(u" AND L.DATAE >= "_s)
        .valor(v.dataInicial())
        .texto(u" AND L.DATAE <= "_s)
        .valor(v.dataFinal())
        .texto(v.mesPeriodo() == u"12"_s ? QString() : u" AND (L.IE IS NULL OR L.IE < 32)"_s);
}

/// The lines of the registered entities on the given days, with their event
/// and entity.
ConsultaSQL deEntidades(const QList<QDate> &dias)
{
    ConsultaSQL consulta(u"SELECT L.SEQ_SAGRES, L.UG"_s + colunasEvento
                         + u", L.IE, E.TIPO FROM CONDIA_TCE L INNER JOIN TABEMPRESA E ON E.EMPRESA = L.UG"_s
                         + linhasNumeradas + u" AND L.DATAE IN ("_s);
    for (qsizetype i = 0; i < dias.size(); ++i)
        consulta.texto(i == 0 ? QString() : u","_s).valor(dias[i]);
    return consulta.texto(u")"_s);
}

/// The event of the current row as a key: NULL apart from any text.
QString evento(const fb::ReadAhead &linha)
{
    QString chave;
    for (int i = primeiraColunaEvento; i < primeiraColunaEvento + colunasDoEvento; ++i)
        chave += (linha.value(i).isNull() ? u"\x01"_s : linha.value(i).toString()) + u'\x1f';
    return chave;
}

/// Reads a query's rows, looking for an interruption as a writer's query does.
void le(TDM_GeraArquivoTXT &m, const ConsultaSQL &sql, const std::function<void(const fb::ReadAhead &)> &linha)
{
    m.VerificarInterrupcao();
    const fb::cancellation::Cancellable cancelavel;
    fb::Statement consulta(m.Conexao(), m.TransacaoAtiva(), sql.sql());
    consulta.setParameters(sql.valores());
    fb::ReadAhead leitura(consulta, {.execute = true, .whileWaiting = m.EsperaBanco()});
    while (leitura.fetch())
        linha(leitura);
}

/// Whether a line of entity `empresa` (of type `tipoEmpresa`, kind `ie`) is
/// one the run's files read: the entity filter of the journal files.
bool daExecucao(const ValoresExecucao &v, std::int64_t empresa, const fb::Value &ie, const fb::Value &tipoEmpresa)
{
    if (std::find(v.listaEmpresas.cbegin(), v.listaEmpresas.cend(), empresa) != v.listaEmpresas.cend())
        return true;
    const auto tipoEntidade = tipoEmpresa.isNull() ? 0 : tipoEmpresa.toInt64();
    return v.empresaTipo1 && !ie.isNull() && ie.toInt64() == 2 && (tipoEntidade == 1 || tipoEntidade == 2);
}

struct SemEntidade {
    qint64 linha;
    qint64 numero;
};

} // namespace

void LinhasSemEntidade::Le(TDM_GeraArquivoTXT &m)
{
    leDoBanco(m);
    m.ReservasExecucao.insert(reservaExecucao, std::make_shared<LinhasSemEntidade>(*this));
}

void LinhasSemEntidade::LeDaExecucao(TDM_GeraArquivoTXT &m)
{
    if (const auto lidas = m.ReservasExecucao.value(reservaExecucao))
        *this = *std::static_pointer_cast<const LinhasSemEntidade>(lidas);
    else
        Le(m);
}

void LinhasSemEntidade::leDoBanco(TDM_GeraArquivoTXT &m)
{
    *this = {};
    const ValoresExecucao &v = m.Valores;
    if (v.consolidado)
        return;
    m_unidade = true;
    // The lines without an entity are few, and usually none: the entities'
    // lines are read only on their days, and matched here by their event.
    QHash<QString, QList<SemEntidade>> porEvento;
    QList<QDate> dias;
    std::vector<fb::Value> empresas;
    le(m, ConsultaSQL(u"SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA IS NOT NULL"_s),
       [&](const fb::ReadAhead &l) { empresas.push_back(l.value(0)); });
    le(m, semEntidade(v, empresas), [&](const fb::ReadAhead &l) {
        porEvento[evento(l)].append({l.value(0).toInt64(), l.value(1).toInt64()});
        m_vistas.insert(l.value(1).toInt64());
        const QDate dia = l.value(primeiraColunaEvento + 1).toDate();
        if (!dias.contains(dia))
            dias.append(dia);
    });
    if (porEvento.isEmpty())
        return;
    QSet<QString> deAlguma;
    le(m, deEntidades(dias), [&](const fb::ReadAhead &l) {
        const QString chave = evento(l);
        const auto achadas = porEvento.constFind(chave);
        if (achadas == porEvento.constEnd())
            return;
        deAlguma.insert(chave);
        if (!daExecucao(v, l.value(1).toInt64(), l.value(primeiraColunaEvento + colunasDoEvento),
                        l.value(primeiraColunaEvento + colunasDoEvento + 1)))
            return;
        const qint64 entrada = l.value(0).toInt64();
        for (const SemEntidade &s : *achadas) {
            m_nomeadas.insert(s.numero);
            const QString nome =
                u"LINHA "_s + QString::number(s.linha) + u" (SEQ. SAGRES: "_s + QString::number(s.numero) + u")"_s;
            QStringList &nomes = m_incompletas[entrada];
            if (nomes.contains(nome))
                continue;
            nomes << nome;
            if (!m_primeira.contains(entrada) || s.linha < m_primeira.value(entrada))
                m_primeira.insert(entrada, s.linha);
        }
    });
    // An entry that is no entity's could be any unit's.
    for (auto i = porEvento.cbegin(); i != porEvento.cend(); ++i)
        if (!deAlguma.contains(i.key()))
            for (const SemEntidade &s : i.value())
                m_nomeadas.insert(s.numero);
}

bool LinhasSemEntidade::DeOutraUnidade(const LinhaConsulta &l) const
{
    if (!m_unidade || !rejeicao::Rejeitada(l) || l.texto(rejeicao::coluna).trimmed() != rejeicao::semEntidade)
        return false;
    const qint64 numero = l.inteiro(u"SEQ_SAGRES"_s);
    return m_vistas.contains(numero) && !m_nomeadas.contains(numero);
}

VerificacaoLinha LinhasSemEntidade::EntradaIncompleta(std::shared_ptr<const LinhasSemEntidade> linhas)
{
    const auto numero = [](const LinhaConsulta &l) { return l.vazio(u"SEQ_SAGRES"_s) ? -1 : l.inteiro(u"SEQ_SAGRES"_s); };
    VerificacaoLinha v(
        [linhas, numero](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
            return !rejeicao::Rejeitada(l) && linhas->m_incompletas.contains(numero(l));
        },
        [linhas, numero](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
            return u"SEQ. SAGRES: "_s + l.texto(u"SEQ_SAGRES"_s) + u" LINHA: "_s
                   + QString::number(linhas->m_primeira.value(numero(l)));
        },
        QString(), u"INFORME A ENTIDADE DA LINHA NO LANÇAMENTO CONTÁBIL"_s);
    v.textoErro = [linhas, numero](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
        return u"LANÇAMENTO COM LINHA SEM ENTIDADE: "_s
               + linhas->m_incompletas.value(numero(l)).join(u", "_s);
    };
    return v;
}

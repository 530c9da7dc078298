// bench_month: a large municipality's whole month, every file kind at once.
//
//   bench_month [journal-lines [family [dense-day-splits]]]
//       (default 500,000, every family, a fifth of the lines on the dense day)
//
// Lays out a throwaway installation with the demo databases and fills May
// 2019 with generated rows of five entities (the journal lines given, a fifth
// as many commitments with their liquidations and retentions, twice that
// many payment splits, a tenth as many revenue entries, carried-over
// commitments of the year before liquidated and paid in the month, and a
// fifth as many carried-over payment splits on the 15th, every second one a
// share withheld), then, on
// the embedded engine and on a Firebird server of its own on a loopback port,
// in three rounds each:
//  - ticks every file kind that has a writer and runs the generation through
//    the data module and the program's writers, as the screen does, timing
//    each writer (the journal's entry numbering apart);
//  - times `isql-fb` fetching the same writers' queries to /dev/null, family
//    by family, its start-up taken off;
//  - prints, per family, the median of the program's rounds against the
//    median of isql-fb's, with each round's own ratio; then the carried-over
//    payments file against isql-fb's fetch of the product's own query for it;
//    then the numbering's time and the runs' peak resident memory beside the
//    largest file written.
// A family named after the size ("restos") runs that family's files alone
// (an empty name, every family); a third argument sets the dense day's
// splits, 0 for an ordinary month without one. Each file's time (median of
// the rounds) and the checksum of its bytes follow the families' figures, so
// two builds can be compared on the same data.
// One round decides little: on one machine, two runs of the same fetch a
// minute apart can differ by a quarter.
// The exit code is 0 whatever the ratios are.

#include "bench/common/ExecutaBench.h"
#include "bench/common/InstalacaoDemo.h"
#include "bench/common/Isql.h"
#include "bench/common/Mediana.h"
#include "bench/common/Stopwatch.h"
#include "bench/common/TelaGeracao.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "sagres_files/run/FiltrosExecucao.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/run/TelaMemoria.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "tests/support/FirebirdServer.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/KovaGenerators.h"
#include "tools/gerasagres/InstalacaoAberta.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int mes = 5;
constexpr double meta = 1.3;
constexpr int rodadas = 3;

/// The writers' families, by the boxes of their file kinds.
struct Familia {
    const char *nome;
    std::vector<int> caixas;
};
const std::vector<Familia> familias = {
    {"revenue", {6, 8, 18, 19}},
    {"budget and extra-budget", {0, 1, 2, 3, 7, 9, 10, 20, 21, 22}},
    {"restos", {23, 24, 25, 26, 38, 39, 40, 42}},
    {"expense", {11, 12, 13, 14, 15, 16, 17, 34, 35, 36, 37, 41}},
    {"bank", {4, 5, 27, 28, 29}},
    {"journal", {30, 31}},
    {"suppliers and authorisers", {32, 33}},
};

/// The families a run measures: every one, or the one named on the command line.
std::vector<Familia> medidas = familias;

/// The carried-over payments file's box.
constexpr int pagamentosRestos = 24;

/// The carried-over payment splits on the dense day; -1: as many as commitments.
int diaDenso = -1;

double segundos(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double>(d).count();
}

QString instala(const QTemporaryDir &pasta, int linhas)
{
    const QString banco = benchsupport::InstalaDemo(pasta);
    fb::Connection conexao(benchsupport::OpcoesDescartaveis(banco, u"NONE"_s));
    datagen::GenerationSettings ajustes;
    ajustes.month = mes;
    // Five entities: the demo's two and three generated.
    ajustes.units = 5;
    const int empenhos = std::max(1, linhas / 5);
    ajustes.rows = {{u"entities"_s, 3}, {u"journal-lines"_s, linhas}, {u"commitments"_s, empenhos},
                    {u"liquidations"_s, empenhos}, {u"payments"_s, 2 * empenhos}, {u"retentions"_s, empenhos},
                    {u"carried-over"_s, empenhos / 5}, {u"carried-over-liquidations"_s, empenhos / 5},
                    {u"carried-over-payments"_s, 2 * empenhos / 5}, {u"carried-over-dense-day"_s, diaDenso < 0 ? empenhos : diaDenso},
                    {u"revenue-entries"_s, std::max(1, linhas / 10)}, {u"decrees"_s, std::max(1, linhas / 5000)},
                    {u"budget-updates"_s, std::max(1, linhas / 250)}, {u"transfers"_s, std::max(1, linhas / 5000)}};
    datagen::DataGenerator(conexao).run(datagen::kovaGenerators(), ajustes);
    return banco;
}

/// What one whole-month run measured.
struct Mes {
    std::map<int, double> porCaixa; ///< each writer's time, the numbering left out
    double numeracao = 0;
    std::map<int, QString> consultas; ///< each writer's query, as an isql statement
    QString consultaProduto;          ///< the product's own carried-over payments query
    QStringList arquivos;
    QStringList somas;            ///< "file md5" of each file written
    std::map<int, QString> tipos; ///< each writer's TIPO, by box
    qint64 inicialKb = 0;
    qint64 picoKb = 0;
    qint64 maiorArquivo = 0;
};

// The process's peak resident size is cleared before the run, so the peak read
// after it is the run's.
void zeraPicoMemoria()
{
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

/// A line of /proc/self/status in kB: "VmRSS" now, "VmHWM" the peak.
qint64 memoriaKb(const QByteArray &campo)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(campo + ':'))
            return linha.mid(campo.size() + 1).trimmed().split(' ').first().toLongLong();
    return 0;
}

/// The program's writers, the journal's with its numbering timed apart.
TDM_GeraArquivoTXT::TabelaEscritores escritores(const std::vector<DescricaoEscritor> &descricoes, double &numeracao)
{
    TDM_GeraArquivoTXT::TabelaEscritores tabela{};
    for (DescricaoEscritor d : descricoes) {
        if (d.caixa == 30)
            d.preparacao = [original = d.preparacao, &numeracao](TDM_GeraArquivoTXT &m) {
                const benchsupport::Stopwatch relogio;
                original(m);
                numeracao = relogio.seconds();
            };
        tabela[d.caixa] = [d](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, d); };
    }
    return tabela;
}

/// The carried-over payments query as the product runs it (bank and cash
/// branches; the product then reads each row's cheque apart), for isql-fb's
/// reference.
QString consultaPagamentosRestosProduto(const ValoresExecucao &v)
{
    const QString periodo = u"(A.DTLAN >= "_s + v.periodoInicial + u" AND A.DTLAN <= "_s + v.periodoFinal + u")"_s;
    const QString tipoConta =
        u"     CASE W.BALCO_TCE       WHEN '111115000' THEN 2       WHEN '111115001' THEN 3       WHEN '111115002' THEN 4       WHEN '111115003' THEN 5       WHEN '111115004' THEN 6       WHEN '111115099' THEN 7       ELSE 1     END AS TIPOCONTA, SUM(A.VALOR) AS VALOR "_s;
    const QString juncoes =
        u" from RATEIO_PAGAMENTO A  inner join DESPES B on B.PKEMP = A.PKEMP  INNER JOIN DESSUB X ON X.PKEMP = A.PKEMP AND X.NUMSUB = A.NUMSUB  inner join DESDIS C on C.FICHA = B.FICHA  inner join DESCON_DETALHE W on W.CONTA = A.CONTA AND W.CONTAD = A.CONTAD  inner join DESCON D on D.CONTA = W.CONTA  inner join VINCODIGO V on V.VINGRUPO = W.VINGRUPO and V.VINCODIGO = W.VINCODIGO  INNER join TABUNIDADE T on T.CODLO = B.CODLO_ANT WHERE (C.EXTRA = 'S')    AND "_s
        + periodo + FiltroEmpresa(v, u"C.EMPRESA"_s).textoDiagnostico() + u"   AND (C.BALCO LIKE  '3211%') "_s;
    const QString grupo = u" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13  HAVING sum(A.VALOR) > 0 "_s;
    return u" SELECT A.ORDPG, C.EMPRESA, T.CODLO AS UNIDADE, A.NEMPG, A.ORDPGSEQ AS ID, A.DTLAN, A.CONTA, B.DATAE,    V.VINCODIGO_TCE, X.DOC AS NRNOTA, D.AGENCIA, D.BANCO, "_s
           + tipoConta + juncoes + u"   AND (NOT D.BALCO LIKE '3111%') "_s + grupo
           + u" UNION ALL  SELECT A.ORDPG, C.EMPRESA, T.CODLO AS UNIDADE, A.NEMPG, A.ORDPGSEQ AS ID, A.DTLAN,    CAST('000000000000' AS VARCHAR(12)) AS CONTA, B.DATAE, V.VINCODIGO_TCE,    X.DOC AS NRNOTA, D.AGENCIA, D.BANCO, "_s
           + tipoConta + juncoes + u"   AND (D.BALCO LIKE  '3111%')    AND (A.CHEQN <> 'DESCONTO') "_s + grupo
           + u" ORDER BY 2;\n"_s;
}

Mes executaMes(const QString &ini, const QString &saida)
{
    QDir(saida).removeRecursively();
    QDir().mkpath(saida);
    const gerasagres::InstalacaoAberta instalacao(ini);
    const std::vector<DescricaoEscritor> descricoes = DescricoesPrograma();
    Mes m;
    TelaMemoria tela;
    TDM_GeraArquivoTXT modulo(tela.tela(), escritores(descricoes, m.numeracao));
    tela.liga(modulo);
    modulo.AposEscritor = [&m](int caixa, std::chrono::nanoseconds d) { m.porCaixa[caixa] = segundos(d); };
    std::vector<int> caixas;
    for (const DescricaoEscritor &d : descricoes)
        for (const Familia &f : medidas)
            if (std::count(f.caixas.cbegin(), f.caixas.cend(), d.caixa))
                caixas.push_back(d.caixa);
    benchsupport::PreencheTela(tela, modulo, mes, saida, caixas);
    zeraPicoMemoria();
    m.inicialKb = memoriaKb("VmRSS");
    modulo._Gerar();
    m.picoKb = memoriaKb("VmHWM");

    m.porCaixa[30] -= m.numeracao;
    for (int linha = 0; linha < tela.lststatus.linhas(); ++linha) {
        // A file with no rows has no count on the status list.
        const QString linhas = tela.lststatus.textoLinha(linha, ListaTela::Linhas);
        m.arquivos << tela.lststatus.textoLinha(linha, ListaTela::Arquivo) + u": "_s
                          + (linhas.isEmpty() ? u"0"_s : linhas) + u" lines"_s;
    }
    for (const QFileInfo &arquivo : QDir(saida).entryInfoList(QDir::Files)) {
        m.maiorArquivo = std::max(m.maiorArquivo, arquivo.size());
        QFile f(arquivo.filePath());
        QCryptographicHash md5(QCryptographicHash::Md5);
        if (f.open(QIODevice::ReadOnly) && md5.addData(&f))
            m.somas << arquivo.fileName() + u' ' + QString::fromLatin1(md5.result().toHex());
    }
    for (const DescricaoEscritor &d : descricoes) {
        m.consultas[d.caixa] = d.consulta(modulo).textoDiagnostico() + u";\n"_s;
        m.tipos[d.caixa] = d.tipo;
    }
    m.consultaProduto = consultaPagamentosRestosProduto(modulo.Valores);
    return m;
}

/// Where isql finds the database and how it logs in.
struct Banco {
    QString caminho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    double inicioIsql = 0; ///< seconds isql takes to start, log in and end
};

/// Seconds isql-fb takes to run the script.
double buscaIsql(const QString &texto, const Banco &banco, const QString &script)
{
    QFile arquivo(script);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto.toUtf8()) < 0)
        throw std::runtime_error("cannot write the isql script");
    arquivo.close();
    const QString isql = QStandardPaths::findExecutable(u"isql-fb"_s);
    return benchsupport::BuscaIsql(isql, script, banco.caminho, banco.ambiente);
}

/// isql-fb's fetch of the given boxes' queries, its own start-up (a run of a
/// one-row query) taken off: the families are compared by their fetch alone.
double referencia(const Mes &m, const std::vector<int> &caixas, const Banco &banco, const QString &script)
{
    QString texto;
    for (int caixa : caixas)
        if (m.consultas.count(caixa))
            texto += m.consultas.at(caixa);
    return texto.isEmpty() ? 0 : std::max(0.001, buscaIsql(texto, banco, script) - banco.inicioIsql);
}

/// One round: the program's whole month, then isql-fb's fetch family by family.
struct Rodada {
    Mes mes;
    std::vector<double> isql; ///< by family, in the order `medidas` lists them
    double isqlProduto = 0;   ///< the product's carried-over payments query
};

Rodada executaRodada(const QString &ini, const QString &saida, const Banco &banco, const QString &script)
{
    Rodada r{executaMes(ini, saida), {}};
    for (const Familia &f : medidas)
        r.isql.push_back(referencia(r.mes, f.caixas, banco, script));
    if (r.mes.porCaixa.count(pagamentosRestos))
        r.isqlProduto = std::max(0.001, buscaIsql(r.mes.consultaProduto, banco, script) - banco.inicioIsql);
    return r;
}

/// The carried-over payments file against isql-fb's fetch of the product's
/// own query for it.
void imprimePagamentosRestos(const std::vector<Rodada> &rs)
{
    std::vector<double> nossos;
    std::vector<double> produto;
    for (const Rodada &r : rs) {
        if (!r.mes.porCaixa.count(pagamentosRestos))
            return;
        nossos.push_back(r.mes.porCaixa.at(pagamentosRestos));
        produto.push_back(r.isqlProduto);
    }
    const double nosso = benchsupport::Mediana(nossos);
    const double base = benchsupport::Mediana(produto);
    std::printf("  %-26s file %8.3f s  isql-fb, the product's query %8.3f s  ratio %.2f\n", "carried-over payments",
                nosso, base, nosso / base);
}

/// Each writer's time (median of the rounds, each round's in brackets), then
/// the checksum of each file the first round wrote.
void imprimeArquivos(const std::vector<Rodada> &rs)
{
    for (const auto &[caixa, tipo] : rs.front().mes.tipos) {
        if (!rs.front().mes.porCaixa.count(caixa))
            continue;
        std::vector<double> tempos;
        QString porRodada;
        for (const Rodada &r : rs) {
            tempos.push_back(r.mes.porCaixa.at(caixa));
            porRodada += QString::number(tempos.back(), 'f', 3) + u' ';
        }
        std::printf("  box %2d %-30s %8.3f s  [%s]\n", caixa, qPrintable(tipo), benchsupport::Mediana(tempos),
                    qPrintable(porRodada.trimmed()));
    }
    for (const QString &soma : rs.front().mes.somas)
        std::printf("  md5 %s\n", qPrintable(soma));
}

double tempoFamilia(const Mes &m, const Familia &f)
{
    double t = 0;
    for (int caixa : f.caixas)
        t += m.porCaixa.count(caixa) ? m.porCaixa.at(caixa) : 0;
    return t;
}

/// Runs the rounds on one engine and prints their figures.
void mede(const char *onde, const QString &ini, const QString &saida, Banco banco, const QString &script)
{
    const QString umaLinha = u"SELECT 1 FROM RDB$DATABASE;\n"_s;
    banco.inicioIsql = std::min(buscaIsql(umaLinha, banco, script), buscaIsql(umaLinha, banco, script));
    std::vector<Rodada> rs;
    for (int r = 0; r < rodadas; ++r)
        rs.push_back(executaRodada(ini, saida, banco, script));

    std::printf("-- %s (median of %d rounds, each round's ratio in brackets)\n", onde, rodadas);
    for (const QString &arquivo : rs.front().mes.arquivos)
        std::printf("  %s\n", qPrintable(arquivo));
    // The whole month's reference is the sum of the families' fetches: one
    // fetch of every query again would double the benchmark's time.
    std::vector<double> totais(rs.size(), 0);
    std::vector<double> totaisIsql(rs.size(), 0);
    for (std::size_t k = 0; k < medidas.size(); ++k) {
        std::vector<double> nossos;
        std::vector<double> bases;
        QString porRodada;
        for (std::size_t r = 0; r < rs.size(); ++r) {
            nossos.push_back(tempoFamilia(rs[r].mes, medidas[k]));
            bases.push_back(rs[r].isql[k]);
            totais[r] += nossos.back();
            totaisIsql[r] += bases.back();
            porRodada += QString::number(nossos.back() / std::max(0.001, bases.back()), 'f', 2) + u' ';
        }
        const double nosso = benchsupport::Mediana(nossos);
        const double base = benchsupport::Mediana(bases);
        // Below a twentieth of a second the ratio says more about the timer
        // than about the writers.
        if (base >= 0.05)
            std::printf("  %-26s files %8.3f s  isql-fb %8.3f s  ratio %.2f  [%s]\n", medidas[k].nome, nosso, base,
                        nosso / base, qPrintable(porRodada.trimmed()));
        else if (base > 0)
            std::printf("  %-26s files %8.3f s  isql-fb below 0.05 s: too few rows to compare\n", medidas[k].nome,
                        nosso);
    }
    imprimePagamentosRestos(rs);
    imprimeArquivos(rs);
    const bool todas = medidas.size() == familias.size();
    benchsupport::ImprimeRazao(todas ? "whole month, every file written:" : "the family's files:",
                               benchsupport::Mediana(totais),
                               todas ? "isql-fb fetch of every writer's query:" : "isql-fb fetch of their queries:",
                               benchsupport::Mediana(totaisIsql), meta);
    qint64 inicialKb = 0;
    qint64 picoKb = 0;
    std::vector<double> numeracoes;
    for (const Rodada &r : rs) {
        inicialKb = std::max(inicialKb, r.mes.inicialKb);
        picoKb = std::max(picoKb, r.mes.picoKb);
        numeracoes.push_back(r.mes.numeracao);
    }
    std::printf("(isql-fb's start-up, %.3f s, taken off its figures)\nentry numbering: %.3f s\n"
                "resident memory: %.1f MB before a run, %.1f MB at its peak, the most of any round "
                "(largest file: %.1f MB)\n",
                banco.inicioIsql, benchsupport::Mediana(numeracoes), double(inicialKb) / 1024, double(picoKb) / 1024,
                double(rs.front().mes.maiorArquivo) / 1048576);
}

/// The same installation through a server of the benchmark's own: KOVA.INI
/// names it, the program and isql log in with its made-up password.
void noServidor(const QTemporaryDir &pasta, const QString &arquivoBanco)
{
    testsupport::FirebirdServer servidor;
    if (!servidor.isRunning()) {
        std::printf("-- server run skipped: %s\n", qPrintable(servidor.failure()));
        return;
    }
    const QByteArray raiz = pasta.filePath(u"KOVA_8/Cidades/DEMO/"_s).toUtf8();
    QFile ini(pasta.filePath(u"bin/KOVA.INI"_s));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write KOVA.INI");
    ini.write("[KOVA]\r\nAno=2019\r\nServidor=" + servidor.databaseString(QString()).chopped(1).toUtf8()
              + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + raiz + "\r\nDiretorio_Servidor=" + raiz + "\r\n");
    ini.close();
    qputenv("PRAVOLT_DB_USER", servidor.user().toUtf8());
    qputenv("PRAVOLT_DB_PASSWORD", servidor.password().toUtf8());
    Banco banco{servidor.databaseString(arquivoBanco)};
    banco.ambiente.insert(u"ISC_USER"_s, servidor.user());
    banco.ambiente.insert(u"ISC_PASSWORD"_s, servidor.password());
    mede("on a Firebird server on a loopback port", pasta.filePath(u"bin/KOVA.INI"_s), pasta.filePath(u"saida/"_s),
         banco, pasta.filePath(u"consultas.sql"_s));
}

} // namespace

int main(int argc, char *argv[])
{
    return benchsupport::ExecutaBench(argc, argv, "usage: bench_month [journal-lines [family [dense-day-splits]]]", 500'000,
                                      [](int linhas, const QString &) {
        const QString familia = QCoreApplication::arguments().value(2);
        if (QCoreApplication::arguments().size() > 3)
            diaDenso = QCoreApplication::arguments().value(3).toInt();
        if (!familia.isEmpty()) {
            medidas.clear();
            for (const Familia &f : familias)
                if (familia == QString::fromLatin1(f.nome))
                    medidas.push_back(f);
            if (medidas.empty())
                throw std::runtime_error("no family named " + familia.toStdString());
        }
        QTemporaryDir pasta;
        const benchsupport::Stopwatch preparo;
        const QString banco = instala(pasta, linhas);
        std::printf("installation with %d journal lines in May 2019: %.1f s\n", linhas, preparo.seconds());
        // The embedded engine holds a file for one process at a time: each
        // run ends (and closes the database) before isql or the server opens it.
        mede("embedded", pasta.filePath(u"bin/KOVA.INI"_s), pasta.filePath(u"saida/"_s), Banco{banco},
             pasta.filePath(u"consultas.sql"_s));
        noServidor(pasta, banco);
    });
}

// bench_month: a large municipality's whole month, every file kind at once.
//
//   bench_month [journal-lines]        (default 500,000)
//
// Lays out a throwaway installation with the demo databases and fills May
// 2019 with generated rows of five entities (the journal lines given, a fifth
// as many commitments with their liquidations and retentions, twice that
// many payment splits, a tenth as many revenue entries, carried-over
// commitments of the year before liquidated and paid in the month), then, once on the embedded engine and once on a Firebird
// server of its own on a loopback port:
//  - ticks every file kind that has a writer and runs the generation through
//    the data module and the program's writers, as the screen does, timing
//    each writer (the journal's entry numbering apart);
//  - times `isql-fb` fetching the same writers' queries to /dev/null, all
//    together and family by family, its start-up taken off;
//  - prints the ratios, the numbering's time and the run's peak resident
//    memory beside the largest file written.
// The exit code is 0 whatever the ratios are.

#include "bench/common/ExecutaBench.h"
#include "bench/common/InstalacaoDemo.h"
#include "bench/common/Isql.h"
#include "bench/common/Stopwatch.h"
#include "bench/common/TelaGeracao.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/run/TelaMemoria.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "tests/support/FirebirdServer.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/KovaGenerators.h"
#include "tools/gerasagres/InstalacaoAberta.h"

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
                    {u"carried-over-payments"_s, 2 * empenhos / 5},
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
    QStringList arquivos;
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
    for (const QFileInfo &arquivo : QDir(saida).entryInfoList(QDir::Files))
        m.maiorArquivo = std::max(m.maiorArquivo, arquivo.size());
    for (const DescricaoEscritor &d : descricoes)
        m.consultas[d.caixa] = d.consulta(modulo).textoDiagnostico() + u";\n"_s;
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

void imprime(const char *onde, const Mes &m, Banco banco, const QString &script)
{
    std::printf("-- %s\n", onde);
    const QString umaLinha = u"SELECT 1 FROM RDB$DATABASE;\n"_s;
    banco.inicioIsql = std::min(buscaIsql(umaLinha, banco, script), buscaIsql(umaLinha, banco, script));
    for (const QString &arquivo : m.arquivos)
        std::printf("  %s\n", qPrintable(arquivo));
    // The whole month's reference is the sum of the families' fetches: one
    // fetch of every query again would double the benchmark's time.
    double total = 0;
    double totalIsql = 0;
    for (const Familia &f : familias) {
        double nosso = 0;
        for (int caixa : f.caixas)
            nosso += m.porCaixa.count(caixa) ? m.porCaixa.at(caixa) : 0;
        total += nosso;
        // Below a twentieth of a second the ratio says more about the timer
        // than about the writers.
        const double base = referencia(m, f.caixas, banco, script);
        totalIsql += base;
        if (base >= 0.05)
            std::printf("  %-26s files %8.3f s  isql-fb %8.3f s  ratio %.2f\n", f.nome, nosso, base, nosso / base);
        else if (base > 0)
            std::printf("  %-26s files %8.3f s  isql-fb below 0.05 s: too few rows to compare\n", f.nome, nosso);
    }
    benchsupport::ImprimeRazao("whole month, every file written:", total, "isql-fb fetch of every writer's query:",
                               totalIsql, meta);
    std::printf("(isql-fb's start-up, %.3f s, taken off its figures)\nentry numbering: %.3f s\n"
                "resident memory: %.1f MB before the run, %.1f MB at its peak (largest file: %.1f MB)\n",
                banco.inicioIsql, m.numeracao, double(m.inicialKb) / 1024, double(m.picoKb) / 1024,
                double(m.maiorArquivo) / 1048576);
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
    const Mes m = executaMes(pasta.filePath(u"bin/KOVA.INI"_s), pasta.filePath(u"saida/"_s));
    imprime("on a Firebird server on a loopback port", m, banco, pasta.filePath(u"consultas.sql"_s));
}

} // namespace

int main(int argc, char *argv[])
{
    return benchsupport::ExecutaBench(argc, argv, "usage: bench_month [journal-lines]", 500'000,
                                      [](int linhas, const QString &) {
        QTemporaryDir pasta;
        const benchsupport::Stopwatch preparo;
        const QString banco = instala(pasta, linhas);
        std::printf("installation with %d journal lines in May 2019: %.1f s\n", linhas, preparo.seconds());
        // The embedded engine holds a file for one process at a time: each
        // run ends (and closes the database) before isql or the server opens it.
        const Mes embutido = executaMes(pasta.filePath(u"bin/KOVA.INI"_s), pasta.filePath(u"saida/"_s));
        imprime("embedded", embutido, Banco{banco}, pasta.filePath(u"consultas.sql"_s));
        noServidor(pasta, banco);
    });
}

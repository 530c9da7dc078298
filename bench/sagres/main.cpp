// bench_sagres: the SAGRES journal files of a large municipality's month.
//
//   bench_sagres [journal-lines]        (default 500,000)
//
// Lays out a throwaway installation with the demo databases, fills February
// 2019 with generated journal lines, then in one run:
//  - generates the financial journal and the accounting-entry files through
//    the generation data module (as the headless runner does) and times
//    their writing (the journal's entry numbering left out) against
//    `isql-fb -q -i script` fetching the same two queries to /dev/null;
//  - times the entry numbering against the same updates (clear the period,
//    then one number per line) run as one prepared statement in one
//    transaction through platform/fb, the two taking turns three times
//    (the best of each kept).
// Both ratios are printed; the exit code is 0 whatever they are.

#include "bench/common/ExecutaBench.h"
#include "bench/common/InstalacaoDemo.h"
#include "bench/common/TelaGeracao.h"
#include "bench/common/Stopwatch.h"
#include "bench/common/Isql.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "sagres_files/writers/EscritorDiario.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "sagres_files/writers/EscritorLancamentos.h"
#include "sagres_files/writers/NumeracaoSagres.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "sagres_files/run/TelaMemoria.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/KovaGenerators.h"
#include "tools/gerasagres/InstalacaoAberta.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int mes = 2;
constexpr double metaEscrita = 1.3;
constexpr double metaNumeracao = 1.0;

double segundos(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double>(d).count();
}

void preencheMes(const QString &banco, int linhas)
{
    fb::Connection conexao(benchsupport::OpcoesDescartaveis(banco, u"NONE"_s));
    datagen::GenerationSettings ajustes;
    ajustes.year = 2019;
    ajustes.month = mes;
    ajustes.units = 1;
    ajustes.rows.insert(u"journal-lines"_s, linhas);
    datagen::DataGenerator(conexao).run(datagen::kovaGenerators(), ajustes);
}

/// What the run inside the program measured.
struct Medidas {
    double escrita = 0;    ///< both files, without the numbering
    double numeracao = 0;  ///< NumeracaoSagres on its own
    double preparadas = 0; ///< the same updates, one prepared statement
    QString consultas;     ///< the two files' queries as an isql script
    QStringList arquivos;  ///< name and lines of each file written
};

QString comoScript(const ConsultaSQL &consulta)
{
    return consulta.textoDiagnostico() + u";\n"_s;
}

/// The numbering's own updates, one prepared statement in one transaction:
/// the period cleared, then each numbered line given its number again.
double atualizacoesPreparadas(const QString &banco)
{
    fb::Connection conexao(benchsupport::OpcoesDescartaveis(banco, u"NONE"_s));
    const std::vector<fb::Value> periodo = {fb::Value(QDate(2019, mes, 1)), fb::Value(QDate(2019, mes, 28))};
    std::vector<std::pair<fb::Value, fb::Value>> numeros;
    {
        fb::Transaction leitura(conexao, fb::TransactionOptions().setReadOnly(true));
        fb::Statement consulta(conexao, &leitura,
                               u"SELECT SEQ_SAGRES, SEQUENCIA FROM CONDIA_TCE WHERE DATAE >= ? AND DATAE <= ? "
                               "AND SEQ_SAGRES IS NOT NULL"_s);
        consulta.setParameters(periodo);
        consulta.execute();
        while (consulta.fetch())
            numeros.emplace_back(consulta.value(0), consulta.value(1));
        leitura.commit();
    }
    const benchsupport::Stopwatch relogio;
    fb::Transaction escrita(conexao);
    fb::Statement::executeOnce(conexao, &escrita,
                               u"UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE DATAE >= ? AND DATAE <= ?"_s, periodo);
    fb::Statement grava(conexao, &escrita, u"UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?"_s);
    for (const auto &[numero, sequencia] : numeros) {
        grava.setParameters({numero, sequencia});
        grava.execute();
    }
    escrita.commit();
    return relogio.seconds();
}

/// One numbering of the month through the data module. Like the per-row
/// updates, it starts from a period already read once, whose old record
/// versions the read collected. The numbering lock is let go afterwards, as
/// at a run's end: held on, its transaction would keep every later turn's
/// old versions uncollected, on both sides.
double numera(TDM_GeraArquivoTXT &modulo)
{
    fb::Statement::queryScalar(modulo.Conexao(), nullptr,
                               u"SELECT COUNT(*) FROM CONDIA_TCE WHERE DATAE >= ? AND DATAE <= ?"_s,
                               {QDate(2019, mes, 1), QDate(2019, mes, 28)});
    const benchsupport::Stopwatch relogio;
    NumeracaoSagres(modulo).Numera();
    const double tempo = relogio.seconds();
    modulo.ReservasExecucao.clear();
    return tempo;
}

/// Generates the two files of the month through the data module, then times
/// the numbering and the per-row updates of the same month, taking turns.
Medidas geraArquivos(const QString &ini, const QString &saida, const QString &banco)
{
    const gerasagres::InstalacaoAberta instalacao(ini);
    TelaMemoria tela;
    TDM_GeraArquivoTXT modulo(tela.tela(), EscritoresPrograma());
    tela.liga(modulo);

    DescricaoEscritor diario = EscritorDiarioFinanceiro();
    const DescricaoEscritor lancamentos = EscritorLancamentoContabil();
    std::chrono::nanoseconds preparacao{};
    diario.preparacao = [original = diario.preparacao, &preparacao](TDM_GeraArquivoTXT &m) {
        const auto inicio = std::chrono::steady_clock::now();
        original(m);
        preparacao = std::chrono::steady_clock::now() - inicio;
    };
    modulo.Escritores.fill({});
    for (const DescricaoEscritor &d : {diario, lancamentos})
        modulo.Escritores[d.caixa] = [d](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, d); };
    std::chrono::nanoseconds escritores{};
    modulo.AposEscritor = [&escritores](int, std::chrono::nanoseconds d) { escritores += d; };

    benchsupport::PreencheTela(tela, modulo, mes, saida, {diario.caixa, lancamentos.caixa});
    modulo._Gerar();

    Medidas m;
    for (int linha = 0; linha < tela.lststatus.linhas(); ++linha)
        m.arquivos << tela.lststatus.textoLinha(linha, ListaTela::Arquivo) + u": "_s
                          + tela.lststatus.textoLinha(linha, ListaTela::Linhas) + u" lines"_s;
    m.escrita = segundos(escritores - preparacao);
    m.consultas = comoScript(diario.consulta(modulo)) + comoScript(lancamentos.consulta(modulo));

    // Three turns each, alternating, the best of each kept: both sides meet
    // the same moments of a busy machine.
    m.numeracao = m.preparadas = std::numeric_limits<double>::max();
    for (int vez = 0; vez < 3; ++vez) {
        m.numeracao = std::min(m.numeracao, numera(modulo));
        m.preparadas = std::min(m.preparadas, atualizacoesPreparadas(banco));
    }
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    return benchsupport::ExecutaBench(argc, argv, "usage: bench_sagres [journal-lines]", 500'000,
                                      [](int linhas, const QString &isql) {
        QTemporaryDir pasta;
        const benchsupport::Stopwatch preparo;
        const QString banco = benchsupport::InstalaDemo(pasta);
        preencheMes(banco, linhas);
        std::printf("installation with %d journal lines in February 2019: %.1f s\n", linhas, preparo.seconds());

        // The embedded engine holds a file for one process at a time: the
        // program's run ends (and closes the database) before isql starts.
        const Medidas medidas = geraArquivos(pasta.filePath(u"bin/KOVA.INI"_s), pasta.filePath(u"saida/"_s), banco);
        for (const QString &arquivo : medidas.arquivos)
            std::printf("  %s\n", qPrintable(arquivo));
        const QString script = pasta.filePath(u"consultas.sql"_s);
        QFile arquivo(script);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(medidas.consultas.toUtf8()) < 0)
            throw std::runtime_error("cannot write the isql script");
        arquivo.close();
        const double isqlTempo = std::min(benchsupport::BuscaIsql(isql, script, banco), benchsupport::BuscaIsql(isql, script, banco));
        benchsupport::ImprimeRazao("journal + entries files written:", medidas.escrita, "isql-fb fetch of their queries:", isqlTempo,
                     metaEscrita);
        benchsupport::ImprimeRazao("entry numbering (NumeracaoSagres):", medidas.numeracao, "one prepared UPDATE, one transaction:",
                     medidas.preparadas, metaNumeracao);
    });
}

// bench_despesa: the commitment, liquidation, payment and retention files of
// a large municipality's month.
//
//   bench_despesa [commitments]        (default 100,000)
//
// Lays out a throwaway installation with the demo databases, fills May 2019
// with that many generated commitments and liquidations, twice as many
// payment splits and as many retentions, then writes the eighteen files
// through the generation data module (as the headless runner does) and
// times their writing against `isql-fb -q -i script` fetching the same
// queries to /dev/null. The ratio is printed; the exit code is 0 whatever it is.

#include "bench/common/ExecutaBench.h"
#include "bench/common/InstalacaoDemo.h"
#include "bench/common/TelaGeracao.h"
#include "bench/common/Isql.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "sagres_files/run/TDM_GeraArquivoTXT.h"
#include "sagres_files/run/TelaMemoria.h"
#include "sagres_files/skeleton/ExecutaEscritor.h"
#include "sagres_files/writers/EscritoresDespesa.h"
#include "sagres_files/writers/EscritoresPrograma.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/KovaGenerators.h"
#include "tools/gerasagres/InstalacaoAberta.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int mes = 5;
constexpr double meta = 1.3;

/// The demo installation with May 2019 filled with generated expense rows;
/// returns the accounting database.
QString instala(const QTemporaryDir &pasta, int empenhos)
{
    const QString banco = benchsupport::InstalaDemo(pasta);
    fb::Connection conexao(benchsupport::OpcoesDescartaveis(banco, u"NONE"_s));
    datagen::GenerationSettings ajustes;
    ajustes.month = mes;
    ajustes.units = 1;
    for (const auto &[opcao, vezes] : {std::pair{"commitments", 1}, {"liquidations", 1}, {"payments", 2}, {"retentions", 1}})
        ajustes.rows.insert(QString::fromLatin1(opcao), empenhos * vezes);
    datagen::DataGenerator(conexao).run(datagen::kovaGenerators(), ajustes);
    return banco;
}

struct Medidas {
    double escrita = 0;
    QString consultas; ///< the files' queries as an isql script
    QStringList arquivos;
};

Medidas geraArquivos(const QString &ini, const QString &saida)
{
    const gerasagres::InstalacaoAberta instalacao(ini);
    TelaMemoria tela;
    TDM_GeraArquivoTXT modulo(tela.tela(), EscritoresPrograma());
    tela.liga(modulo);
    std::chrono::nanoseconds tempo{};
    modulo.AposEscritor = [&tempo](int, std::chrono::nanoseconds d) { tempo += d; };
    std::vector<int> caixas;
    for (auto escritor : EscritoresDespesa())
        caixas.push_back(escritor().caixa);
    benchsupport::PreencheTela(tela, modulo, mes, saida, caixas);
    modulo._Gerar();

    Medidas m;
    for (int linha = 0; linha < tela.lststatus.linhas(); ++linha)
        m.arquivos << tela.lststatus.textoLinha(linha, ListaTela::Arquivo) + u": "_s
                          + tela.lststatus.textoLinha(linha, ListaTela::Linhas) + u" lines"_s;
    m.escrita = std::chrono::duration<double>(tempo).count();
    for (auto escritor : EscritoresDespesa())
        m.consultas += escritor().consulta(modulo).textoDiagnostico() + u";\n"_s;
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    return benchsupport::ExecutaBench(argc, argv, "usage: bench_despesa [commitments]", 100'000,
                                      [](int empenhos, const QString &isql) {
        QTemporaryDir pasta;
        const benchsupport::Stopwatch preparo;
        const QString banco = instala(pasta, empenhos);
        std::printf("installation with %d commitments in May 2019: %.1f s\n", empenhos, preparo.seconds());
        // The embedded engine holds a file for one process at a time: the
        // program's run ends (and closes the database) before isql starts.
        const Medidas medidas = geraArquivos(pasta.filePath(u"bin/KOVA.INI"_s), pasta.filePath(u"saida/"_s));
        for (const QString &arquivo : medidas.arquivos)
            std::printf("  %s\n", qPrintable(arquivo));
        const QString script = pasta.filePath(u"consultas.sql"_s);
        QFile arquivo(script);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(medidas.consultas.toUtf8()) < 0)
            throw std::runtime_error("cannot write the isql script");
        arquivo.close();
        const double referencia = std::min(benchsupport::BuscaIsql(isql, script, banco),
                                           benchsupport::BuscaIsql(isql, script, banco));
        benchsupport::ImprimeRazao("expense files written:", medidas.escrita, "isql-fb fetch of their queries:",
                                   referencia, meta);
    });
}

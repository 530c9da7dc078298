// bench_anexos: annex I (the commitments issued, the largest annex) of a
// large municipality.
//
//   bench_anexos [commitments]        (default 85,000: over 2,000 pages)
//
// Builds a throwaway copy of the demo accounting database, fills March 2019
// with generated commitments, then in one run:
//   load    runs annex I's query for March and reads every row (what the
//           data module does before laying out);
//   report  lays those rows out with the annex's definition and header and
//           writes the PDF file.
// The goal is the report in less time than the load. The exit code is 0
// whatever the ratio; a failed run exits 1.

#include "bench/common/Stopwatch.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "reports/annexes/CabecalhoAnexo.h"
#include "reports/annexes/ConsultasAnexos.h"
#include "reports/annexes/Definicoes.h"
#include "reports/annexes/LeituraRelatorio.h"
#include "reports/annexes/PeriodoAnexos.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/KovaGenerators.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

fb::ConnectionOptions opcoes(const QString &arquivo)
{
    return fb::ConnectionOptions().setDatabase(arquivo).setCharSet(u"NONE"_s).setForcedWrites(false);
}

void criaBanco(const QString &arquivo, int empenhos)
{
    fb::Connection conexao = fb::Connection::create(opcoes(arquivo));
    fb::ScriptRunner executor(conexao);
    for (const char *script : {"kova_schema.sql", "kova_demo.sql"})
        executor.runFile(QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/") + QLatin1String(script));
    datagen::GenerationSettings ajustes;
    ajustes.month = 3;
    ajustes.rows.insert(u"commitments"_s, empenhos);
    datagen::DataGenerator(conexao).run(datagen::kovaGenerators(), ajustes);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int empenhos = argc > 1 ? std::atoi(argv[1]) : 85000;
    try {
        QTemporaryDir pasta;
        const QString banco = pasta.filePath(u"KOVA2019.FDB"_s);
        criaBanco(banco, empenhos);
        fb::Connection conexao(opcoes(banco));
        const ParametrosAnexo parametros = ParametrosDoMes(3, 2019);

        const benchsupport::Stopwatch leitura;
        const TabelaLinhas linhas = LeConsulta(conexao, ConsultaAnexo(Anexo::I, parametros));
        const double carga = leitura.seconds();

        report::Report relatorio(DefinicaoComCabecalho(u"anexo1"_s, u"cabecalho_anexos"_s));
        LigaCabecalho(relatorio, conexao);
        RegistraCabecalho(relatorio.hooks(), Anexo::I, parametros);
        const benchsupport::Stopwatch impressao;
        relatorio.setSource(linhas.fonte());
        const report::Document documento = relatorio.layout();
        report::PdfWriter::write(documento, pasta.filePath(u"Anexo I.pdf"_s));
        const double relatorioPdf = impressao.seconds();

        std::printf("annex I, %zu rows, %d pages\n", linhas.linhas.size(), documento.pageCount());
        std::printf("%-28s %8.3f s\n%-28s %8.3f s\nratio: %.2f (goal: below 1.0) %s\n", "load (query + fetch)", carga,
                    "layout + PDF", relatorioPdf, relatorioPdf / carga,
                    relatorioPdf < carga ? "met" : "MISSED");
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_anexos: %s\n", erro.what());
        return 1;
    }
    return 0;
}

// Every annex and quadro of the demo municipality for March 2019, laid out,
// written as PDF, counted by pdfinfo and turned into a picture by pdftoppm.
// Set PRAVOLT_REPORT_PICTURES to a folder to keep the first pages there.

#include "BancoDemo.h"

#include "platform/report/PdfWriter.h"
#include "reports/annexes/TDMQuadro.h"
#include "reports/annexes/TdmAnexo.h"
#include "reports/annexes/TdmAnexoDecretos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// One report to check. It holds the name used for the test and the files, a builder run on the
// demo connection, and texts that must each appear somewhere on the first page.
struct CasoRelatorio {
    const char *nome;
    std::function<std::optional<report::Document>(fb::Connection &)> monta;
    std::vector<const char *> primeiraPagina; ///< texts the first page must show
};

QString executa(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    // Waits up to 60 seconds. A timeout or nonzero exit is recorded as a failure with the error
    // output, but standard output is still returned so the caller's own checks run.
    EXPECT_TRUE(processo.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    return QString::fromUtf8(processo.readAllStandardOutput());
}

int paginasPdf(const QString &arquivo)
{
    // Reads pdfinfo's Pages: line; mid(6) drops the six characters of that label before trimming.
    // The function gives -1 when no such line exists, which then fails the page-count comparison.
    for (const QString &linha : executa(u"pdfinfo"_s, {arquivo}).split(u'\n'))
        if (linha.startsWith(u"Pages:"_s))
            return linha.mid(6).trimmed().toInt();
    return -1;
}

std::function<std::optional<report::Document>(fb::Connection &)> anexo(Anexo a)
{
    return [a](fb::Connection &c) {
        const ParametrosAnexo p = marco();
        // Every annex uses the March parameters. Annex VIII is built by TdmAnexoDecretos, and
        // every other annex by TdmAnexo.
        if (a == Anexo::VIII)
            return TdmAnexoDecretos(c).Monta(p);
        return TdmAnexo(a, c).Monta(p);
    };
}

std::function<std::optional<report::Document>(fb::Connection &)> quadro(Quadro q)
{
    // Every quadro runs for month 3, fourth field 0 and year 2019, with both dates left empty.
    return [q](fb::Connection &c) { return TDMQuadro(q, c).Monta({QDate(), QDate(), 3, 0, 2019}); };
}

class RelatorioDemoTest : public BancoDemo, public ::testing::WithParamInterface<CasoRelatorio> {};

TEST_P(RelatorioDemoTest, printsMarchAsPdfWithItsPagesAndPicture)
{
    const CasoRelatorio &caso = GetParam();
    const std::optional<report::Document> documento = caso.monta(*conexao);
    ASSERT_TRUE(documento.has_value());
    ASSERT_GE(documento->pageCount(), 1);
    const QString primeira = textos(*documento, 0);
    for (const char *texto : caso.primeiraPagina)
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(texto))) << texto << "\n" << primeira.toStdString();

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QString::fromUtf8(caso.nome) + u".pdf"_s);
    report::PdfWriter::write(*documento, pdf);
    // The written PDF must have exactly as many pages as the laid-out document.
    EXPECT_EQ(paginasPdf(pdf), documento->pageCount());
    const QString imagem = pasta.filePath(QString::fromUtf8(caso.nome));
    // Renders only page 1, at 80 dpi. -singlefile writes imagem.png without a page-number suffix,
    // which is the name checked next.
    executa(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-singlefile"_s, pdf, imagem});
    ASSERT_TRUE(QFile::exists(imagem + u".png"_s));
    const QString guarda = qEnvironmentVariable("PRAVOLT_REPORT_PICTURES");
    if (!guarda.isEmpty()) {
        QDir().mkpath(guarda);
        // QFile::copy does not overwrite an existing file, so any picture from an earlier run is
        // removed first.
        QFile::remove(guarda + u'/' + QString::fromUtf8(caso.nome) + u".png"_s);
        QFile::copy(imagem + u".png"_s, guarda + u'/' + QString::fromUtf8(caso.nome) + u".png"_s);
    }
}

// Each case name becomes both the test name and the base name of its PDF and PNG files.
INSTANTIATE_TEST_SUITE_P(
    Marco2019, RelatorioDemoTest,
    ::testing::Values(
        CasoRelatorio{"AnexoI", anexo(Anexo::I),
                      {"PREFEITURA MUNICIPAL DE AÇUDE NOVO", "PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2019",
                       "RELAÇÃO DE EMPENHOS EMITIDOS", "REFERÊNCIA : MARÇO DE 2019", "ENTIDADE: CONSOLIDADO",
                       "Página 1 de", "TOTAL DA UNIDADE ORÇAMENTÁRIA", "TOTAL DO ELEMENTO"}},
        CasoRelatorio{"AnexoII", anexo(Anexo::II), {"RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO", "EXERCÍCIO : 2019"}},
        CasoRelatorio{"AnexoIII", anexo(Anexo::III), {"RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR", "Total Geral"}},
        CasoRelatorio{"AnexoIV", anexo(Anexo::IV),
                      {"BENS INCORPORADOS", "BENS IMÓVEIS", "BENS MÓVEIS", "PRÉDIO DO POSTO DE SAÚDE DO SÍTIO LAGOA",
                       "TOTAL DO GRUPO:", "TOTAL GERAL"}},
        CasoRelatorio{"AnexoV", anexo(Anexo::V), {"QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)", "PODER EXECUTIVO"}},
        CasoRelatorio{"AnexoVI", anexo(Anexo::VI), {"INSS RETIDO NA FONTE", "0001"}},
        CasoRelatorio{"AnexoVII", anexo(Anexo::VII), {"SALDO ANTERIOR", "321801"}},
        CasoRelatorio{"AnexoVIII", anexo(Anexo::VIII),
                      {"DECRETO Nº 002/2019 , DE 20 DE MARÇO DE 2019 - LEI N.", "DADOS DE ENCERRAMENTO",
                       "AÇUDE NOVO, 20 de março de 2019", "JOSÉ CÍCERO DE ARAÚJO"}},
        CasoRelatorio{"QuadroI", quadro(Quadro::I),
                      {"QUADRO I - Controle individualizado", "Veículo:", "Responsável pelo preenchimento:",
                       "Exercício:", "2019"}},
        CasoRelatorio{"QuadroII", quadro(Quadro::II), {"QUADRO II - Controle de quilometragem", "Ativo", "QFZ1A23"}},
        CasoRelatorio{"QuadroIII", quadro(Quadro::III),
                      {"QUADRO III - Controle de Abastecimento da Entidade", "Gasolina", "Óleo Diesel",
                       "* - Quantidade de combustível adiquirida no mês"}}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace

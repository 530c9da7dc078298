// No printed annex or quadro cuts a caption, a code or a name: every text
// line fits its box at the report's font, on the demo rows and on rows that
// carry the longest values their columns hold.

#include "BancoDemo.h"

#include "platform/report/PdfWriter.h"
#include "reports/annexes/TDMQuadro.h"
#include "reports/annexes/TdmAnexo.h"
#include "reports/annexes/TdmAnexoDecretos.h"
#include "tests/support/TextosCortados.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// Every annex and quadro of March, consolidated and for entity 1 (named
/// `entidade` on the screen).
std::vector<report::Document> impressos(fb::Connection &conexao, const QString &entidade)
{
    std::vector<std::optional<report::Document>> documentos;
    for (int empresa : {0, 1}) {
        const ParametrosAnexo parametros = marco(empresa, entidade);
        for (int anexo = 0; anexo <= int(Anexo::VII); ++anexo)
            documentos.push_back(TdmAnexo(Anexo(anexo), conexao).Monta(parametros));
        documentos.push_back(TdmAnexoDecretos(conexao).Monta(parametros));
        for (int quadro = 0; quadro <= int(Quadro::III); ++quadro)
            documentos.push_back(TDMQuadro(Quadro(quadro), conexao).Monta({QDate(), QDate(), 3, empresa, 2019}));
    }
    std::vector<report::Document> feitos;
    for (std::optional<report::Document> &documento : documentos)
        if (documento)
            feitos.push_back(std::move(*documento));
    return feitos;
}

QStringList cortadosEm(fb::Connection &conexao, const QString &entidade = u"PREFEITURA MUNICIPAL DE AÇUDE NOVO"_s)
{
    QStringList cortados;
    for (const report::Document &documento : impressos(conexao, entidade))
        cortados << testsupport::TextosCortados(documento);
    return cortados;
}

TEST(TextosCortados, aTextWiderThanItsBoxIsFound)
{
    report::Document documento;
    documento.fonts.push_back(report::Font());
    documento.pages.push_back({{report::TextItem{QRectF(0, 0, 10, 4), u"Nat. Despesa"_s, 0},
                                report::TextItem{QRectF(0, 4, 30, 4), u"Nat. Despesa"_s, 0}}});
    EXPECT_EQ(testsupport::TextosCortados(documento).size(), 1);
}

using TextosAnexos = BancoDemo;

TEST_F(TextosAnexos, noAnnexOrQuadroCutsATextOfTheDemo)
{
    const QStringList cortados = cortadosEm(*conexao);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
}

TEST_F(TextosAnexos, noCaptionRunsIntoItsValue)
{
    QStringList colados;
    for (const report::Document &documento : impressos(*conexao, u"PREFEITURA MUNICIPAL DE AÇUDE NOVO"_s))
        colados << testsupport::TextosColados(documento);
    EXPECT_TRUE(colados.isEmpty()) << colados.join(u'\n').toStdString();
}

// The widest values the columns take: names as long as their columns allow,
// in wide capitals, and codes of every digit.
TEST_F(TextosAnexos, noAnnexOrQuadroCutsTheLongestValues)
{
    BancoProprio proprio;
    const QString largo = u"WWWWWWWW MMMMMMMM "_s.repeated(5);
    for (const auto &[tabela, coluna, tamanho] : std::initializer_list<std::tuple<QString, QString, int>>{
             {u"DESFOR"_s, u"NOME"_s, 80},
             {u"TABPROJATIV"_s, u"NOME"_s, 120},
             {u"TABUNIDADE"_s, u"NOME"_s, 60},
             {u"TABCATEC"_s, u"NOME"_s, 60},
             {u"VEICULO"_s, u"MODELO"_s, 40},
             {u"TABEMPRESA"_s, u"NOME"_s, 80},
             {u"TABPODER"_s, u"NOME"_s, 60},
             {u"TABORGAO"_s, u"NOME"_s, 60},
             {u"TABPROGRAMA"_s, u"NOME"_s, 120},
             {u"TABACAO"_s, u"NOME"_s, 120},
             {u"VEICULO_MARCA"_s, u"DESCRICAO_MAR"_s, 40},
             {u"REQUI"_s, u"RESPONSA"_s, 60},
             {u"CADCLI"_s, u"CLNT1"_s, 35},
             {u"CADCLI"_s, u"ENDERE"_s, 60}})
        proprio.executa(u"UPDATE %1 SET %2 = '%3'"_s.arg(tabela, coluna, largo.left(tamanho).trimmed()));
    // The annex screen hands over at most 50 characters of the entity's name.
    const QStringList cortados = cortadosEm(proprio.conexao, largo.left(50));
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
}

// The annexes named in complaints about cut texts, as PDF files for a look
// by eye: written only when PRAVOLT_CAPTURAS names a folder.
TEST_F(TextosAnexos, pdfsOfAnnexesTwoAndFiveAndQuadroOneWhenAsked)
{
    const QString pasta = qEnvironmentVariable("PRAVOLT_CAPTURAS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "PRAVOLT_CAPTURAS not set";
    const std::pair<QString, std::optional<report::Document>> documentos[] = {
        {u"anexo2"_s, TdmAnexo(Anexo::II, *conexao).Monta(marco())},
        {u"anexo5"_s, TdmAnexo(Anexo::V, *conexao).Monta(marco())},
        {u"quadro1"_s, TDMQuadro(Quadro::I, *conexao).Monta({QDate(), QDate(), 3, 0, 2019})}};
    for (const auto &[nome, documento] : documentos) {
        ASSERT_TRUE(documento) << nome.toStdString();
        report::PdfWriter::write(*documento, pasta + u'/' + nome + u".pdf"_s);
    }
}

} // namespace

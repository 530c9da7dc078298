/*
 * Checks the default rows built in for three court tables: how many rows each has, the bytes
 * PacoteTabelaPadrao produces compared with golden files kept in the source tree, a write that
 * reads back through the court-file reader, and a write into a path that cannot be created.
 */
#include "registers/courttables/TabelasPadrao.h"

#include "platform/data/DataSet.h"
#include "registers/courttables/LeitorTabelaTCE.h"
#include "tests/registers/TabdefTeste.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::TabdefTeste;

namespace {

QByteArray golden(const QString &nome)
{
    // An unreadable golden file gives empty bytes, so the comparison fails instead of throwing.
    QFile arquivo(QStringLiteral(PRAVOLT_SOURCE_DIR "/tests/registers/courttables/golden/") + nome);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

std::vector<LinhaPadrao> linhasLidas(data::DataSet &dados)
{
    // Collects (CODIGO, DESCRICAO) in dataset order to compare with LinhasPadrao, which therefore
    // must match in order as well.
    std::vector<LinhaPadrao> linhas;
    for (dados.first(); !dados.eof(); dados.next())
        linhas.emplace_back(dados.fieldByName(u"CODIGO"_qs).asString(), dados.fieldByName(u"DESCRICAO"_qs).asString());
    return linhas;
}

const TabelaTCE *const tabelasComPadrao[] = {&tabelas_tce::ReceitaExtra, &tabelas_tce::DespesaExtra,
                                             &tabelas_tce::ObjetivoMilenio};

} // namespace

TEST(TabelasPadrao, onlyTheThreeListTablesHaveDefaultRows)
{
    // The three tables have 4, 6 and 9 rows; the other four have no defaults according to
    // TemTabelaPadrao.
    EXPECT_EQ(LinhasPadrao(tabelas_tce::ReceitaExtra).size(), 4u);
    EXPECT_EQ(LinhasPadrao(tabelas_tce::DespesaExtra).size(), 6u);
    EXPECT_EQ(LinhasPadrao(tabelas_tce::ObjetivoMilenio).size(), 9u);
    for (const TabelaTCE *semPadrao : {&tabelas_tce::FonteRecurso, &tabelas_tce::ReceitaOrcamentaria,
                                       &tabelas_tce::SubElemento, &tabelas_tce::Elemento})
        EXPECT_FALSE(TemTabelaPadrao(*semPadrao)) << semPadrao->arquivo.toStdString();
}

TEST(TabelasPadrao, aDefaultFileHasStableBytes)
{
    for (const TabelaTCE *tabela : tabelasComPadrao) {
        SCOPED_TRACE(tabela->arquivo.toStdString());
        const QByteArray bytes = PacoteTabelaPadrao(*tabela);
        EXPECT_EQ(bytes, golden(tabela->arquivo));
        // Each byte must be below 0x80, and one failure stops that table's check.
        for (const char byte : bytes)
            ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "characters beyond ASCII go as references";
        EXPECT_FALSE(bytes.contains("encoding=")) << "the plain variant declares no encoding";
    }
}

TEST(TabelasPadrao, aWrittenDefaultTableReadsBackRowForRow)
{
    TabdefTeste instalacao;
    for (const TabelaTCE *tabela : tabelasComPadrao) {
        SCOPED_TRACE(tabela->arquivo.toStdString());
        // The file is written to the path the reader uses, so ExisteTabelaTCE and CarregaTabelaTCE
        // must both find it.
        EscreveTabelaPadrao(*tabela, CaminhoTabelaTCE(*tabela));
        ASSERT_TRUE(ExisteTabelaTCE(*tabela));
        data::DataSet dados;
        ASSERT_TRUE(CarregaTabelaTCE(dados, *tabela));
        EXPECT_EQ(linhasLidas(dados), LinhasPadrao(*tabela));
    }
}

TEST(TabelasPadrao, aFolderThatCannotTakeTheFileIsAnErrorAndLeavesNothing)
{
    TabdefTeste instalacao;
    // A plain file where the folder should be refuses the write for any user.
    const QString naoPasta = instalacao.pasta(u"nao-e-pasta"_qs);
    TabdefTeste::escreve(naoPasta, "x");
    // The target sits inside an ordinary file, so creating it fails whatever the permissions are.
    const QString caminho = naoPasta + u"/TCEPB_DESPESAEXT_2014.XML"_qs;
    try {
        EscreveTabelaPadrao(tabelas_tce::DespesaExtra, caminho);
        ADD_FAILURE() << "no error";
    } catch (const data::DatabaseError &erro) {
        // The error must start with "Cannot create file", and the check after it confirms that no
        // partial file is left behind.
        EXPECT_TRUE(erro.message().startsWith(u"Cannot create file"_qs)) << erro.what();
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
}

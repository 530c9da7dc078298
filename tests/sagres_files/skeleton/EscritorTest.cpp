// The writer skeleton, the record conventions, the status list and the error log.
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/NomesChegados.h"

#include "core/config/ParametrosTCEPB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file fails against any
// non-empty record.
QByteArray le(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

/// The test writer's record of the town hall: every kind of field.
QByteArray registroPrefeitura()
{
    // The widths are 6+4+40+16+8+4+6, which makes 84 bytes before the CRLF.
    return QByteArray("201045")                                        // managing unit
           + "0001"                                                    // number
           + QByteArray("PREFEITURA MUNICIPAL DE ACUDE NOVO").leftJustified(40, ' ') // cleaned text
           + "0000000001234,50"                                        // amount, decimal comma
           + "01012019"                                                // date
           + "A\xC7\xC3O"                                              // "AÇÃO" as it is, Windows-1252
           + "000000"                                                  // terminator
           + "\r\n";
}

/// A March run of the test writer on box 2 ("Acao.txt").
void geraMarco(InstalacaoGeracao &inst, int caixa = 2)
{
    // Picks March, fills the box, installs the test writer on that box and runs the generation.
    // The file is named from the unit code 201045, then 032019, then the writer's name.
    inst.escolheMes(3);
    inst.preenche({caixa});
    testsupport::RegistraEscritorTeste(*inst.modulo, {caixa});
    inst.modulo->_Gerar();
}

TEST(Registros, aRecordIsItsFixedWidthFieldsInWindows1252EndedByCrLf)
{
    InstalacaoGeracao inst;
    geraMarco(inst);
    const QByteArray conteudo = le(inst.saida() + u"201045032019Acao.txt"_s);
    EXPECT_EQ(conteudo, registroPrefeitura());
    EXPECT_EQ(registroPrefeitura().size(), 84 + 2);
}

TEST(Registros, theBytesDoNotDependOnTheMachinesLocale)
{
    // Runs under the C locale and under a month-first one. The decimal comma and the ddMMyyyy date
    // have to come out byte for byte the same.
    for (auto tipo : {testsupport::LocaleScope::Kind::C, testsupport::LocaleScope::Kind::MonthFirst}) {
        testsupport::LocaleScope local(tipo);
        InstalacaoGeracao inst;
        geraMarco(inst);
        EXPECT_EQ(le(inst.saida() + u"201045032019Acao.txt"_s), registroPrefeitura())
            << testsupport::LocaleScope::name(tipo);
    }
}

TEST(Registros, aDailyRunNamesItsFilesWithTheDay)
{
    InstalacaoGeracao inst;
    // A daily run puts the day in front of the month in the name (15032019), while mesAnoPeriodo
    // keeps only the month and year.
    inst.tela->data.defineTexto(u"15/03/2019"_s);
    inst.tela->checkdiario.defineMarcado(true);
    inst.modulo->_ChDiario(inst.tela->data.texto());
    inst.preenche({2});
    testsupport::RegistraEscritorTeste(*inst.modulo, {2});
    inst.modulo->_Gerar();
    EXPECT_EQ(le(inst.saida() + u"20104515032019Acao.txt"_s), registroPrefeitura());
    EXPECT_EQ(inst.modulo->Valores.mesAnoPeriodo, u"032019"_s);
}

TEST(Registros, aFolderWithoutItsDelimiterGetsOne)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({2});
    // Takes the trailing separator off the output folder, yet the file still lands at saida() plus
    // its name.
    inst.tela->edcaminho.defineTexto(inst.saida().chopped(1));
    testsupport::RegistraEscritorTeste(*inst.modulo, {2});
    inst.modulo->_Gerar();
    EXPECT_TRUE(QFileInfo::exists(inst.saida() + u"201045032019Acao.txt"_s));
}

TEST(StatusArquivos, aWrittenFileIsListedWithItsLinesDateSizeAndPath)
{
    InstalacaoGeracao inst;
    geraMarco(inst);
    const ControleMemoria &lista = inst.tela->lststatus;
    ASSERT_EQ(lista.linhas(), 1);
    // State 1 marks a written file. Other tests give 3 for an empty file and 0 for a rejected one.
    EXPECT_EQ(lista.estado(0), 1);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Arquivo), u"201045032019Acao.txt"_s);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Linhas), u"1"_s);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Data), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    // The 86 bytes are shown in kilobytes with two decimals and a comma: 86/1024 = 0.084, which
    // shows as "0,08 Kb".
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Tamanho), u"0,08 Kb"_s);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Caminho), inst.saida() + u"201045032019Acao.txt"_s);
    EXPECT_EQ(inst.tela->gtodos.feitos(), 1);
}

TEST(StatusArquivos, theListedLinesAreTheFilesOwnLeadingRecordAndLineBreaksInTheDataIncluded)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({2});
    // The query's values carry CR and LF inside them, and its second row is just LF+CR. A fixed
    // "INICIO" record is written first.
    inst.modulo->Escritores[2] = [](TDM_GeraArquivoTXT &m) {
        DescricaoEscritor d = testsupport::EscritorTeste(2);
        d.consulta = [](TDM_GeraArquivoTXT &) {
            return ConsultaSQL(u"SELECT E.EMPRESA, 'A' || ASCII_CHAR(13) || 'B' || ASCII_CHAR(10) || 'C' || "
                               u"ASCII_CHAR(13) AS BRUTO FROM TABEMPRESA E UNION ALL "
                               u"SELECT 1, ASCII_CHAR(10) || ASCII_CHAR(13) FROM RDB$DATABASE"_s);
        };
        d.verificacoes.clear();
        d.registrosIniciais = {{{6, FormatoCampo::Fixo, u"INICIO"_s}}};
        d.campos = {{6, FormatoCampo::ComoEsta, u"BRUTO"_s}, {6, FormatoCampo::Terminador}};
        ExecutaEscritor(m, d);
    };
    inst.modulo->_Gerar();

    const QString caminho = inst.saida() + u"201045032019Acao.txt"_s;
    const int linhas = TDM_GeraArquivoTXT::ContarLinhas(caminho);
    // ContarLinhas counts CR, LF and CRLF alike, so the breaks inside the data add lines. The list
    // must show that same count.
    EXPECT_GE(linhas, 3) << "the leading record and at least two rows";
    EXPECT_EQ(inst.tela->lststatus.estado(0), 1);
    EXPECT_EQ(inst.tela->lststatus.textoLinha(0, ListaTela::Linhas), QString::number(linhas));
}

TEST(StatusArquivos, aQueryWithoutRowsLeavesAnEmptyFileAndABareRow)
{
    InstalacaoGeracao inst;
    inst.escolheMes(3);
    inst.preenche({2});
    // The writer's query returns no rows. The file exists with zero bytes, the row gets state 3
    // with blank line and path columns, and the user is told nothing was exported.
    testsupport::RegistraEscritorVazio(*inst.modulo, 2);
    inst.modulo->_Gerar();
    const QString arquivo = inst.saida() + u"201045032019Acao.txt"_s;
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
    const ControleMemoria &lista = inst.tela->lststatus;
    ASSERT_EQ(lista.linhas(), 1);
    EXPECT_EQ(lista.estado(0), 3);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Linhas), QString());
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Caminho), QString());
    EXPECT_EQ(inst.interacao.lastText(), u"Nenhum Arquivo para Ser Exportado!"_s);
}

TEST(StatusArquivos, kindsNamedInUpperCaseShowThatNameButUseTheFileWritten)
{
    InstalacaoGeracao inst;
    // Box 6 writes a file ending in ".txt", but its list row shows the name with ".TXT". The
    // Caminho column points to the file actually written.
    geraMarco(inst, 6);
    const QString escrito = inst.saida() + u"201045032019EstornoReceitaExtra.txt"_s;
    ASSERT_TRUE(QFileInfo::exists(escrito));
    const ControleMemoria &lista = inst.tela->lststatus;
    ASSERT_EQ(lista.linhas(), 1);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Arquivo), u"201045032019EstornoReceitaExtra.TXT"_s);
    EXPECT_EQ(lista.estado(0), 1);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Linhas), u"1"_s);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Caminho), escrito);
}

class ArquivoRejeitado : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both entities belong to the managing unit; the fund (type 3) is rejected.
        inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201045 WHERE EMPRESA = 2"_s);
    }
    // Each test gets a fresh installation, and SetUp changes it before the run.
    InstalacaoGeracao inst;
};

TEST_F(ArquivoRejeitado, isListedWithItsCountsAndThenDeleted)
{
    geraMarco(inst);
    const ControleMemoria &lista = inst.tela->lststatus;
    ASSERT_EQ(lista.linhas(), 1);
    // State 0 marks rejection. The counts are what was written before deletion: two 86-byte
    // records are 172 bytes, and 172/1024 shows as "0,17 Kb".
    EXPECT_EQ(lista.estado(0), 0);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Linhas), u"2"_s);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Data), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Tamanho), u"0,17 Kb"_s);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Caminho), u"sem arquivo"_s) << "no path: the file is not there";
    EXPECT_FALSE(QFileInfo::exists(inst.saida() + u"201045032019Acao.txt"_s));
    EXPECT_EQ(inst.interacao.lastText(), u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
}

TEST_F(ArquivoRejeitado, neverTakesTheNameAndTakesTheEarlierFileWithIt)
{
    const QString nome = u"201045032019Acao.txt"_s;
    QFile antigo(inst.saida() + nome);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
    antigo.close();
    // Records every name that appears in the output folder during the run.
    testsupport::NomesChegados chegados(inst.saida());
    geraMarco(inst);
    EXPECT_FALSE(chegados.nomes().contains(nome)) << "the rejected file was put in place before it went";
    // The Hidden flag is included so that no hidden leftover file can escape the emptiness check.
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(inst.tela->lststatus.textoLinha(0, ListaTela::Tamanho), u"0,17 Kb"_s) << "the size the writer wrote";
}

TEST_F(ArquivoRejeitado, itsRowsAreInTheErrorGridAndInTheLogFile)
{
    geraMarco(inst);
    data::DataSet &erros = inst.modulo->cdsXML_Erros;
    ASSERT_EQ(erros.recordCount(), 1);
    erros.first();
    // SEQ 9 is the test writer's sequence. The grid holds the solution under CORRIGIR.
    EXPECT_EQ(erros.fieldByName(u"SEQ"_s).asInteger(), 9);
    EXPECT_EQ(erros.fieldByName(u"STATUS"_s).asString(), u"E"_s);
    EXPECT_EQ(erros.fieldByName(u"TIPO"_s).asString(), u"ENTIDADE"_s);
    EXPECT_EQ(erros.fieldByName(u"ID"_s).asString(), u"2"_s);
    EXPECT_EQ(erros.fieldByName(u"ERRO"_s).asString(), u"ENTIDADE DE OUTRO TIPO"_s);
    EXPECT_EQ(erros.fieldByName(u"CORRIGIR"_s).asString(), u"INFORME O TIPO DA ENTIDADE"_s);
    // With no stored divider the error pane opens at 70 percent. The next test stores 55 under
    // TCEPB/PNLERRO.
    EXPECT_EQ(inst.tela->RzSplitter1.porcentagem(), 70);

    EXPECT_EQ(inst.modulo->CaminhoLogErros(), inst.pastaBin() + u"LOG_ERROS.XML"_s);
    data::DataSet gravado;
    gravado.loadFromFile(inst.pastaBin() + u"LOG_ERROS.XML"_s);
    ASSERT_EQ(gravado.recordCount(), 1);
    gravado.first();
    EXPECT_EQ(gravado.fieldByName(u"ID"_s).asString(), u"2"_s);
    EXPECT_EQ(gravado.fieldByName(u"SOLUCAO"_s).asString(), u"INFORME O TIPO DA ENTIDADE"_s);
    // The log file names the solution column SOLUCAO and has no CORRIGIR column.
    EXPECT_EQ(gravado.findField(u"CORRIGIR"_s), nullptr);
}

TEST_F(ArquivoRejeitado, theErrorPaneOpensToTheStoredDivider)
{
    ParametrosTCEPB::grava(u"TCEPB"_s, u"PNLERRO"_s, u"55"_s);
    geraMarco(inst);
    EXPECT_EQ(inst.tela->RzSplitter1.porcentagem(), 55);
}

TEST(LogErros, aNewRunStartsAnEmptyLog)
{
    InstalacaoGeracao inst;
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201045 WHERE EMPRESA = 2"_s);
    geraMarco(inst);
    // Moves entity 2 to another unit, so the second run records no error. The grid and the log
    // file must both be emptied rather than keep the first run's record.
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201046 WHERE EMPRESA = 2"_s);
    inst.modulo->_Gerar();
    EXPECT_EQ(inst.modulo->cdsXML_Erros.recordCount(), 0);
    data::DataSet gravado;
    gravado.loadFromFile(inst.modulo->CaminhoLogErros());
    EXPECT_EQ(gravado.recordCount(), 0);
}

TEST(LogErros, anExecutableFolderThatCannotHoldTheLogGivesTheDataFolder)
{
    InstalacaoGeracao inst;
    // A folder of that name, with a file in it, can be neither removed nor written.
    QDir().mkpath(inst.pastaBin() + u"LOG_ERROS.XML"_s);
    testsupport::InstalacaoKova::escreve(inst.pastaBin() + u"LOG_ERROS.XML/x"_s, "x");
    geraMarco(inst);
    // The log falls back to the data folder.
    EXPECT_EQ(inst.modulo->CaminhoLogErros(), inst.pastaDados() + u"LOG_ERROS.XML"_s);
    EXPECT_TRUE(QFileInfo(inst.pastaDados() + u"LOG_ERROS.XML"_s).isFile());
}

TEST(RegistrarErro, keepsTheFirstErrorOfAKindAndKeyWhateverTheCase)
{
    InstalacaoGeracao inst;
    TDM_GeraArquivoTXT &m = *inst.modulo;
    // Same sequence, kind and empty key as the first call, so the second one is dropped.
    m.RegistrarErro(2, u"UNIDADE ORCAMENTARIA"_s, QString(), u"NOME DO SECRETARIO"_s, u"A"_s);
    m.RegistrarErro(2, u"UNIDADE ORCAMENTARIA"_s, QString(), u"CPF DO SECRETARIO"_s, u"B"_s);
    m.RegistrarErro(4, u"acao"_s, u"x1"_s, u"PRIMEIRO"_s, u"C"_s);
    // Differs from the previous call only in letter case, so it is dropped. X2 on the next line is
    // a new key and is kept.
    m.RegistrarErro(4, u"ACAO"_s, u"X1"_s, u"SEGUNDO"_s, u"D"_s);
    m.RegistrarErro(4, u"ACAO"_s, u"X2"_s, u"OUTRA CHAVE"_s, u"E"_s);
    const QString longa = QString(60, u'9');
    // The two keys differ only at the 61st character, and the second is dropped. So keys are cut
    // to no more than 60 characters before they are compared.
    m.RegistrarErro(5, u"ACAO"_s, longa + u"1"_s, u"CORTADA"_s, u"F"_s);
    m.RegistrarErro(5, u"ACAO"_s, longa + u"2"_s, u"MESMA CHAVE CORTADA"_s, u"G"_s);
    data::DataSet &erros = m.cdsXML_Erros;
    ASSERT_EQ(erros.recordCount(), 4);
    QStringList textos;
    for (erros.first(); !erros.eof(); erros.next())
        textos << erros.fieldByName(u"ERRO"_s).asString();
    EXPECT_EQ(textos, (QStringList{u"NOME DO SECRETARIO"_s, u"PRIMEIRO"_s, u"OUTRA CHAVE"_s, u"CORTADA"_s}));
    // Recording any error sets Valores.erro.
    EXPECT_TRUE(m.Valores.erro);
}

TEST(RegistrarErro, theGridShowsTheFirst250CharactersOfTheSolution)
{
    InstalacaoGeracao inst;
    const QString solucao = QString(300, u'S');
    inst.modulo->RegistrarErro(1, u"T"_s, u"I"_s, u"E"_s, solucao);
    inst.modulo->cdsXML_Erros.first();
    // CORRIGIR keeps the first 250 of the 300 characters, and SOLUCAO keeps all of them.
    EXPECT_EQ(inst.modulo->cdsXML_Erros.fieldByName(u"CORRIGIR"_s).asString(), solucao.left(250));
    EXPECT_EQ(inst.modulo->cdsXML_Erros.fieldByName(u"SOLUCAO"_s).asString(), solucao);
}

// An entity without a code of its own takes the managing unit the screen
// showed when the run started, not what it shows later.
TEST(CodigoUnidadeGestora, comesFromTheEntityOrElseFromTheScreen)
{
    InstalacaoGeracao inst;
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2"_s);
    // The screen's " 123 " is trimmed and zero-padded to six, giving "000123", as read by
    // LerParametrosTela. Changing it to "456" afterwards has no effect.
    inst.tela->edunidade.defineTexto(u" 123 "_s);
    TDM_GeraArquivoTXT &m = *inst.modulo;
    m.LerParametrosTela();
    inst.tela->edunidade.defineTexto(u"456"_s);
    EXPECT_EQ(m.CodigoUnidadeGestora(1), u"201045"_s);
    // Entity 2 has a NULL code, which gives six zeros. Entity 0 takes the screen's value.
    EXPECT_EQ(m.CodigoUnidadeGestora(2), u"000000"_s);
    EXPECT_EQ(m.CodigoUnidadeGestora(0), u"000123"_s);
    // The codes are read once while the module lives.
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 7 WHERE EMPRESA = 1"_s);
    EXPECT_EQ(m.CodigoUnidadeGestora(1), u"201045"_s);
}

// Holds the raw number, the format letter, the normalised result, and that result after
// NumeroTamanhoFixo to seven.
struct CasoEmpenho {
    const char *numero;
    const char *formato;
    const char *esperado;
    const char *comSeteDigitos;
};

class NumeroEmpenho : public ::testing::TestWithParam<CasoEmpenho> {};

TEST_P(NumeroEmpenho, isNormalisedByTheEntitysFormat)
{
    const CasoEmpenho &c = GetParam();
    const QString resultado =
        TDM_GeraArquivoTXT::FormatarNumeroEmpenho(QString::fromLatin1(c.numero), QString::fromLatin1(c.formato));
    EXPECT_EQ(resultado, QString::fromLatin1(c.esperado));
    EXPECT_EQ(NumeroTamanhoFixo(resultado, 7), QString::fromLatin1(c.comSeteDigitos));
}

// "D" drops the slash and pads to seven ("123/019" → "0123019"), and "M" pads to seven. "P" and
// the unknown "X" keep "12/2019" as it is, and NumeroTamanhoFixo then drops the slash and pads it
// to "0122019".
INSTANTIATE_TEST_SUITE_P(Tabela, NumeroEmpenho,
                         ::testing::Values(CasoEmpenho{"1234/019", "D", "1234019", "1234019"},
                                           CasoEmpenho{"123/019", "D", "0123019", "0123019"},
                                           CasoEmpenho{"123456", "M", "0123456", "0123456"},
                                           CasoEmpenho{"1234567", "M", "1234567", "1234567"},
                                           CasoEmpenho{"12/2019", "P", "12/2019", "0122019"},
                                           CasoEmpenho{"12/2019", "X", "12/2019", "0122019"}));

struct CasoLinhas {
    const char *nome;
    QByteArray conteudo;
    int linhas;
};

class ContaLinhas : public ::testing::TestWithParam<CasoLinhas> {};

TEST_P(ContaLinhas, countsTheLinesOfAFile)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"a.txt"_s);
    testsupport::InstalacaoKova::escreve(caminho, GetParam().conteudo);
    EXPECT_EQ(TDM_GeraArquivoTXT::ContarLinhas(caminho), GetParam().linhas);
}

// Text after the last break counts as a line. CR, LF and CRLF each end one line, so "\r\n\r\n"
// gives two.
INSTANTIATE_TEST_SUITE_P(Tabela, ContaLinhas,
                         ::testing::Values(CasoLinhas{"Vazio", "", 0}, CasoLinhas{"SemFimDeLinha", "a", 1},
                                           CasoLinhas{"Uma", "a\r\n", 1}, CasoLinhas{"UltimaSemFim", "a\r\nb", 2},
                                           CasoLinhas{"Duas", "a\r\nb\r\n", 2}, CasoLinhas{"SoLF", "a\nb\n", 2},
                                           CasoLinhas{"SoCR", "a\rb", 2}, CasoLinhas{"LinhaEmBranco", "\r\n\r\n", 2}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(ContaLinhas, aMissingFileHasNoLines)
{
    EXPECT_EQ(TDM_GeraArquivoTXT::ContarLinhas(u"/nao/existe.txt"_s), 0);
}

TEST(Barras, adjustingABarFollowsItsArguments)
{
    InstalacaoGeracao inst;
    ControleMemoria &barra = inst.tela->gparte;
    TDM_GeraArquivoTXT &m = *inst.modulo;
    // Sets the position to 3 and the total to 10.
    m.AjustarBarra(&barra, 3, false, 10);
    EXPECT_EQ(std::pair(barra.feitos(), barra.total()), std::pair(3, 10));
    // With true and negative numbers the bar steps one (3 → 4), and the total stays 10.
    m.AjustarBarra(&barra, -99, true, -99);
    EXPECT_EQ(barra.feitos(), 4);
    // A total of 20 replaces 10, and the position -99 leaves 4 unchanged.
    m.AjustarBarra(&barra, -99, false, 20);
    EXPECT_EQ(std::pair(barra.feitos(), barra.total()), std::pair(4, 20));
    // A position of -1 fills the bar up to its total of 20.
    m.AjustarBarra(&barra, -1, false, -99);
    EXPECT_EQ(barra.feitos(), 20);
}

} // namespace

// What a run leaves when things go wrong: control characters in the data, a
// full disk, a killed writer, a termination signal, a mark the database
// refuses. Nothing may pass for a good file, and nothing
// may be reported as done when it is not.
#include "tests/support/DiscoLento.h"
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/ExecucaoEscritores.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/errors/SinaisTermino.h"
#include "platform/io/AtomicFile.h"
#include "core/config/ParametrosTCEPB.h"
#include "sagres_files/skeleton/ArquivoSagres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

const QString arquivoAcao = u"201045032019Acao.txt"_s;

/// A writer of one record per row of `sql` (columns T and N): the text
/// cleaned by the writers' rule, the same text as it is, a number.
DescricaoEscritor escritorDeTextos(const QString &sql)
{
    // The base description for box 2; its fields, query and checks are all replaced below, so only
    // what the base sets besides these carries over.
    DescricaoEscritor d = testsupport::EscritorTeste(2);
    d.consulta = [sql](TDM_GeraArquivoTXT &) { return ConsultaSQL(sql); };
    // Without checks no row is rejected, so each row the query returns becomes one record and the
    // layout alone decides its bytes.
    d.verificacoes.clear();
    // A record is 10 + 10 + 4 + 6 = 30 bytes before the line break. The trailing width 6 shows up
    // as "000000" in the expected record below, followed by CR LF.
    d.campos = {{10, FormatoCampo::Texto, u"T"_s}, {10, FormatoCampo::ComoEsta, u"T"_s},
                {4, FormatoCampo::Numero, u"N"_s}, {6, FormatoCampo::Terminador}};
    return d;
}

// The month and box are set and the box filled before writer 2 is replaced. That way _Gerar runs
// the given description rather than whatever the module registered for that box.
void geraComEscritor(InstalacaoGeracao &inst, const DescricaoEscritor &d)
{
    inst.escolheMes(3);
    inst.preenche({2});
    inst.modulo->Escritores[2] = [d](TDM_GeraArquivoTXT &m) { ExecutaEscritor(m, d); };
    inst.modulo->_Gerar();
}

// Hidden files are listed too, so a leftover named with a leading dot still makes the listing
// differ from the expected one.
QStringList arquivosEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden);
}

/// A file of an earlier run under the name this run writes.
void escreveAnterior(const QString &caminho)
{
    // Opening WriteOnly truncates, so the file holds exactly "antigo\r\n". Tests compare against
    // those bytes to prove an earlier run's file was left as it was. The ASSERT only ends this
    // helper, not the calling test.
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
}

QByteArray conteudo(const QString &caminho)
{
    // A file that cannot be opened reads as an empty array. So a missing file and an empty one
    // look alike here, and tests that care also check the listing.
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

/// A March run of the test writer on box 2.
void geraMarco3(InstalacaoGeracao &inst)
{
    // Unlike geraComEscritor, this uses the registered test writer for box 2 with its own query
    // and checks.
    inst.escolheMes(3);
    inst.preenche({2});
    testsupport::RegistraEscritorTeste(*inst.modulo, {2});
    inst.modulo->_Gerar();
}

bool mostrou(const InstalacaoGeracao &inst, const QString &texto)
{
    // Matches a shown message only on its whole text, not a part of it.
    return std::any_of(inst.interacao.messages.begin(), inst.interacao.messages.end(),
                       [&texto](const auto &m) { return m.text == texto; });
}

// --- control characters ----------------------------------------------------------

TEST(CaracteresControle, everyRecordKeepsItsLayoutsLengthWhateverTheDataHolds)
{
    // Each byte the database may hold in a text that would break a record.
    const std::vector<int> bytes = {0, 9, 10, 13, 27, 127, 0x81};
    // One SELECT per byte, joined by UNION ALL. For i = 0 this gives "SELECT 'A' || ASCII_CHAR(0)
    // || 'B' AS T, 0 AS N FROM RDB$DATABASE", so each row's text wraps one byte between A and B.
    QString sql;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        sql += (i ? u" UNION ALL "_s : QString())
               + u"SELECT 'A' || ASCII_CHAR(%1) || 'B' AS T, %2 AS N FROM RDB$DATABASE"_s.arg(bytes[i]).arg(i);
    InstalacaoGeracao inst;
    geraComEscritor(inst, escritorDeTextos(sql));

    QFile arquivo(inst.saida() + arquivoAcao);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves an empty piece after the last break. So 7 rows give 8 pieces, and
    // the loop below stops before that last piece.
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    ASSERT_EQ(linhas.size(), qsizetype(bytes.size() + 1)) << "one record per row";
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        const QByteArray &linha = linhas[i];
        // 31 = the four widths plus the '\r' that the split on '\n' leaves at the end of each
        // piece.
        EXPECT_EQ(linha.size(), 10 + 10 + 4 + 6 + 1) << "byte " << bytes[i];
        // Bytes 10 to 19 are the as-is column. Even there the byte between A and B must come out
        // as a single space, keeping "A B" padded to 10.
        EXPECT_EQ(linha.mid(10, 10), "A B       ") << "byte " << bytes[i];
        // chopped(1) drops the trailing '\r'. Every other byte must be at or above 0x20 and not
        // 0x7F; bytes from 0x80 up pass as unsigned values.
        for (char c : linha.chopped(1))
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << "byte " << bytes[i];
    }
    EXPECT_TRUE(mostrou(inst, u"Arquivos Gerados Com Sucesso!"_s));
}

TEST(CaracteresControle, aCharacterWithoutAWindows1252ByteBecomesOneQuestionMark)
{
    // An input text and the text LimpaCampo must return for it.
    struct Caso {
        QString texto;
        QString limpo;
    };
    // Each control character becomes one space, so CR LF gives two spaces and the C1 pair gives
    // two. Characters with a Windows-1252 byte stay. Each code point without one becomes one '?',
    // and a surrogate pair counts as a single code point.
    const Caso casos[] = {
        {u"AÇÃO"_s, u"AÇÃO"_s},
        {u"a\r\nb\tc"_s, u"a  b c"_s},
        {QString(u"x\u0000y"_s), u"x y"_s},
        {u"€ – “aspas” ™"_s, u"€ – “aspas” ™"_s},
        {u"汉字"_s, u"??"_s},
        {u"a😀b"_s, u"a?b"_s},
        {QString(u"\u0085\u009D"_s), u"  "_s},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(ArquivoSagres::LimpaCampo(caso.texto), caso.limpo) << caso.texto.toStdString();

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"x.txt"_s);
    {
        ArquivoSagres arquivo(caminho);
        arquivo.campo(u"a😀汉\nb"_s, 8);
        arquivo.fimLinha();
        arquivo.fecha();
    }
    QFile lido(caminho);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("a?? b   \r\n"));
}

// --- the file of an earlier run ---------------------------------------------------

/// What a writer's run does to the file an earlier run left under its name.
struct CasoAnterior {
    // Names the instantiated test through the generator at the end of INSTANTIATE_TEST_SUITE_P.
    const char *caso;
    // Changes the new writer's description before the run, to create this case's outcome.
    std::function<void(DescricaoEscritor &)> ajusta;
    /// The bytes left under the name; none: no file.
    std::optional<QByteArray> fica;
};

// Each CasoAnterior runs the parameterized test below once.
class ArquivoAnterior : public testing::TestWithParam<CasoAnterior> {};

TEST_P(ArquivoAnterior, staysUntilTheNewFileIsWholeAndNeverStandsForAPeriodWithoutOne)
{
    // Every case starts with an earlier file under the name and a writer of one record, "NOVO" and
    // 7, before the case's change.
    InstalacaoGeracao inst;
    escreveAnterior(inst.saida() + arquivoAcao);
    DescricaoEscritor d = escritorDeTextos(u"SELECT 'NOVO' AS T, 7 AS N FROM RDB$DATABASE"_s);
    GetParam().ajusta(d);
    // A case may end the run with an exception. When it does, the run must also report itself as
    // failed; the file checks below hold either way.
    try {
        geraComEscritor(inst, d);
    } catch (const std::exception &) {
        EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Falhou);
    }
    const std::optional<QByteArray> &fica = GetParam().fica;
    // The name is either the only file in the folder or absent. No partial file may remain in any
    // case.
    EXPECT_EQ(arquivosEm(inst.saida()), fica ? QStringList{arquivoAcao} : QStringList());
    if (fica) {
        EXPECT_EQ(conteudo(inst.saida() + arquivoAcao), *fica);
    }
}

// "NOVO" padded to 10 in both text columns, 7 as the four digits "0007", then the six-byte
// terminator and CR LF.
const QByteArray registroNovo = "NOVO      NOVO      0007000000\r\n";

// A whole file replaces the earlier one, and one with a rejected row removes it. A run with no
// rows leaves an empty file under the name. A blocked box leaves nothing, while a refused query or
// preparation keeps the earlier bytes.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoAnterior,
    testing::Values(
        CasoAnterior{"escritoInteiro", [](DescricaoEscritor &) {}, registroNovo},
        CasoAnterior{"comLinhaRejeitada",
                     [](DescricaoEscritor &d) {
                         // A check that is true for every row, given with its message and remedy
                         // texts, rejects the one row.
                         d.verificacoes = {{[](const LinhaConsulta &, TDM_GeraArquivoTXT &) { return true; }, {},
                                            u"REJEITADA"_s, u"CORRIJA"_s}};
                     },
                     std::nullopt},
        CasoAnterior{"semLinhas",
                     [](DescricaoEscritor &d) {
                         d.consulta = [](TDM_GeraArquivoTXT &) {
                             // WHERE 1 = 0 returns no rows, so the file is written with no
                             // records.
                             return ConsultaSQL(u"SELECT 'X' AS T, 1 AS N FROM RDB$DATABASE WHERE 1 = 0"_s);
                         };
                     },
                     QByteArray()},
        CasoAnterior{"naoGerado",
                     [](DescricaoEscritor &d) {
                         // A block whose condition always holds stops the box before its file is
                         // written.
                         d.bloqueio = {[](TDM_GeraArquivoTXT &) { return true; }, u"Aviso"_s, u"ERRO"_s,
                                       u"SOLUCAO"_s};
                     },
                     std::nullopt},
        CasoAnterior{"consultaRecusada",
                     [](DescricaoEscritor &d) {
                         // The table does not exist, so the database refuses the query.
                         d.consulta = [](TDM_GeraArquivoTXT &) { return ConsultaSQL(u"SELECT NADA FROM NENHUMA"_s); };
                     },
                     QByteArray("antigo\r\n")},
        CasoAnterior{"preparacaoRecusada",
                     [](DescricaoEscritor &d) {
                         d.preparacao = [](TDM_GeraArquivoTXT &m) {
                             // The preparation step fails in the database before any query runs.
                             fb::Statement::executeOnce(m.Conexao(), nullptr, u"UPDATE NENHUMA SET X = 1"_s);
                         };
                     },
                     QByteArray("antigo\r\n")}),
    [](const testing::TestParamInfo<CasoAnterior> &info) { return std::string(info.param.caso); });

TEST(ArquivoAnterior, aFileThatCannotGoBackUnderItsNameFailsTheFileNamingWhereItIsKept)
{
    // This run gives its file up (a rejected row) after another run put its
    // fresh file in place, and the system refuses to put that one back.
    InstalacaoGeracao inst;
    // Both the earlier file and the other run's file use this path.
    const QString caminho = inst.saida() + arquivoAcao;
    escreveAnterior(caminho);
    DescricaoEscritor d = escritorDeTextos(u"SELECT 'NOVO' AS T, 7 AS N FROM RDB$DATABASE"_s);
    // On the row's check, another file is committed under the same name, and then the row is
    // rejected. This makes the run give its file up after the name has changed hands.
    d.verificacoes = {{[caminho](const LinhaConsulta &, TDM_GeraArquivoTXT &) {
                           io::AtomicFile outra(caminho);
                           outra.write("da outra execucao\r\n");
                           outra.commit();
                           return true;
                       },
                       {}, u"REJEITADA"_s, u"CORRIJA"_s}};
    // Every rename asked not to replace its target fails with EIO. Any other rename goes to the
    // system call, so only a no-replace rename is refused.
    inst.modulo->Destino.disco.rename = [](const char *de, const char *para, unsigned flags) {
        if (flags & RENAME_NOREPLACE) {
            errno = EIO;
            return -1;
        }
        return io::systemRename(de, para, flags);
    };
    try {
        geraComEscritor(inst, d);
        // ADD_FAILURE lets the test go on to the screen and result checks after the try. FAIL
        // would return from the test here.
        ADD_FAILURE() << "the file was given up as if the other one were back";
    } catch (const std::exception &erro) {
        // Exactly one file may remain. It holds the other run's bytes under the name reported in
        // the error, which need not be the original name.
        const QStringList ficaram = arquivosEm(inst.saida());
        ASSERT_EQ(ficaram.size(), 1) << ficaram.join(u' ').toStdString();
        const QString guardado = inst.saida() + ficaram.at(0);
        EXPECT_EQ(conteudo(guardado), "da outra execucao\r\n") << "the other run's file is kept";
        EXPECT_EQ(QString::fromUtf8(erro.what()),
                  u"Erro de E/S ao repor o arquivo \"%1\", que outra gravação pôs em seu lugar: ele ficou guardado "
                  u"como \"%2\": Erro de entrada/saída"_s.arg(caminho, guardado));
    }
    // Row 0 is the only box this run writes, and its lines column must read "falhou".
    EXPECT_EQ(inst.tela->lststatus.textoLinha(0, ListaTela::Linhas), u"falhou"_s);
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Falhou);
    // The failure reaches the caller only as the exception; no message may be shown for it.
    EXPECT_TRUE(inst.interacao.messages.empty()) << inst.interacao.lastText().toStdString();
}

// --- a full disk ----------------------------------------------------------------------

/// A disk with room for `espaco` more bytes in `pasta`; other folders are on
/// other disks.
io::Disk discoQuaseCheio(const QString &pasta, int espaco)
{
    // Only the write callback is set; the other operations keep what io::Disk holds by default.
    io::Disk disco;
    // The folder is made canonical so it can be compared with the resolved descriptor paths. The
    // budget is shared, so every copy of this callback draws from one counter.
    disco.write = [pasta = QFileInfo(pasta).canonicalFilePath(),
                   resta = std::make_shared<size_t>(size_t(espaco))](int fd, const void *dados,
                                                                      size_t tamanho) -> ssize_t {
        // /proc/self/fd gives the descriptor's path. Writes to files outside the folder go to the
        // system untouched.
        if (!QFile::symLinkTarget(u"/proc/self/fd/%1"_s.arg(fd)).startsWith(pasta))
            return ::write(fd, dados, tamanho);
        // With the budget spent, every write fails with ENOSPC, as a full disk would.
        if (*resta == 0) {
            errno = ENOSPC;
            return -1;
        }
        // A short write takes what is left. With 10 bytes left, a 31-byte record writes 10, and
        // the next write fails.
        const ssize_t escritos = ::write(fd, dados, std::min(tamanho, *resta));
        if (escritos > 0)
            *resta -= size_t(escritos);
        return escritos;
    };
    return disco;
}

TEST(DiscoCheio, aWriterThatRunsOutOfDiskKeepsTheEarlierFileIsListedAsFailedAndSaysWhy)
{
    InstalacaoGeracao inst;
    escreveAnterior(inst.saida() + arquivoAcao);

    // 10 bytes cannot hold even the first 31-byte record, so the run fails during its first
    // record.
    inst.modulo->Destino.disco = discoQuaseCheio(inst.saida(), 10);
    try {
        geraMarco3(inst);
        FAIL() << "the run went on";
    } catch (const std::exception &erro) {
        const QString texto = QString::fromUtf8(erro.what());
        // The error names the target path and ends with the system's no-space text.
        EXPECT_TRUE(texto.contains(inst.saida() + arquivoAcao)) << erro.what();
        EXPECT_TRUE(texto.endsWith(u"Não há espaço disponível no dispositivo"_s)) << erro.what();
    }
    EXPECT_EQ(arquivosEm(inst.saida()), QStringList{arquivoAcao}) << "neither the cut nor the partial file";
    EXPECT_EQ(conteudo(inst.saida() + arquivoAcao), "antigo\r\n") << "the earlier run's file is as it was";
    const ControleMemoria &lista = inst.tela->lststatus;
    ASSERT_EQ(lista.linhas(), 1);
    // State 0 with "falhou" marks the box's row as failed.
    EXPECT_EQ(lista.estado(0), 0);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Linhas), u"falhou"_s);
    EXPECT_FALSE(mostrou(inst, u"Arquivos Gerados Com Sucesso!"_s));
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Falhou);
}

TEST(DiscoCheio, aFileWithRejectedRowsIsGivenUpOnAFullDiskAndTakesTheEarlierFileWithIt)
{
    // Giving a file up writes nothing of it: a full disk does not stop it.
    InstalacaoGeracao inst;
    escreveAnterior(inst.saida() + arquivoAcao);
    DescricaoEscritor d = escritorDeTextos(u"SELECT 'NOVO' AS T, 7 AS N FROM RDB$DATABASE"_s);
    d.verificacoes = {{[](const LinhaConsulta &, TDM_GeraArquivoTXT &) { return true; }, {}, u"REJEITADA"_s,
                       u"CORRIJA"_s}};
    // A 0-byte budget makes any write into the folder fail. The run must still finish, since
    // giving the file up writes none of its bytes.
    inst.modulo->Destino.disco = discoQuaseCheio(inst.saida(), 0);
    geraComEscritor(inst, d);

    EXPECT_EQ(arquivosEm(inst.saida()), QStringList()) << "the earlier file is gone, no partial file is left";
    const ControleMemoria &lista = inst.tela->lststatus;
    ASSERT_EQ(lista.linhas(), 1);
    EXPECT_EQ(lista.estado(0), 0);
    // The lines column shows the one rejected row rather than "falhou", and the run ends ComErros
    // without an exception.
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Linhas), u"1"_s);
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::ComErros);
}

TEST(DiscoCheio, aSettingsFileThatCannotBeSavedIsKeptAndTheRunEndsSayingWhy)
{
    InstalacaoGeracao inst;
    // Saving a setting first makes the settings file exist with known bytes before the run.
    const QString parametros = ParametrosTCEPB::caminho();
    ParametrosTCEPB::grava(ParametrosTCEPB::PCEPB, ParametrosTCEPB::BLOCO_NOTAS, u"/usr/bin/editor"_s);
    QFile original(parametros);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray antes = original.readAll();
    original.close();

    // No room in the settings folder makes any write there fail during the run.
    inst.modulo->Destino.disco = discoQuaseCheio(QFileInfo(parametros).absolutePath(), 0);
    try {
        geraMarco3(inst);
        FAIL() << "the run went on";
    } catch (const std::exception &erro) {
        EXPECT_TRUE(QString::fromUtf8(erro.what()).endsWith(u"Não há espaço disponível no dispositivo"_s))
            << erro.what();
    }
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes read before the run must still be the file's whole content.
    EXPECT_EQ(original.readAll(), antes) << "the folder, editor and panel settings are all still there";
    EXPECT_FALSE(mostrou(inst, u"Arquivos Gerados Com Sucesso!"_s));
}

TEST(DiscoCheio, aFolderThatFailsItsFlushAfterTheRenameStopsTheRunSayingTheFileIsInPlace)
{
    // The file is whole under its name; a disk that fails to write its folder
    // gets no more files, and the period is not marked as sent.
    InstalacaoGeracao inst;
    escreveAnterior(inst.saida() + arquivoAcao);
    // The lock value before the run, compared below only on whether it is null.
    const fb::Value travaAntes = inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s);
    const QString pasta = QFileInfo(inst.saida()).canonicalFilePath();
    // Only a flush of the output folder itself fails with EIO; flushes of files and of other
    // folders go to fsync.
    inst.modulo->Destino.disco.sync = [pasta](int fd, io::Flush flush) {
        // The target must equal the folder exactly, so a file inside it, whose path only starts
        // with it, is not matched.
        if (flush == io::Flush::Folder && QFile::symLinkTarget(u"/proc/self/fd/%1"_s.arg(fd)) == pasta) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    inst.escolheMes(3);
    // Two boxes are chosen, so one row in the list proves the run stopped before box 3.
    inst.preenche({2, 3});
    testsupport::RegistraEscritorTeste(*inst.modulo, {2, 3});
    try {
        inst.modulo->_Gerar();
        ADD_FAILURE() << "the run went on";
    } catch (const std::exception &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()),
                  u"O arquivo \"%1\" está gravado inteiro com seu nome final, mas a pasta \"%2\" não pôde ser "
                  u"descarregada no disco: Erro de entrada/saída"_s.arg(inst.saida() + arquivoAcao,
                                                                         QFileInfo(inst.saida() + arquivoAcao).absolutePath()));
    }
    EXPECT_NE(conteudo(inst.saida() + arquivoAcao), "antigo\r\n") << "the new file holds the name";
    const ControleMemoria &lista = inst.tela->lststatus;
    ASSERT_EQ(lista.linhas(), 1) << "no file after it";
    // State 1 with the real line count and path shows the file listed as written in place, yet the
    // run failed.
    EXPECT_EQ(lista.estado(0), 1);
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Linhas),
              QString::number(testsupport::LinhasArquivo(inst.saida() + arquivoAcao).size()));
    EXPECT_EQ(lista.textoLinha(0, ListaTela::Caminho), inst.saida() + arquivoAcao);
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Falhou);
    EXPECT_FALSE(mostrou(inst, u"Arquivos Gerados Com Sucesso!"_s));
    // The lock must be null after the run exactly when it was null before.
    EXPECT_EQ(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).isNull(), travaAntes.isNull())
        << "the period is not locked";
}

// --- special files and slow disks ------------------------------------------------------

TEST(Sobras, aPipeNamedLikeALeftoverPartialFileNeitherHoldsTheRunNorIsTouched)
{
    InstalacaoGeracao inst;
    // A pipe with a partial file's name lies where the run may look for leftovers.
    const QByteArray fila = QFile::encodeName(inst.saida() + arquivoAcao + u".0123456789abcdef.parcial"_s);
    ASSERT_EQ(::mkfifo(fila.constData(), 0600), 0);
    // Should the run wait in the pipe's open, a writer lets it go.
    std::atomic<bool> terminou{false};
    std::atomic<bool> liberado{false};
    // After up to 500 waits of 10 ms, the thread opens the pipe for writing without blocking. On a
    // FIFO that succeeds only while a reader has it open, which would mean the run is stuck
    // opening it.
    std::thread vigia([&] {
        for (int i = 0; i < 500 && !terminou; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (terminou)
            return;
        const int fd = ::open(fila.constData(), O_WRONLY | O_NONBLOCK);
        liberado = fd >= 0;
        ::close(fd);
    });
    // The run must finish on its own, with the watcher still waiting or already done.
    geraMarco3(inst);
    terminou = true;
    vigia.join();

    EXPECT_FALSE(liberado) << "the run waited in the pipe";
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Concluida);
    // lstat does not follow links, so the pipe itself must remain, and still be a pipe.
    struct stat pipe {};
    ASSERT_EQ(::lstat(fila.constData(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
}

TEST(SinalTermino, endsTheRunAtOnceWhileASlowDiskFlushesTheFile)
{
    InstalacaoGeracao inst;
    escreveAnterior(inst.saida() + arquivoAcao);
    // Termination handlers must be installed before raise(SIGTERM), or the signal would not reach
    // the run as a stop.
    InstalaSinaisTermino();
    inst.modulo->Destino.disco = testsupport::DiscoLento::disco();
    // Records of 4 KB: the signal comes once the first flush on the way
    // (at 32 MB) has begun, well before the 60 MB of the file's end.
    DescricaoEscritor d = escritorDeTextos(
        u"WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 150) "
        u"SELECT 'L' AS T, A.I * 150 + B.I AS N FROM N A CROSS JOIN N B WHERE A.I <= 100"_s);
    // One 4000-byte field plus six terminator bytes and CR LF makes 4008 bytes a record. 100 × 150
    // = 15000 rows come to about 60 MB.
    d.campos = {{4000, FormatoCampo::ComoEsta, u"T"_s}, {6, FormatoCampo::Terminador}};
    // A default time point means no signal yet; the first slow flush sets it once.
    auto sinal = std::make_shared<std::chrono::steady_clock::time_point>();
    // ignora is called per row and never skips one. It only raises SIGTERM the first time a slow
    // flush is under way.
    d.ignora = [sinal](const LinhaConsulta &, TDM_GeraArquivoTXT &) {
        if (testsupport::DiscoLento::flushLento && *sinal == std::chrono::steady_clock::time_point()) {
            *sinal = std::chrono::steady_clock::now();
            std::raise(SIGTERM);
        }
        return false;
    };
    geraComEscritor(inst, d);
    const auto saida = std::chrono::steady_clock::now();
    // Called only after the run has returned, so the run itself still sees the signal.
    EsqueceTerminoSinalizado();
    // The slow flush still waiting is allowed to end.
    testsupport::DiscoLento::liberaFlush = true;

    ASSERT_NE(*sinal, std::chrono::steady_clock::time_point()) << "no flush on the way before the signal";
    // The run must return within 3 seconds of the signal, not after the disk finishes.
    EXPECT_LT(saida - *sinal, std::chrono::seconds(3)) << "the run waited for the disk";
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Interrompida);
    EXPECT_EQ(arquivosEm(inst.saida()), QStringList{arquivoAcao});
    EXPECT_EQ(conteudo(inst.saida() + arquivoAcao), "antigo\r\n") << "the earlier run's file is as it was";
}

// --- a killed writer -------------------------------------------------------------------

const char *const variavelFilho = "PRAVOLT_TESTE_FILHO_ESCRITA";

// Not a test of its own: the body of the child process the next test starts.
// It writes a large file with no room past 64 KiB, so the system kills it
// (SIGXFSZ) in the middle of a block, as a kill -9 would.
TEST(FilhoMorto, escreveAteSerMorto)
{
    // Without the variable the test skips, so a normal suite run never writes the large file.
    const QString caminho = qEnvironmentVariable(variavelFilho);
    if (caminho.isEmpty())
        GTEST_SKIP() << "only run as the child process of aKilledWriterLeavesOnlyAPartialFile";
    // No core file is left when the child dies.
    const rlimit semCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &semCore);
    // 40000 records of 100 bytes plus CR LF is about 4 MB, far past the 64 KiB limit. The limit is
    // met mid-block, and SIGXFSZ at its default action kills the child.
    const rlimit limite{64 * 1024, 64 * 1024};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    ArquivoSagres arquivo(caminho);
    for (int i = 0; i < 40000; ++i) {
        arquivo.campo(u"LINHA %1"_s.arg(i), 100);
        arquivo.fimLinha();
    }
    arquivo.fecha();
    // Reached only if the child survived the write limit.
    FAIL() << "the child was not killed";
}

TEST(FilhoMorto, aKilledWriterLeavesTheEarlierFileAndItsPartialFileWhichTheNextRunReplaces)
{
    InstalacaoGeracao inst;
    const QString caminho = inst.saida() + arquivoAcao;
    escreveAnterior(caminho);
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(variavelFilho), caminho);
    filho.setProcessEnvironment(ambiente);
    // The child runs this same test binary, filtered to the child's test.
    filho.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=FilhoMorto.escreveAteSerMorto"_s});
    // -1 waits with no time limit.
    ASSERT_TRUE(filho.waitForFinished(-1));
    // CrashExit confirms the child was killed by the signal rather than exiting normally.
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAllStandardOutput().toStdString();

    EXPECT_EQ(conteudo(caminho), "antigo\r\n") << "a cut file never has the final name";
    const QStringList deixados = arquivosEm(inst.saida());
    // The earlier file and one partial file remain. The partial sorts second by name, since it
    // extends the final name.
    ASSERT_EQ(deixados.size(), 2) << deixados.join(u' ').toStdString();
    EXPECT_TRUE(io::PartialFile::isPartialOf(deixados.at(1), arquivoAcao)) << deixados.at(1).toStdString();

    // A new run removes the leftover and writes its file whole, one line from the test writer.
    geraMarco3(inst);
    EXPECT_EQ(arquivosEm(inst.saida()), QStringList{arquivoAcao}) << "the leftover is gone, the new file whole";
    EXPECT_EQ(testsupport::LinhasArquivo(caminho).size(), 1);
}

// --- a termination signal ----------------------------------------------------------------

TEST(SinalTermino, stopsTheRunAtOnceDropsTheFileInProgressKeepsTheEarlierOneAndMarksNothing)
{
    InstalacaoGeracao inst;
    escreveAnterior(inst.saida() + arquivoAcao);
    InstalaSinaisTermino();
    const fb::Value travaAntes = inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s);
    // 50 × 50 = 2500 rows, so seeing fewer than 2500 proves the run stopped before the file's end.
    DescricaoEscritor d = escritorDeTextos(
        u"WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 50) "
        u"SELECT 'L' AS T, A.I * 100 + B.I AS N FROM N A CROSS JOIN N B"_s);
    auto linhas = std::make_shared<int>(0);
    // The tenth row raises SIGTERM and no row is skipped.
    d.ignora = [linhas](const LinhaConsulta &, TDM_GeraArquivoTXT &) {
        if (++*linhas == 10)
            std::raise(SIGTERM);
        return false;
    };
    geraComEscritor(inst, d);
    EsqueceTerminoSinalizado();

    EXPECT_LT(*linhas, 2500) << "the run did not wait for the file's end";
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Interrompida);
    EXPECT_EQ(arquivosEm(inst.saida()), QStringList{arquivoAcao});
    EXPECT_EQ(conteudo(inst.saida() + arquivoAcao), "antigo\r\n") << "the earlier run's file is as it was";
    EXPECT_EQ(inst.tela->lststatus.textoLinha(0, ListaTela::Linhas), u"falhou"_s);
    EXPECT_EQ(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).isNull(), travaAntes.isNull())
        << "an interrupted period is not locked";
    EXPECT_TRUE(inst.interacao.messages.empty()) << inst.interacao.lastText().toStdString();
}

// --- marks ---------------------------------------------------------------------

TEST(Marcas, aRefusedMarkMeansNoSuccessMessageAndNoMarkAtAll)
{
    InstalacaoGeracao inst;
    // Every update of TABEMPRESA raises an exception, so marking the period fails.
    inst.executa(u"CREATE EXCEPTION E_TRAVA 'pagina danificada'"_s);
    inst.executa(u"CREATE TRIGGER T_TRAVA FOR TABEMPRESA BEFORE UPDATE AS BEGIN EXCEPTION E_TRAVA; END"_s);
    // The refused update must end the run in an exception, with no success message and a failed
    // result.
    EXPECT_THROW(geraMarco3(inst), std::exception);
    EXPECT_FALSE(mostrou(inst, u"Arquivos Gerados Com Sucesso!"_s));
    EXPECT_EQ(inst.modulo->Resultado(), ResultadoExecucao::Falhou);
}

} // namespace

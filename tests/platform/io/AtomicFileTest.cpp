// Files written beside their final name and put in place only when whole.
#include "platform/io/AtomicFile.h"
#include "platform/io/IoError.h"
#include "platform/io/SystemReason.h"
#include "tests/support/DiscoLento.h"
#include "tests/support/NomesChegados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QElapsedTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <stdio.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

QByteArray le(const QString &caminho)
{
    // A missing or unreadable file reads as empty bytes, so tests compare contents without
    // checking the open.
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    // A failing ASSERT in this void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
}

/// A disk full from the first byte.
io::Disk semEspaco()
{
    io::Disk disco;
    // Every write call returns -1 with errno ENOSPC.
    disco.write = [](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    return disco;
}

/// A disk whose flushes on the way fail.
io::Disk falhaNoCaminho()
{
    io::Disk disco;
    // Only flushes of kind OnTheWay fail with EIO; File and Folder flushes go to the real fsync.
    disco.sync = [](int fd, io::Flush flush) {
        if (flush == io::Flush::OnTheWay) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    return disco;
}

/// A disk whose renames that must not replace a name fail with `motivo`.
io::Disk semReposicao(int motivo)
{
    io::Disk disco;
    // Only renames asked not to replace an existing name fail, with the given errno; all others go
    // to io::systemRename unchanged.
    disco.rename = [motivo](const char *de, const char *para, unsigned flags) {
        if (flags & RENAME_NOREPLACE) {
            errno = motivo;
            return -1;
        }
        return io::systemRename(de, para, flags);
    };
    return disco;
}

/// A file of uneven pieces past several of the steps at which the written
/// bytes are handed to the disk and flushed on the way.
QByteArray escreveGrande(io::AtomicFile &arquivo)
{
    // Piece i holds 700 KiB plus i × 1000 bytes of one letter, cycling a to z. The 100 pieces make
    // 100 × 716800 + 4950000 = 76630000 bytes, above the 64 MiB checked later, and a misplaced
    // piece would change the content.
    QByteArray todos;
    for (int i = 0; i < 100; ++i) {
        const QByteArray pedaco(700 * 1024 + i * 1000, char('a' + i % 26));
        arquivo.write(pedaco);
        todos += pedaco;
    }
    return todos;
}

class AtomicFileTest : public testing::Test {
protected:
    // Each test works in its own temporary folder; arquivos lists its files, hidden ones included,
    // so any partial file left behind shows up.
    QString caminho(const char *nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir pasta;
};

TEST_F(AtomicFileTest, theFinalNameKeepsItsOldBytesUntilCommit)
{
    escreve(caminho("a.txt"), "velho");
    {
        io::AtomicFile arquivo(caminho("a.txt"));
        arquivo.write("novo");
        EXPECT_EQ(le(caminho("a.txt")), "velho");
        // Before commit the partial file beside the final name holds the new bytes while the name
        // keeps the old ones; commit leaves only the final name.
        EXPECT_TRUE(io::PartialFile::isPartialOf(QFileInfo(arquivo.partialPath()).fileName(), "a.txt"));
        EXPECT_EQ(le(arquivo.partialPath()), "novo");
        arquivo.commit();
    }
    EXPECT_EQ(le(caminho("a.txt")), "novo");
    EXPECT_EQ(arquivos(), QStringList{"a.txt"});
}

TEST_F(AtomicFileTest, aFileOfManyMegabytesArrivesWholeWhileItsBytesAreWrittenBackOnTheWay)
{
    QByteArray todos;
    {
        io::AtomicFile arquivo(caminho("grande.txt"));
        todos = escreveGrande(arquivo);
        arquivo.commit();
    }
    // More than 64 MiB passes several flushes on the way, and the committed file must still equal
    // every byte written.
    EXPECT_GT(todos.size(), 64 * 1024 * 1024);
    EXPECT_EQ(le(caminho("grande.txt")), todos);
    EXPECT_EQ(arquivos(), QStringList{"grande.txt"});
}

TEST_F(AtomicFileTest, aFlushThatFailsOnTheWayFailsTheCommitAndKeepsTheOldFile)
{
    // The system reports a lost write to one flush only: the closing flush
    // would succeed, so the failure of the one on the way must not be lost.
    escreve(caminho("g.txt"), "velho");
    io::AtomicFile arquivo(caminho("g.txt"), falhaNoCaminho());
    escreveGrande(arquivo);
    try {
        arquivo.commit();
        FAIL() << "committed after a failed flush";
    } catch (const io::IoError &erro) {
        // The error names the operation "gravar" with EIO even though the closing flush succeeded.
        // The writer is then closed, its partial file is gone, and the old file is kept.
        EXPECT_EQ(erro.operation(), QStringLiteral("gravar"));
        EXPECT_EQ(erro.errorNumber(), EIO);
    }
    EXPECT_FALSE(arquivo.isOpen());
    EXPECT_EQ(arquivos(), QStringList{"g.txt"});
    EXPECT_EQ(le(caminho("g.txt")), "velho");
}

TEST_F(AtomicFileTest, aWriterDestroyedWithoutCommitLeavesNothingBehind)
{
    {
        io::AtomicFile arquivo(caminho("b.txt"));
        arquivo.write("meio arquivo");
    }
    // Leaving scope without commit removes the partial file.
    EXPECT_EQ(arquivos(), QStringList());
}

TEST_F(AtomicFileTest, aFullDiskThrowsWithTheSystemsReasonAndKeepsTheOldFile)
{
    escreve(caminho("c.txt"), "velho");
    io::AtomicFile arquivo(caminho("c.txt"), semEspaco());
    try {
        // The failure surfaces on write itself, not at commit, and the message names the final
        // path with the system's reason in Portuguese.
        arquivo.write("novo");
        FAIL() << "written on a full disk";
    } catch (const io::IoError &erro) {
        EXPECT_EQ(erro.errorNumber(), ENOSPC);
        EXPECT_EQ(QString::fromUtf8(erro.what()),
                  QStringLiteral(u"Erro de E/S ao gravar o arquivo \"%1\": Não há espaço disponível no dispositivo")
                      .arg(caminho("c.txt")));
    }
    EXPECT_FALSE(arquivo.isOpen());
    EXPECT_EQ(arquivos(), QStringList{"c.txt"});
    EXPECT_EQ(le(caminho("c.txt")), "velho");
}

TEST_F(AtomicFileTest, aFolderThatIsNotThereIsReportedInPortuguese)
{
    try {
        // A missing folder makes the constructor throw, with the operation "criar".
        io::AtomicFile arquivo(caminho("falta/d.txt"));
        FAIL() << "created";
    } catch (const io::IoError &erro) {
        EXPECT_EQ(erro.operation(), QStringLiteral("criar"));
        EXPECT_EQ(erro.reason(), QStringLiteral(u"Arquivo ou diretório inexistente"));
    }
}

TEST_F(AtomicFileTest, aStaleLeftoverOfTheSameNameIsReplacedAndNothingElseIsTouched)
{
    // vivo stays open until the end, so its partial file is live when novo starts.
    io::AtomicFile vivo(caminho("x.txt"));
    vivo.write("de outra execucao");
    // Two leftovers of x.txt, one with the bare suffix and one with a sixteen-hex-digit middle;
    // the next three names belong to another file or do not fit the pattern.
    escreve(caminho("x.txt.parcial"), "cortado por uma versao anterior");
    escreve(caminho("x.txt.00000000000000aa.parcial"), "cortado");
    escreve(caminho("y.txt.00000000000000bb.parcial"), "cortado, de outro arquivo");
    escreve(caminho("x.txt.outro.parcial"), "nao e de x.txt");
    escreve(caminho("parcial.txt"), "outro");

    // Constructing novo clears only the stale leftovers of x.txt. The live writer's partial file,
    // another file's leftover and names that do not fit all stay.
    io::AtomicFile novo(caminho("x.txt"));
    const QString meu = QFileInfo(novo.partialPath()).fileName();
    const QString doVivo = QFileInfo(vivo.partialPath()).fileName();
    // entryList sorts by name, so the expected list is sorted as well.
    QStringList esperados{"parcial.txt", "x.txt.outro.parcial", "y.txt.00000000000000bb.parcial", meu, doVivo};
    esperados.sort();
    EXPECT_EQ(arquivos(), esperados) << "the live writer's file is held, the stale ones of x.txt are gone";

    novo.write("novo");
    novo.commit();
    // Both commits succeed, and vivo commits last, so its bytes hold the name.
    vivo.commit();
    EXPECT_EQ(le(caminho("x.txt")), "de outra execucao") << "both writers finish; the last one holds the name";
}

TEST_F(AtomicFileTest, twoWritersOfOneNameAtOnceBothFinishWhole)
{
    io::AtomicFile primeiro(caminho("z.txt"));
    io::AtomicFile segundo(caminho("z.txt"));
    // Each writer of one name gets its own partial file, so neither overwrites the other and the
    // later commit wins.
    EXPECT_NE(primeiro.partialPath(), segundo.partialPath());
    primeiro.write("primeiro");
    segundo.write("segundo");
    segundo.commit();
    EXPECT_EQ(le(caminho("z.txt")), "segundo");
    primeiro.commit();
    EXPECT_EQ(le(caminho("z.txt")), "primeiro");
    EXPECT_EQ(arquivos(), QStringList{"z.txt"});
}

// The variable carries the final path to the child and tells the test binary that it runs as that
// child.
const char *const variavelFilho = "PRAVOLT_TESTE_PARCIAL_VIVO";

// Not a test of its own: the body of the child process the next test starts.
// It writes a partial file, says so, and commits it when told to.
TEST(ParcialDeOutroProcesso, escreveEEsperaOSinal)
{
    const QString caminho = qEnvironmentVariable(variavelFilho);
    // In an ordinary run the variable is absent and the test skips.
    if (caminho.isEmpty())
        GTEST_SKIP() << "only run as the child process of aLiveWriterOfAnotherProcessIsNeverTouched";
    io::AtomicFile arquivo(caminho);
    arquivo.write("do outro processo");
    QFile saida;
    ASSERT_TRUE(saida.open(stdout, QIODevice::WriteOnly));
    // "pronto" tells the parent that the partial file exists; the child then blocks on stdin until
    // it reads "grave".
    saida.write("pronto\n");
    saida.flush();
    QFile entrada;
    ASSERT_TRUE(entrada.open(stdin, QIODevice::ReadOnly));
    ASSERT_EQ(entrada.readLine().trimmed(), "grave");
    arquivo.commit();
}

TEST_F(AtomicFileTest, aLiveWriterOfAnotherProcessIsNeverTouched)
{
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(variavelFilho), caminho("w.txt"));
    filho.setProcessEnvironment(ambiente);
    // The test binary starts itself with a filter so that only the child's body runs.
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ParcialDeOutroProcesso.escreveEEsperaOSinal")});
    QByteArray dito;
    // waitForReadyRead(-1) waits without a time limit; the loop ends once the marker arrives or
    // the child's output ends.
    while (!dito.contains("pronto\n") && filho.waitForReadyRead(-1))
        dito += filho.readAllStandardOutput();
    ASSERT_TRUE(dito.contains("pronto\n")) << dito.toStdString();

    {
        // This writer's cleaning runs while the child's partial file is live, and it must leave
        // that file.
        io::AtomicFile meu(caminho("w.txt"));
        meu.write("deste processo");
        meu.commit();
    }
    // The two files are w.txt and the child's partial file.
    EXPECT_EQ(arquivos().size(), 2) << "the other process's partial file is still there";
    filho.write("grave\n");
    // Closing the channel ends the child's input after the signal line.
    filho.closeWriteChannel();
    ASSERT_TRUE(filho.waitForFinished(-1));
    EXPECT_EQ(filho.exitCode(), 0) << filho.readAll().toStdString();
    // The child commits after this process, so its content holds the name.
    EXPECT_EQ(le(caminho("w.txt")), "do outro processo") << "the other run finished whole after this one";
    EXPECT_EQ(arquivos(), QStringList{"w.txt"});
}

TEST(PartialNames, belongToTheirFinalNameOnly)
{
    struct Caso {
        const char *arquivo;
        bool parcial;
    };
    // A partial name is the final name, a dot, exactly sixteen lowercase hex digits and
    // ".parcial", or the final name plus ".parcial". Uppercase digits, fifteen digits, a non-hex
    // middle, a longer final name, another suffix or no suffix do not count.
    const Caso casos[] = {{"a.txt.parcial", true},
                          {"a.txt.0123456789abcdef.parcial", true},
                          {"a.txt.0123456789ABCDEF.parcial", false},
                          {"a.txt.0123456789abcde.parcial", false},
                          {"a.txt.x.parcial", false},
                          {"b.a.txt.0123456789abcdef.parcial", false},
                          {"a.txt", false},
                          {"a.txt.0123456789abcdef.retirado", false},
                          {"a.txt.0123456789abcdef", false}};
    for (const Caso &caso : casos)
        EXPECT_EQ(io::PartialFile::isPartialOf(QString::fromLatin1(caso.arquivo), QStringLiteral("a.txt")), caso.parcial)
            << caso.arquivo;
    EXPECT_FALSE(io::PartialFile::isPartialOf(QStringLiteral("b.parcial"), QStringLiteral("b.parcial")))
        << "a final name is not its own partial file";
}

TEST_F(AtomicFileTest, aFileGivenUpIsNeverPutInPlaceAndTakesTheEarlierFileWithIt)
{
    escreve(caminho("r.txt"), "de outro mes");
    testsupport::NomesChegados chegados(pasta.path());
    {
        io::AtomicFile arquivo(caminho("r.txt"));
        arquivo.write("rejeitado");
        // withdraw drops the partial file and also removes the file that held the name when this
        // writer began; a second withdraw on the closed writer does nothing more.
        arquivo.withdraw();
        EXPECT_FALSE(arquivo.isOpen());
        arquivo.withdraw();
    }
    EXPECT_EQ(arquivos(), QStringList());
    EXPECT_FALSE(chegados.nomes().contains("r.txt")) << "the rejected file never held the name";

    // With no earlier file, withdraw succeeds and leaves the folder empty.
    io::AtomicFile semAnterior(caminho("s.txt"));
    semAnterior.withdraw();
    EXPECT_EQ(arquivos(), QStringList());
}

TEST_F(AtomicFileTest, aFileGivenUpLeavesTheFileAnotherWriterPutInPlaceMeanwhile)
{
    // Two workstations on one folder: this one began while last month's
    // file was there, the other put its fresh file in place since.
    escreve(caminho("m.txt"), "de outro mes");
    io::AtomicFile esta(caminho("m.txt"));
    esta.write("rejeitado");
    {
        io::AtomicFile outra(caminho("m.txt"));
        outra.write("da outra estacao");
        outra.commit();
    }
    // The file another writer committed since this one began is left in place; only the earlier
    // file would have gone.
    esta.withdraw();
    EXPECT_EQ(arquivos(), QStringList{"m.txt"});
    EXPECT_EQ(le(caminho("m.txt")), "da outra estacao");
}

TEST_F(AtomicFileTest, aFileGivenUpNeverCostsTheFileOfAnotherRunToAThirdRunsCleaning)
{
    // This run began while last month's file was there; another run put its
    // fresh file in place since; a third run starts, cleaning the leftovers of
    // the name, in the very instant the fresh file is moved aside.
    escreve(caminho("t.txt"), "de outro mes");
    std::unique_ptr<io::AtomicFile> terceira;
    io::Disk disco;
    // After the first successful rename that moves t.txt elsewhere, a third writer starts at once,
    // so its cleaning runs while the fresh file is under another name.
    disco.rename = [&](const char *de, const char *para, unsigned flags) {
        const int feito = io::systemRename(de, para, flags);
        // The !terceira check makes the third writer start once only.
        if (feito == 0 && QFile::decodeName(de) == caminho("t.txt") && !terceira)
            terceira = std::make_unique<io::AtomicFile>(caminho("t.txt"));
        return feito;
    };
    io::AtomicFile esta(caminho("t.txt"), disco);
    esta.write("rejeitado");
    {
        io::AtomicFile outra(caminho("t.txt"));
        outra.write("da outra execucao");
        outra.commit();
    }
    esta.withdraw();
    ASSERT_TRUE(terceira) << "the name was never moved aside";
    // The third writer's cleaning must not take the moved file for a leftover: the fresh file is
    // back under its name.
    EXPECT_EQ(le(caminho("t.txt")), "da outra execucao");
    // Destroying the third writer without commit removes its partial file, leaving t.txt alone.
    terceira.reset();
    EXPECT_EQ(arquivos(), QStringList{"t.txt"});
}

TEST_F(AtomicFileTest, aFileThatCannotBePutBackIsTheGiveUpsFailureAndIsKeptUnderTheNameItSays)
{
    // Each errno is tried in turn against the put-back rename, which must not replace a name.
    for (const int motivo : {EIO, EACCES, ENOSPC, EROFS, EPERM}) {
        escreve(caminho("v.txt"), "de outro mes");
        io::AtomicFile esta(caminho("v.txt"), semReposicao(motivo));
        esta.write("rejeitado");
        {
            io::AtomicFile outra(caminho("v.txt"));
            outra.write("da outra execucao");
            outra.commit();
        }
        try {
            esta.withdraw();
            ADD_FAILURE() << "given up as if put back, errno " << motivo;
        } catch (const io::NotPutBack &erro) {
            // NotPutBack carries the errno, the final path and keptAs, where the other run's file
            // now sits as the only file in the folder.
            EXPECT_EQ(erro.errorNumber(), motivo);
            EXPECT_EQ(erro.path(), caminho("v.txt"));
            EXPECT_EQ(le(erro.keptAs()), "da outra execucao") << "the other run's file is kept";
            EXPECT_EQ(QString::fromUtf8(erro.what()),
                      QStringLiteral(u"Erro de E/S ao repor o arquivo \"%1\", que outra gravação pôs em seu lugar: "
                                     u"ele ficou guardado como \"%2\": %3")
                          .arg(caminho("v.txt"), erro.keptAs(), io::systemReason(motivo)));
            EXPECT_EQ(arquivos(), QStringList{QFileInfo(erro.keptAs()).fileName()});
            // Removing the kept file lets the next round start with only its freshly written
            // v.txt.
            QFile::remove(erro.keptAs());
        }
    }
}

TEST_F(AtomicFileTest, anEarlierNameThatCannotBeRemovedSaysWhyAndStays)
{
    // A folder at the final name cannot be removed as a file, so withdraw throws with "remover"
    // and EISDIR; the folder stays and the partial file is still removed.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("d.txt"));
    io::AtomicFile arquivo(caminho("d.txt"));
    arquivo.write("rejeitado");
    try {
        arquivo.withdraw();
        FAIL() << "removed";
    } catch (const io::IoError &erro) {
        EXPECT_EQ(erro.operation(), QStringLiteral("remover"));
        EXPECT_EQ(erro.errorNumber(), EISDIR);
    }
    EXPECT_TRUE(QFileInfo(caminho("d.txt")).isDir());
    EXPECT_EQ(arquivos(), QStringList()) << "no partial file is left";
}

TEST_F(AtomicFileTest, theFolderIsFlushedAfterTheRenameAndAFailedFolderFlushSaysTheFileIsInPlace)
{
    for (const bool falha : {false, true}) {
        // The flushes seen, in order, and whether the final name held the
        // new file, and no partial file was left, when the folder was flushed.
        std::vector<io::Flush> vistos;
        bool noLugarAoFlushDaPasta = false;
        io::Disk disco;
        // The hook records every flush kind and, at the folder flush, whether the final name
        // already holds the new bytes with no partial file beside it.
        disco.sync = [&](int fd, io::Flush flush) {
            vistos.push_back(flush);
            if (flush == io::Flush::Folder) {
                noLugarAoFlushDaPasta = le(caminho("p.txt")) == "novo" && arquivos() == QStringList{"p.txt"};
                if (falha) {
                    errno = EIO;
                    return -1;
                }
            }
            return ::fsync(fd);
        };
        escreve(caminho("p.txt"), "velho");
        io::AtomicFile arquivo(caminho("p.txt"), disco);
        arquivo.write("novo");
        try {
            arquivo.commit();
            EXPECT_FALSE(falha) << "committed after a failed folder flush";
        } catch (const io::FolderNotFlushed &erro) {
            EXPECT_TRUE(falha) << erro.what();
            // inPlace is true because the file already holds its final name when the folder flush
            // fails.
            EXPECT_TRUE(erro.inPlace());
            EXPECT_EQ(erro.errorNumber(), EIO);
            EXPECT_EQ(QString::fromUtf8(erro.what()),
                      QStringLiteral(u"O arquivo \"%1\" está gravado inteiro com seu nome final, mas a pasta \"%2\" "
                                     u"não pôde ser descarregada no disco: Erro de entrada/saída")
                          .arg(caminho("p.txt"), QFileInfo(caminho("p.txt")).absolutePath()));
        }
        // For this small file there is one File flush and then one Folder flush, none on the way,
        // and the folder is flushed only after the rename.
        EXPECT_EQ(vistos, (std::vector{io::Flush::File, io::Flush::Folder}));
        EXPECT_TRUE(noLugarAoFlushDaPasta) << "the folder is flushed once the new file holds the name";
        EXPECT_FALSE(arquivo.isOpen());
        EXPECT_EQ(le(caminho("p.txt")), "novo");
    }
}

TEST_F(AtomicFileTest, aFileDroppedDuringASlowFlushIsGoneAtOnce)
{
    QElapsedTimer relogio;
    {
        // 33 blocks of 1 MiB are written to reach a flush on the way.
        io::AtomicFile arquivo(caminho("l.txt"), testsupport::DiscoLento::disco());
        const QByteArray bloco(1024 * 1024, 'l');
        for (int i = 0; i < 33; ++i)
            arquivo.write(bloco);
        // Waits up to 5 s, in 10 ms steps, for flushLento to show that the flush has started.
        for (int i = 0; i < 500 && !testsupport::DiscoLento::flushLento; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(testsupport::DiscoLento::flushLento) << "no flush on the way";
        relogio.start();
        // discard must return within a second while that flush is still under way, and leave no
        // file.
        arquivo.discard();
        EXPECT_LT(relogio.elapsed(), 1000) << "the discard waited for the flush";
        EXPECT_EQ(arquivos(), QStringList());
    }
    EXPECT_LT(relogio.elapsed(), 3000);
    // Setting liberaFlush lets the held flush finish.
    testsupport::DiscoLento::liberaFlush = true;
}

TEST_F(AtomicFileTest, aPipeNamedLikeALeftoverNeitherBlocksNorIsTouched)
{
    // A FIFO named like a stale leftover of f.txt; opening a FIFO for reading blocks until a
    // writer opens it, so a cleaning that opened it would hang.
    const QString fila = caminho("f.txt.0123456789abcdef.parcial");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    // Should the cleaning wait in the pipe's open, a writer lets it go.
    std::atomic<bool> pronto{false};
    std::atomic<bool> liberado{false};
    // The watcher waits up to 5 s for the writer's constructor to return. If it has not returned,
    // the watcher opens the write end without blocking, which succeeds only while a reader holds
    // the FIFO open, and records that the cleaning was stuck there.
    std::thread vigia([&] {
        for (int i = 0; i < 500 && !pronto; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (pronto)
            return;
        const int fd = ::open(QFile::encodeName(fila).constData(), O_WRONLY | O_NONBLOCK);
        liberado = fd >= 0;
        ::close(fd);
    });
    {
        io::AtomicFile arquivo(caminho("f.txt"));
        pronto = true;
        arquivo.write("novo");
        arquivo.commit();
    }
    vigia.join();
    EXPECT_FALSE(liberado) << "the cleaning waited in the pipe";
    struct stat fifo {};
    // lstat, which does not follow links, shows the FIFO still there and still a FIFO.
    ASSERT_EQ(::lstat(QFile::encodeName(fila).constData(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
    EXPECT_EQ(le(caminho("f.txt")), "novo");
}

TEST_F(AtomicFileTest, aWriterWhosePartialFileAnotherRemovedFailsLoudlyAndKeepsTheEarlierFile)
{
    // Where the lock does not reach the server (NFS "nolock", SMB "nobrl"),
    // another workstation's cleaning sees no lock and removes the partial file.
    escreve(caminho("n.txt"), "velho");
    io::AtomicFile arquivo(caminho("n.txt"));
    arquivo.write("novo");
    // With the partial file removed behind the writer's back, commit's rename fails with ENOENT
    // under "renomear", and the old file stays.
    ASSERT_TRUE(QFile::remove(arquivo.partialPath()));
    try {
        arquivo.commit();
        FAIL() << "committed a file that was removed";
    } catch (const io::IoError &erro) {
        EXPECT_EQ(erro.operation(), QStringLiteral("renomear"));
        EXPECT_EQ(erro.errorNumber(), ENOENT);
    }
    EXPECT_EQ(arquivos(), QStringList{"n.txt"});
    EXPECT_EQ(le(caminho("n.txt")), "velho");
}

TEST(SystemReason, theCommonReasonsAreInPortugueseAndTheRestKeepTheirNumber)
{
    EXPECT_EQ(io::systemReason(ENOSPC), QStringLiteral(u"Não há espaço disponível no dispositivo"));
    EXPECT_EQ(io::systemReason(EACCES), QStringLiteral(u"Permissão negada"));
    // errno values without a Portuguese text end in "(erro N)" with their number, EXDEV here.
    EXPECT_TRUE(io::systemReason(EXDEV).endsWith(QStringLiteral("(erro %1)").arg(EXDEV)));
}

} // namespace

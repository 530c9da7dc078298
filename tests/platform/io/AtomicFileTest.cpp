// Files written beside their final name and put in place only when whole.
#include "platform/io/AtomicFile.h"
#include "platform/io/IoError.h"
#include "platform/io/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

QByteArray le(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(bytes);
}

ssize_t semEspaco(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

class AtomicFileTest : public testing::Test {
protected:
    void TearDown() override { io::AtomicFile::setWriteFunction(nullptr); }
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
        EXPECT_EQ(le(caminho("a.txt.parcial")), "novo");
        arquivo.commit();
    }
    EXPECT_EQ(le(caminho("a.txt")), "novo");
    EXPECT_EQ(arquivos(), QStringList{"a.txt"});
}

TEST_F(AtomicFileTest, aWriterDestroyedWithoutCommitLeavesNothingBehind)
{
    {
        io::AtomicFile arquivo(caminho("b.txt"));
        arquivo.write("meio arquivo");
    }
    EXPECT_EQ(arquivos(), QStringList());
}

TEST_F(AtomicFileTest, aFullDiskThrowsWithTheSystemsReasonAndKeepsTheOldFile)
{
    escreve(caminho("c.txt"), "velho");
    io::AtomicFile arquivo(caminho("c.txt"));
    io::AtomicFile::setWriteFunction(&semEspaco);
    try {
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
        io::AtomicFile arquivo(caminho("falta/d.txt"));
        FAIL() << "created";
    } catch (const io::IoError &erro) {
        EXPECT_EQ(erro.operation(), QStringLiteral("criar"));
        EXPECT_EQ(erro.reason(), QStringLiteral(u"Arquivo ou diretório inexistente"));
    }
}

TEST_F(AtomicFileTest, leftoversOfUnfinishedWritersAreRemovedAndNothingElse)
{
    escreve(caminho("x.txt.parcial"), "cortado");
    escreve(caminho("x.txt"), "inteiro");
    escreve(caminho("parcial.txt"), "outro");
    EXPECT_EQ(io::AtomicFile::removeLeftovers(pasta.path()), QStringList{"x.txt.parcial"});
    EXPECT_EQ(arquivos(), (QStringList{"parcial.txt", "x.txt"}));
}

TEST(SystemReason, theCommonReasonsAreInPortugueseAndTheRestKeepTheirNumber)
{
    EXPECT_EQ(io::systemReason(ENOSPC), QStringLiteral(u"Não há espaço disponível no dispositivo"));
    EXPECT_EQ(io::systemReason(EACCES), QStringLiteral(u"Permissão negada"));
    EXPECT_TRUE(io::systemReason(EXDEV).endsWith(QStringLiteral("(erro %1)").arg(EXDEV)));
}

} // namespace

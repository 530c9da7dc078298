/*
 * Tests ini::IniFile, which keeps an INI file's lines as read and answers reads by section and key
 * matched regardless of case. It edits or appends single lines and writes the result back with
 * save. Lines that are not written keep their bytes, line ends and order, and text is Windows-1252
 * unless the file starts with a UTF-8 byte order mark. Writes that would break the line structure
 * throw ini::IniError with a Portuguese message naming the file. save goes through an io::Disk
 * whose write and sync calls the tests replace to fake a full disk or a failed folder flush.
 */
#include "platform/ini/IniError.h"
#include "platform/io/Disk.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ini::IniFile;

namespace {

// The product's file as an installation has it: CR LF, backslashes, commas,
// mixed-case keys, Windows-1252 text, a comment, an LF-only line and a last
// line without a line end.
const QByteArray kovaIni =
    "; arquivo de configura\xe7\xe3o\r\n"
    "[KOVA]\r\n"
    "Ano=2019\r\n"
    "caminho_base_dados=C:\\KOVA_8\\DADOS\\\r\n"
    "Diretorio_Servidor = \\\\SRV\\KOVA_8\\Cidades\\X\\   \r\n"
    "Servidor=LOCALHOST/3055\n"
    "Lista=1,2, 3\r\n"
    "Cidade=Concei\xe7\xe3o\r\n"
    "\r\n"
    "[Outros]\r\n"
    "DLL=fbclient.dll";

// Each test gets a fresh temporary folder; write puts raw bytes in it and returns the path, and
// bytesOf reads a file back so saves are compared byte for byte.
class IniFileTest : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        // The QFile closes when the helper returns, so the bytes are on disk before an IniFile
        // opens the path.
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(IniFileTest, unchangedFileSavesBackByteForByte)
{
    const QString path = write("KOVA.INI", kovaIni);
    IniFile file(path);
    // Section and key match regardless of case, and the trailing backslash is part of the value.
    EXPECT_EQ(file.readString("kova", "CAMINHO_BASE_DADOS"), QStringLiteral("C:\\KOVA_8\\DADOS\\"));
    EXPECT_EQ(file.readString("KOVA", "Lista"), QStringLiteral("1,2, 3"));
    EXPECT_FALSE(file.isModified());
    file.save();
    // Reading leaves the file unmodified, so save reproduces even the comment, the LF-only line
    // and the missing last line end.
    EXPECT_EQ(bytesOf(path), kovaIni);
}

TEST_F(IniFileTest, changingOneValueRewritesOnlyItsLine)
{
    const QString path = write("KOVA.INI", kovaIni);
    IniFile file(path);
    file.writeString("kova", "ANO", "2020");
    file.save();
    QByteArray expected = kovaIni;
    // Only the written line changes, and it keeps its CR LF.
    expected.replace("Ano=2019\r\n", "Ano=2020\r\n");
    EXPECT_EQ(bytesOf(path), expected);
}

TEST_F(IniFileTest, readsValuesAsWindowsDoes)
{
    const QByteArray bytes = "[KOVA]\r\n"
                             "Vazio=\r\n"
                             "SemIgual\r\n"
                             "Aspas=\"C:\\A B\\\"\r\n"
                             "Apostrofos='x'\r\n"
                             "Meia=\"x\r\n"
                             "Repetida=primeira\r\n"
                             "Repetida=segunda\r\n"
                             ";Comentario=1\r\n"
                             "  Recuada  =  valor com  espacos  \r\n"
                             "[kova]\r\n"
                             "Segunda=nao lida\r\n"
                             "[ Espacos ]\r\n"
                             "Chave=1\r\n";
    // Each case shows one rule. An empty value reads empty, and a line without '=' reads the
    // default. Matching outer double or single quotes are stripped while an unmatched one is kept.
    // The first of repeated keys wins, comment lines are not keys, and names and values are
    // trimmed while their inner blanks stay.
    const IniFile file(write("a.ini", bytes));
    struct Case { const char *section; const char *key; const char *value; };
    // A later section whose name matches regardless of case is never consulted. The requested
    // names are trimmed, so " kova " and " RECUADA " match, while a bracketed name in the file
    // keeps its blanks.
    const Case cases[] = {
        {"KOVA", "Vazio", ""},
        {"KOVA", "SemIgual", "<default>"},
        {"KOVA", "Aspas", "C:\\A B\\"},
        {"KOVA", "Apostrofos", "x"},
        {"KOVA", "Meia", "\"x"},
        {"KOVA", "Repetida", "primeira"},
        {"KOVA", ";Comentario", "<default>"},
        {" kova ", " RECUADA ", "valor com  espacos"},
        {"KOVA", "Segunda", "<default>"},
        {"Espacos", "Chave", "<default>"}, // the blanks inside the brackets belong to the name
        {"Nenhuma", "Ano", "<default>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(file.readString(c.section, c.key, "<default>"), QString::fromLatin1(c.value))
            << c.section << "/" << c.key;
    // A line without '=' still counts as an existing key, while a key found only in the repeated
    // section does not.
    EXPECT_TRUE(file.valueExists("KOVA", "semigual"));
    EXPECT_FALSE(file.valueExists("KOVA", "Segunda"));
    // sections lists every header as written, repeats included; keys gives the first matching
    // section's keys in file order and case, with repeats kept and the comment line left out.
    EXPECT_EQ(file.sections(), QStringList({"KOVA", "kova", " Espacos "}));
    EXPECT_EQ(file.keys("kova"),
              QStringList({"Vazio", "SemIgual", "Aspas", "Apostrofos", "Meia", "Repetida", "Repetida", "Recuada"}));
}

TEST_F(IniFileTest, decodesWindows1252)
{
    const IniFile file(write("KOVA.INI", kovaIni));
    EXPECT_EQ(file.readString("KOVA", "Cidade"), QString::fromUtf8("Conceição"));
    // Blanks around '=' and after the value are trimmed.
    EXPECT_EQ(file.readString("KOVA", "Diretorio_Servidor"), QStringLiteral("\\\\SRV\\KOVA_8\\Cidades\\X\\"));
    EXPECT_EQ(file.readString("Outros", "DLL"), QStringLiteral("fbclient.dll"));
}

TEST_F(IniFileTest, readsIntegersAndFlagsAsTheProductsReader)
{
    // readInteger accepts decimal, negative and 0x hexadecimal numbers with blanks around them;
    // non-numbers, empty values, "True" and missing keys give the default 99.
    const IniFile file(write("p.ini", "[P]\r\nA=70\r\nB=-3\r\nC=0x10\r\nD=abc\r\nE=\r\nF=0\r\nG=True\r\nH= 12 \r\n"));
    struct Case { const char *key; int value; bool flag; };
    const Case cases[] = {
        {"A", 70, true}, {"B", -3, true}, {"C", 16, true}, {"D", 99, true},
        {"E", 99, true}, {"F", 0, false}, {"G", 99, true}, {"H", 12, true}, {"Z", 99, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(file.readInteger("P", c.key, 99), c.value) << c.key;
        // readBool is false only for a value reading as the integer 0, and 70 or 12 give true. An
        // unreadable value gives the default, so G reads false when the default is false.
        EXPECT_EQ(file.readBool("P", c.key, true), c.flag) << c.key;
    }
    EXPECT_FALSE(file.readBool("P", "G", false));
}

TEST_F(IniFileTest, newKeysGoAfterTheSectionsLastEntry)
{
    const QString path = write("t.ini", "[A]\nX=1\n\n[B]\nY=2");
    IniFile file(path);
    // "a" writes into [A]. New keys go after the last entry of their section and before the blank
    // line, a missing section is appended at the end, and in this LF file the added lines end in
    // LF too.
    file.writeString("a", "Novo", "C:\\Pasta\\");
    file.writeString("B", "Z", "3");
    file.writeString("C", "W", "4");
    file.writeInteger("A", "N", 42);
    // writeBool writes false as 0, replacing X's value in its own line.
    file.writeBool("A", "X", false);
    file.save();
    // The last line, Y=2, gains a line end once Z follows it.
    EXPECT_EQ(bytesOf(path), QByteArray("[A]\nX=0\nNovo=C:\\Pasta\\\nN=42\n\n[B]\nY=2\nZ=3\n[C]\nW=4\n"));
    // A fresh IniFile reads the backslashes back unchanged, so values are written without
    // escaping.
    EXPECT_EQ(IniFile(path).readString("A", "novo"), QStringLiteral("C:\\Pasta\\"));
}

TEST_F(IniFileTest, aNewFileIsWrittenWithCrLf)
{
    const QString path = dir.filePath("TCEPBPARAM.INI");
    IniFile file(path);
    EXPECT_FALSE(file.exists());
    // An absent file counts as readable and reads as empty; its first save creates it with CR LF
    // line ends and Windows-1252 text.
    EXPECT_TRUE(file.isReadable());
    EXPECT_EQ(file.readString("PCEPB", "CAMINHO", "x"), QStringLiteral("x"));
    file.writeString("PCEPB", "CAMINHO", QString::fromUtf8("/home/contábil/saída"));
    file.writeString("PCEPB", "UNIDADE", "201001");
    file.save();
    EXPECT_EQ(bytesOf(path), QByteArray("[PCEPB]\r\nCAMINHO=/home/cont\xe1" "bil/sa\xed" "da\r\nUNIDADE=201001\r\n"));
}

TEST_F(IniFileTest, erasesKeysAndEverySectionOfAName)
{
    const QString path = write("e.ini", "[A]\r\nX=1\r\nY=2\r\n[B]\r\nZ=3\r\n[a]\r\nW=4\r\n");
    IniFile file(path);
    // Erasing a missing key, or a key of a missing section, changes nothing.
    file.eraseKey("A", "x");
    file.eraseKey("A", "absent");
    file.eraseKey("absent", "x");
    EXPECT_EQ(file.toBytes(), QByteArray("[A]\r\nY=2\r\n[B]\r\nZ=3\r\n[a]\r\nW=4\r\n"));
    // eraseSection removes every section whose name matches regardless of case, [A] and [a] here,
    // together with their lines.
    file.eraseSection("A");
    EXPECT_EQ(file.toBytes(), QByteArray("[B]\r\nZ=3\r\n"));
    EXPECT_FALSE(file.sectionExists("a"));
    EXPECT_TRUE(file.sectionExists("b"));
}

TEST_F(IniFileTest, refusesNamesAndValuesThatWouldForgeOtherLines)
{
    IniFile file(dir.filePath("x.ini"));
    // Written as is, this value would add a section header and a key of another section to the
    // file.
    EXPECT_THROW(file.writeString("PCEPB", "CAMINHO", "a\r\n[KOVA]\r\nAno=1"), ini::IniError);
    EXPECT_THROW(file.writeString("P]", "K", "v"), ini::IniError);
    EXPECT_THROW(file.writeString("P", "K=1", "v"), ini::IniError);
    EXPECT_THROW(file.writeString(" ", "K", "v"), ini::IniError);
    EXPECT_THROW(file.writeString("P", ";K", "v"), ini::IniError);
    // Every refusal comes before any change, so the file is still unmodified.
    EXPECT_FALSE(file.isModified());
}

// The refusals reach the user (a folder typed with a line break): they say in
// Portuguese which key of which file could not be written, and why.
TEST_F(IniFileTest, refusalsSayWhichKeyOfWhichFileAndWhyInPortuguese)
{
    IniFile file(dir.filePath("TCEPBPARAM.INI"));
    struct Caso {
        const char *secao;
        const char *chave;
        const char *valor;
        QString mensagem;
    };
    const Caso casos[] = {
        {"PCEPB", "CAMINHO", "/saida\n/outra",
         QStringLiteral(u"Não foi possível gravar a chave \"CAMINHO\" no arquivo \"%1\": o valor contém uma quebra "
                        u"de linha.")},
        {"P]", "K", "v",
         QStringLiteral(u"Não foi possível gravar a seção \"P]\" no arquivo \"%1\": o nome da seção está vazio ou "
                        u"contém uma quebra de linha ou \"]\".")},
        {"P", "K=1", "v",
         QStringLiteral(u"Não foi possível gravar a chave \"K=1\" no arquivo \"%1\": o nome da chave está vazio, "
                        u"contém uma quebra de linha ou \"=\", ou começa com \";\" ou \"[\".")},
    };
    for (const Caso &caso : casos) {
        try {
            file.writeString(caso.secao, caso.chave, caso.valor);
            ADD_FAILURE() << "written: " << caso.chave;
        } catch (const ini::IniError &erro) {
            // The expected text gets the file's name through arg as its %1.
            EXPECT_EQ(erro.message(), caso.mensagem.arg(file.fileName()));
        }
    }
}

TEST_F(IniFileTest, anUnreadableFileReadsEmptyAndIsNeverOverwritten)
{
    const QString path = dir.filePath("KOVA.INI");
    ASSERT_TRUE(QDir().mkdir(path)); // a folder where the file should be: no permission stops root
    IniFile file(path);
    // A folder at the file's path exists but cannot be read. errorString carries the system's
    // reason, reads return empty, and save throws rather than replace the folder.
    EXPECT_TRUE(file.exists());
    EXPECT_FALSE(file.isReadable());
    EXPECT_EQ(file.errorString(), QStringLiteral(u"É um diretório"));
    EXPECT_EQ(file.readString("KOVA", "Ano"), QString());
    file.writeString("KOVA", "Ano", "2019");
    EXPECT_THROW(file.save(), ini::IniError);
}

TEST_F(IniFileTest, aFileThatCannotBeWrittenSaysSo)
{
    // With the folder missing, save throws with the system's reason for the failed write.
    IniFile file(dir.filePath("sem_pasta/KOVA.INI"));
    file.writeString("KOVA", "Ano", "2019");
    try {
        file.save();
        FAIL() << "saved";
    } catch (const ini::IniError &error) {
        EXPECT_EQ(error.message(), QStringLiteral(u"Não foi possível gravar o arquivo \"%1\": Arquivo ou diretório "
                                                  u"inexistente")
                                       .arg(file.fileName()));
    }
}

namespace {

// A disk that is full from the first byte.
io::Disk discoCheio()
{
    io::Disk disco;
    // Every write call fails with ENOSPC, as a disk with no room would.
    disco.write = [](int, const void *, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    return disco;
}

} // namespace

TEST_F(IniFileTest, aSaveOnAFullDiskKeepsTheOldFileAndGivesTheSystemsReason)
{
    const QByteArray antes = "[PCEPB]\r\nCAMINHO=/saida/\r\nBLOCO_NOTAS=/usr/bin/gedit\r\n";
    const QString path = write("TCEPBPARAM.INI", antes);
    IniFile file(path);
    file.writeString("PCEPB", "UNIDADE", "201045");
    try {
        file.save(discoCheio());
        ADD_FAILURE() << "saved on a full disk";
    } catch (const ini::IniError &error) {
        EXPECT_TRUE(error.message().endsWith(QStringLiteral(u"Não há espaço disponível no dispositivo"))) << error.what();
    }
    // The failed save leaves the old bytes under the name and no partial file beside it.
    EXPECT_EQ(bytesOf(path), antes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"TCEPBPARAM.INI"}) << "no partial file is left";
}

TEST_F(IniFileTest, aSaveWhoseFolderCannotBeFlushedSaysTheFileIsSavedAndWhy)
{
    const QString path = write("TCEPBPARAM.INI", "[PCEPB]\r\nCAMINHO=/saida/\r\n");
    IniFile file(path);
    file.writeString("PCEPB", "UNIDADE", "201045");
    io::Disk disco;
    // Only the folder flush fails; the file's own flushes reach fsync, so the file is already in
    // place when the error comes.
    disco.sync = [](int fd, io::Flush flush) {
        if (flush == io::Flush::Folder) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    try {
        file.save(disco);
        ADD_FAILURE() << "a folder that was not flushed went unsaid";
    } catch (const ini::IniError &error) {
        EXPECT_EQ(error.message(), QStringLiteral(u"O arquivo \"%1\" está gravado inteiro com seu nome final, mas a "
                                                  u"pasta \"%2\" não pôde ser descarregada no disco: Erro de "
                                                  u"entrada/saída")
                                       .arg(path, QFileInfo(path).absolutePath()));
    }
    EXPECT_EQ(bytesOf(path), QByteArray("[PCEPB]\r\nCAMINHO=/saida/\r\nUNIDADE=201045\r\n"));
    // The file holds the new bytes and isModified is false, yet save still throws to report the
    // unflushed folder.
    EXPECT_FALSE(file.isModified());
}

TEST_F(IniFileTest, aUtf8ByteOrderMarkIsSkippedOnReadingAndKeptOnSaving)
{
    const QByteArray bytes = "\xEF\xBB\xBF[KOVA]\r\nAno=2019\r\n";
    IniFile ini(write("KOVA.INI", bytes));
    EXPECT_TRUE(ini.sectionExists("KOVA"));
    EXPECT_EQ(ini.readString("KOVA", "Ano"), "2019");
    // The mark is skipped when parsing, so the first header is found, and toBytes writes the mark
    // back.
    EXPECT_EQ(ini.toBytes(), bytes);
}

// An editor that saves UTF-8 marks the file: its accented text (an
// installation under "Paraíba") reads as written, and what is written in it
// stays UTF-8. Without the mark the product's Windows-1252 holds.
TEST_F(IniFileTest, aFileWithAUtf8ByteOrderMarkIsUtf8Throughout)
{
    const QString pasta = QStringLiteral(u"/dados/Paraíba/São João/");
    struct Caso {
        QByteArray marca;
        QByteArray texto;
    };
    const Caso casos[] = {
        {"\xEF\xBB\xBF", pasta.toUtf8()},
        {"", "/dados/Para\xED" "ba/S\xE3o Jo\xE3o/"},
    };
    // With the mark the text is UTF-8, without it Windows-1252. Both files read as the same path,
    // and the written value is encoded like the file's existing text.
    for (const Caso &caso : casos) {
        const QByteArray bytes = caso.marca + "[KOVA]\r\nCaminho_Base_Dados=" + caso.texto + "\r\n";
        IniFile ini(write("KOVA.INI", bytes));
        EXPECT_EQ(ini.readString("KOVA", "Caminho_Base_Dados"), pasta) << caso.marca.size();
        ini.writeString("KOVA", "Diretorio_Servidor", pasta);
        EXPECT_EQ(ini.toBytes(), bytes + "Diretorio_Servidor=" + caso.texto + "\r\n");
    }
}

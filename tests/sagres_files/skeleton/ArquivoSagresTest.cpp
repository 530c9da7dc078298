// A field's bytes: cleaned, encoded as Windows-1252 and cut or padded to its
// width in one pass, as the cleaning, the padding and the platform's encoder
// give them one after the other.
#include "core/helpers/Formatadores.h"
#include "platform/text/Win1252.h"
#include "sagres_files/skeleton/ArquivoSagres.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// One call to the writer's campo: the text as given and the width it is cut or padded to.
struct Campo {
    QString texto;
    int largura;
};

/// The file's bytes for one line of `campos`.
QByteArray escreve(const std::vector<Campo> &campos)
{
    // The folder and the file in it go away when pasta leaves scope at the return, which is after
    // readAll has already taken the bytes.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"x.txt"_s);
    {
        // The inner scope ends the writer's life before the file is read back, so the bytes
        // compared are those left once it is gone.
        ArquivoSagres arquivo(caminho);
        for (const Campo &campo : campos)
            arquivo.campo(campo.texto, campo.largura);
        arquivo.fimLinha();
        arquivo.fecha();
    }
    QFile lido(caminho);
    // The fallback marker can never equal an expected value, because every expected value ends in
    // "\r\n".
    return lido.open(QIODevice::ReadOnly) ? lido.readAll() : QByteArray("(sem arquivo)");
}

/// The same field taken step by step.
QByteArray esperado(const Campo &campo)
{
    // The width is applied to the cleaned QString before encoding, so it counts UTF-16 units. For
    // "a😀b" at width 2, "a" and the emoji's first surrogate are kept, and they encode as "a?".
    return text::encodeWin1252(EspacosDireita(campo.largura, ArquivoSagres::LimpaCampo(campo.texto)));
}

} // namespace

TEST(CampoArquivo, writesEachFieldCleanedEncodedAndCutOrPaddedToItsWidth)
{
    struct Caso {
        Campo campo;
        QByteArray bytes;
    };
    // Control characters, including CR, LF, tab, DEL and C1 codes, come out as blanks. Characters
    // with no Windows-1252 byte and lone surrogates come out as "?". An empty text is all blanks,
    // and a width of zero or below writes no bytes.
    const Caso casos[] = {
        {{u"AÇÃO"_s, 6}, "A\xc7\xc3O  "},
        {{u"CONCEIÇÃO DE TAL"_s, 8}, "CONCEI\xc7\xc3"},
        {{u"€ – “x” ™ Œ"_s, 12}, "\x80 \x96 \x93x\x94 \x99 \x8c "},
        {{u"a\r\nb\tc\u007f"_s, 8}, "a  b c  "},
        {{QString(u"\u0085\u009dz"_s), 3}, "  z"},
        {{u"汉字 ok"_s, 7}, "?? ok  "},
        {{u"a😀b"_s, 2}, "a?"},
        {{u"a😀b"_s, 4}, "a?b "},
        {{QString(1, QChar(0xD800)) + u"x"_s, 3}, "?x "},
        {{u"x"_s + QChar(0xDC00), 2}, "x?"},
        {{QString(), 3}, "   "},
        {{u"ABC"_s, 0}, ""},
        {{u"ABC"_s, -1}, ""},
    };
    for (const Caso &caso : casos) {
        // The first check compares the writer's file with the expected bytes, and the second
        // compares the step-by-step chain with them, so both agree on each case.
        EXPECT_EQ(escreve({caso.campo}), caso.bytes + "\r\n") << caso.campo.texto.toStdString();
        EXPECT_EQ(esperado(caso.campo), caso.bytes) << caso.campo.texto.toStdString();
    }
}

TEST(CampoArquivo, everyCharacterIsWrittenAsTheEncoderWritesItsCleanedForm)
{
    std::vector<Campo> campos;
    QByteArray bytes;
    // Every code point below 0x3000 is covered, then every 97th up to 0x10FFFF. All of them go
    // into one line, each as a field of width 1.
    for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x3000 ? 1 : 97) {
        const Campo campo{QString::fromUcs4(&c, 1), 1};
        campos.push_back(campo);
        bytes += esperado(campo);
    }
    EXPECT_EQ(escreve(campos), bytes + "\r\n");
}

TEST(RegistroEntregue, eachRecordIsToldAsItsLineEndsAndAFileGivenUpWritesNothingMore)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"x.txt"_s);
    QByteArray entregues;
    qsizetype gravados = 0;
    DestinoArquivos destino;
    destino.registroEntregue = [&](const QString &arquivo, QByteArrayView registro) {
        EXPECT_EQ(arquivo, caminho);
        EXPECT_TRUE(registro.endsWith("\r\n"));
        entregues += registro.toByteArray();
    };
    // Counts the bytes handed to the system write while still writing them, so the second part can
    // show that nothing reached the disk.
    destino.disco.write = [&](int fd, const void *dados, size_t tamanho) {
        gravados += qsizetype(tamanho);
        return ::write(fd, dados, tamanho);
    };
    // Past a block of the buffer, so records are told on both sides of a write.
    constexpr int linhas = 12000;
    {
        ArquivoSagres arquivo(caminho, destino);
        for (int i = 0; i < linhas; ++i) {
            // Each line is a 100-wide field plus CRLF, which is 102 bytes. So 12000 lines give
            // 1,224,000 bytes.
            arquivo.campo(u"LINHA %1 AÇÃO"_s.arg(i), 100);
            arquivo.fimLinha();
        }
        arquivo.fecha();
    }
    QFile lido(caminho);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(entregues, lido.readAll());
    EXPECT_EQ(entregues.size(), linhas * 102);

    entregues.clear();
    gravados = 0;
    {
        ArquivoSagres arquivo(caminho, destino);
        arquivo.campo(u"REJEITADA"_s, 10);
        arquivo.fimLinha();
        // The line ended before descarta is still reported ("REJEITADA " is 10 bytes plus CRLF, so
        // 12) and still counted. Nothing is written, though, and the file from the first part is
        // removed.
        arquivo.descarta();
        EXPECT_EQ(arquivo.linhas(), 1);
        EXPECT_EQ(arquivo.tamanho(), 12);
    }
    EXPECT_EQ(entregues, QByteArray("REJEITADA \r\n"));
    EXPECT_EQ(gravados, 0) << "a file given up is not written to its end";
    EXPECT_FALSE(QFileInfo::exists(caminho)) << "the earlier file went with it";
}

/*
 * Tests helpers for text, dates, a document-number check, LIKE filters and the program version.
 * DataVazia recognises blank and zero-date spellings, and ValidaCPF lets ConversionError escape on
 * a non-digit. MontaFiltroLike joins semicolon-separated terms into an AND of Upper(field) like
 * clauses, checked both as text and by running the filter on a temporary database. The remaining
 * tests pin small padding, trimming and digit helpers, including how NumeroComZeros relates to
 * NumeroComZerosSemCorte.
 */
#include "core/helpers/Utilitarios.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/text/Conversion.h"
#include "tests/support/TempDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

TEST(Utilitarios, DataVaziaKnowsEveryEmptySpelling)
{
    // Blank date masks count as empty, as does 30/12/1899 in day-first or month-first order with
    // dots, slashes or no separator, with or without surrounding whitespace.
    for (const char *vazia : {"/  /", "30.12.1899", "12.30.1899", "30/12/1899", "12/30/1899", "30121899", "12301899",
                              "00/00/0000", "00.00.0000", "00000000", "//", "", "  /  /    ", "\t//\n"})
        EXPECT_TRUE(DataVazia(QString::fromLatin1(vazia))) << vazia;
    // A hyphenated spelling of that date is not empty, and neither are blanks in the wrong layout
    // or a lone zero.
    for (const char *data : {"01/01/2019", "30-12-1899", " / / ", "0"})
        EXPECT_FALSE(DataVazia(QString::fromLatin1(data))) << data;
}

TEST(Utilitarios, TextoEmBrancoAcceptsOnlyBlanks)
{
    EXPECT_TRUE(TextoEmBranco(""));
    EXPECT_TRUE(TextoEmBranco("   "));
    // A long run of blanks followed by a letter is not blank, and a tab does not count as a blank.
    EXPECT_FALSE(TextoEmBranco(QString(300, QLatin1Char(' ')) + "a"));
    EXPECT_FALSE(TextoEmBranco("\t"));
}

TEST(Utilitarios, ValidaCPFChecksBothDigits)
{
    // Eleven equal digits pass, since only the two check digits are computed.
    EXPECT_TRUE(ValidaCPF("11111111111"));
    EXPECT_TRUE(ValidaCPF("12345678909"));
    EXPECT_TRUE(ValidaCPF("52998224725"));
    EXPECT_FALSE(ValidaCPF("52998224724"));
    EXPECT_FALSE(ValidaCPF("1234567890A")); // only the first nine are converted
}

TEST(Utilitarios, ValidaCPFRaisesTheConversionErrorOnANonDigit)
{
    struct Caso { const char *cpf; const char *mensagem; };
    // The message quotes the first character that fails to convert among the first nine; if the
    // input ends before nine digits, the quotes are empty.
    const Caso casos[] = {
        {"123.456.789-09", "'.' não é um valor inteiro válido"},
        {"abc45678909", "'a' não é um valor inteiro válido"},
        {"123", "'' não é um valor inteiro válido"},
    };
    for (const auto &c : casos) {
        try {
            ValidaCPF(c.cpf);
            ADD_FAILURE() << c.cpf;
        } catch (const text::ConversionError &erro) {
            EXPECT_EQ(erro.message(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(Utilitarios, MontaFiltroLikeBuildsStartsWithThenContains)
{
    struct Caso { const char *texto; const char *filtro; };
    // The first term is trimmed and matched at the start, while later terms keep their blanks and
    // match anywhere. Apostrophes are doubled, and empty text gives a bare '%'.
    const Caso casos[] = {
        {"jo;silva", " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '%SILVA%')"},
        {"", " (Upper(NOME) like '%')"},
        {" jo ; silva ", " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '% SILVA %')"},
        {"d'avila", " (Upper(NOME) like 'D''AVILA%')"},
        {"x') or (1=1", " (Upper(NOME) like 'X'') OR (1=1%')"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MontaFiltroLike("NOME", c.texto), QString::fromLatin1(c.filtro)) << c.texto;
}

TEST(Utilitarios, MontaFiltroLikeWithAnApostropheStillMeansContains)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    fb::Statement::executeOnce(conexao, nullptr, "CREATE TABLE PESSOA (NOME VARCHAR(40))");
    for (const char *nome : {"D'AVILA SOUZA", "DAVILA", "MARIA D'AVILA"})
        fb::Statement::executeOnce(conexao, nullptr, "INSERT INTO PESSOA VALUES (?)", {fb::Value(nome)});
    // conta runs the filter inside a COUNT on PESSOA, so the test checks what the database really
    // matches, not just the text.
    const auto conta = [&conexao](const QString &texto) {
        return fb::Statement::queryScalar(conexao, nullptr,
                                          "SELECT COUNT(*) FROM PESSOA WHERE" + MontaFiltroLike("NOME", texto))
            ->toInt64();
    };
    // As a first term, d'avila is a starts-with match, so only D'AVILA SOUZA counts, not MARIA
    // D'AVILA or DAVILA.
    EXPECT_EQ(conta("d'avila"), 1);
    // Both terms must hold: the name starts with MARIA and contains D'AVILA.
    EXPECT_EQ(conta("maria;d'avila"), 1);
    EXPECT_EQ(conta("x') or (1=1"), 0); // typed text never becomes SQL
}

TEST(Utilitarios, textHelpers)
{
    // Unlike TiraAcentos, RemoveAcentos keeps case and leaves ª, º, ° and ´ as they are.
    EXPECT_EQ(RemoveAcentos(u8("Conceição ÁGUA ñ ÿ ªº°´")), u8("Conceicao AGUA n y ªº°´"));
    EXPECT_EQ(SoNumeros("a1b2.3"), "123");
    EXPECT_EQ(TiraPontos("1.234.567,89"), "1234567,89");
    // Maiusculas uppercases only unaccented letters, so ç and ã stay lowercase; long input is
    // handled in full.
    EXPECT_EQ(Maiusculas(u8("ação z")), u8("AçãO Z"));
    EXPECT_EQ(Maiusculas(QString(300, QLatin1Char('a'))), QString(300, QLatin1Char('A')));
    // Padding never cuts, Direita returns the whole text when it is shorter than asked, and a
    // negative count in RepeteCaractere gives empty text.
    EXPECT_EQ(CompletaEspacosEsquerda("ab", 5), "   ab");
    EXPECT_EQ(CompletaEspacosEsquerda("abcdef", 3), "abcdef");
    EXPECT_EQ(Direita("abcdef", 2), "ef");
    EXPECT_EQ(Direita("ab", 5), "ab");
    EXPECT_EQ(Direita("ab", 0), "");
    EXPECT_EQ(RepeteCaractere(3, QLatin1Char('*')), "***");
    EXPECT_EQ(RepeteCaractere(0, QLatin1Char('*')), "");
    EXPECT_EQ(RepeteCaractere(-2, QLatin1Char('*')), "");
    // Non-digits are dropped, then the rightmost digits are kept or zeros are added: "12a34" at
    // width 3 becomes 1234 and then 234.
    EXPECT_EQ(NumeroComZeros("12a34", 3), "234");
    EXPECT_EQ(NumeroComZeros("7", 4), "0007");
    EXPECT_EQ(NumeroComZeros("", 2), "00");
}

TEST(Utilitarios, NumeroComZerosSemCorteKeepsTheDigitsTheCutWouldLose)
{
    // Zeros beyond the width are padding and go; any other digit stays, so
    // the result is longer than the width exactly when the cut loses one.
    EXPECT_EQ(NumeroComZerosSemCorte("12a34", 3), "1234");
    EXPECT_EQ(NumeroComZerosSemCorte("1234567890", 9), "1234567890");
    EXPECT_EQ(NumeroComZerosSemCorte("0012345", 5), "12345");
    EXPECT_EQ(NumeroComZerosSemCorte("0010010", 4), "10010");
    EXPECT_EQ(NumeroComZerosSemCorte("7", 4), "0007");
    EXPECT_EQ(NumeroComZerosSemCorte("0000", 2), "00");
    EXPECT_EQ(NumeroComZerosSemCorte("", 2), "00");
    // Cutting NumeroComZerosSemCorte to its rightmost width characters must give NumeroComZeros
    // for every text and width listed.
    for (const char *texto : {"12a34", "1234567890", "0012345", "7", "0000", "", "1.2.3"})
        for (int largura : {1, 3, 5, 9})
            EXPECT_EQ(NumeroComZeros(texto, largura), NumeroComZerosSemCorte(texto, largura).right(largura))
                << texto << " " << largura;
}

TEST(Utilitarios, EhNumeroLooksInsideTheDigits)
{
    for (const char *sim : {"5", "0", "345", "0123456789"})
        EXPECT_TRUE(EhNumero(sim)) << sim;
    // The cases fit a check that the text is a non-empty run inside 0123456789: 345 is such a run,
    // 35 is not.
    for (const char *nao : {"", "a", "35", "-1", " 5"})
        EXPECT_FALSE(EhNumero(nao)) << nao;
}

TEST(Utilitarios, VersaoExeHasTheFourPartsOfAFileVersion)
{
    // The version must be four dot-separated numbers, and the actual text is printed on failure.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(VersaoExe()).hasMatch()) << VersaoExe().toStdString();
}

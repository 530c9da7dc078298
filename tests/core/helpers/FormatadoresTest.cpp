/*
 * Tests the field formatters behind fixed-width text records. These cover text cleaning with
 * LimpaTexto and TiraAcentos, padding and cutting helpers, numeric fields with and without a sign,
 * decimal rounding and comma formatting, day-month-year dates and folder checks. Most tables run
 * twice through a parameterised fixture whose LocaleScope switches the process locale, so any
 * locale-dependent output would differ between the runs. dec parses exact test amounts through
 * Decimal and dereferences the result, so it expects valid input.
 */
#include "core/helpers/Formatadores.h"

#include "platform/text/BrazilianFormat.h"
#include "platform/text/Conversion.h"
#include "tests/support/LocaleScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::LocaleScope;
using text::Decimal;

namespace {
Decimal dec(const char *s) { return *Decimal::parse(QString::fromLatin1(s)); }
QString u8(const char *s) { return QString::fromUtf8(s); }
} // namespace

// The field formatters must write the same bytes whatever the machine's
// locale: every table runs under the C locale and under a month-first one.
class FormatadoresSobLocale : public ::testing::TestWithParam<LocaleScope::Kind> {
protected:
    // Held for the whole test, so the chosen locale covers every assertion in it.
    LocaleScope locale{GetParam()};
};

TEST_P(FormatadoresSobLocale, LimpaTextoCleansFreeText)
{
    struct Caso { const char *entrada; const char *saida; };
    // The cases share one set of rules. Accents are removed and text is uppercased. Outer blanks
    // are trimmed, but inner blanks are not collapsed. Apostrophes, slashes, backslashes, quotes,
    // hyphens and line breaks become blanks, control characters vanish, and ß is kept.
    const Caso casos[] = {
        {"  Conceição d'Água  ", "CONCEICAO D AGUA"},
        {"Rua 10/12", "RUA 10 12"},
        {"50% - ok", "50 PORCENTO   OK"}, // "-" goes, "%" becomes " PORCENTO ": three blanks remain
        {"área 10m²", "AREA 10M QUADRADO"},
        {"Straße", "STRAßE"},
        {"linha\r\noutra", "LINHA  OUTRA"},
        {"C:\\pasta\"x\"", "C: PASTA X"},
        {"\t\x01 meio \x1f", "MEIO"},
        {"1ª série, nº 2°", "1  SERIE, N  2"},
        {"´acento", "ACENTO"},
        {"ñandú ÿ Ý", "NANDU Y Y"},
        {"", ""},
    };
    // The input is echoed on failure, so a broken row can be found in the table.
    for (const auto &c : casos)
        EXPECT_EQ(LimpaTexto(u8(c.entrada)), u8(c.saida)) << c.entrada;
}

TEST_P(FormatadoresSobLocale, TiraAcentosAppliesTheWholeTable)
{
    // Each accented letter maps to its base letter in the same case, ç and ñ included.
    EXPECT_EQ(TiraAcentos(u8("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝªº°´")),
              u8("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY   "));
    EXPECT_EQ(TiraAcentos(u8("ßæøÐ¹²")), u8("ßæøÐ¹²")) << "characters of no row stay";
    // TiraQuebras deletes CR and LF outright rather than turning them into blanks; ApenasDigitos
    // keeps only 0 to 9, so superscript digits go.
    EXPECT_EQ(TiraQuebras(u8("a\r\nb\nc\rd")), u8("abcd"));
    EXPECT_EQ(ApenasDigitos(u8("R$ 1.234,5-6 ¹²")), u8("123456"));
}

TEST_P(FormatadoresSobLocale, fieldWidthsCutAndPad)
{
    // Both space padders cut over-long text down to its first characters, padding on the side
    // their name gives; width 0 yields empty text.
    EXPECT_EQ(EspacosDireita(5, "ABCDEFG"), "ABCDE");
    EXPECT_EQ(EspacosDireita(5, "AB"), "AB   ");
    EXPECT_EQ(EspacosDireita(5, ""), "     ");
    EXPECT_EQ(EspacosDireita(0, "AB"), "");
    EXPECT_EQ(EspacosEsquerda(5, "ABCDEFG"), "ABCDE");
    EXPECT_EQ(EspacosEsquerda(5, "AB"), "   AB");
    // ZerosEsquerdaCorta also keeps the leading digits when it cuts, while ZerosEsquerda only pads
    // and never shortens.
    EXPECT_EQ(ZerosEsquerdaCorta(3, "12345"), "123");
    EXPECT_EQ(ZerosEsquerdaCorta(5, "12"), "00012");
    EXPECT_EQ(ZerosEsquerda("12345", 3), "12345");
    EXPECT_EQ(ZerosEsquerda("7", 3), "007");
}

TEST_P(FormatadoresSobLocale, numericFieldsDropPunctuationAndKeepTheSignFirst)
{
    struct Caso { const char *entrada; int tamanho; const char *semSinal; const char *comSinal; };
    // Punctuation other than the decimal comma is dropped and zeros fill to the width. The signed
    // form puts the minus first and counts it in the width: "-1.234" at 8 gives "-0001234". A
    // trailing minus, as in "5-", still makes the value negative.
    const Caso casos[] = {
        {"-1.234", 8, "00001234", "-0001234"},
        {"-12.5", 6, "000125", "-00125"},
        {"1234,56", 10, "0001234,56", "0001234,56"}, // the decimal comma stays
        {"-1234,56", 16, "0000000001234,56", "-000000001234,56"},
        {"12 34", 6, "001234", "001234"},
        {"123456789", 4, "123456789", "123456789"}, // never cut
        {"5-", 4, "0005", "-005"},
        {"", 3, "000", "000"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(NumeroTamanhoFixo(c.entrada, c.tamanho), c.semSinal) << c.entrada;
        EXPECT_EQ(NumeroSinalTamanhoFixo(c.entrada, c.tamanho), c.comSinal) << c.entrada;
    }
}

TEST_P(FormatadoresSobLocale, FormataDecimalRoundsTiesAwayFromZero)
{
    struct Caso { const char *valor; int casas; const char *texto; };
    // Ties round away from zero, so 0.125 gives 0,13 and -0.125 gives -0,13. A result that rounds
    // to zero, such as -0.001, prints without a minus, and 99999999999999.995 carries into a new
    // leading digit.
    const Caso casos[] = {
        {"1234.5", 2, "1234,50"},   {"0.125", 2, "0,13"},  {"-0.125", 2, "-0,13"}, {"2.675", 2, "2,68"},
        {"-1234567.891", 2, "-1234567,89"}, {"0.5", 0, "1"}, {"-0.5", 0, "-1"},   {"2.5", 0, "3"},
        {"-0.001", 2, "0,00"},      {"12", 4, "12,0000"},  {"99999999999999.995", 2, "100000000000000,00"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormataDecimal(dec(c.valor), c.casas), QString::fromLatin1(c.texto)) << c.valor;
        // Rounding is formatting and reading the text back.
        EXPECT_EQ(Arredonda(dec(c.valor), c.casas),
                  *text::BrazilianFormat::parseDecimal(FormataDecimal(dec(c.valor), c.casas)))
            << c.valor;
    }
    EXPECT_EQ(FormataDecimal(1234.5, 2), "1234,50");
    // The double overload formats the decimal amount rather than the binary sum, so 0.1 + 0.2
    // prints 0,30.
    EXPECT_EQ(FormataDecimal(0.1 + 0.2, 2), "0,30");
    EXPECT_EQ(FormataDecimal(2.675, 2), "2,68"); // the amount as written, not its binary neighbour
    EXPECT_DOUBLE_EQ(Arredonda(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(Arredonda(-0.125, 2), -0.13);
    // An amount field as the writers build it.
    EXPECT_EQ(NumeroSinalTamanhoFixo(FormataDecimal(dec("-1234.5"), 2), 16), "-000000001234,50");
}

TEST_P(FormatadoresSobLocale, datesAreDayMonthYear)
{
    // Dates are written DDMMYYYY with no separators. A null QDate writes 30121899; DataValida
    // rejects both that date and a null date, and accepts the day after.
    EXPECT_EQ(DataDDMMAAAA(QDate(2019, 3, 5)), "05032019");
    EXPECT_EQ(DataDDMMAAAA(QDate(2019, 12, 31)), "31122019");
    EXPECT_EQ(DataDDMMAAAA(QDate()), "30121899");
    EXPECT_FALSE(DataValida(QDate()));
    EXPECT_FALSE(DataValida(QDate(1899, 12, 30)));
    EXPECT_TRUE(DataValida(QDate(1899, 12, 31)));
    EXPECT_TRUE(DataValida(QDate(2020, 2, 29)));
}

// The name generator gives each locale kind a readable suffix in the test names.
INSTANTIATE_TEST_SUITE_P(Locales, FormatadoresSobLocale,
                         ::testing::Values(LocaleScope::Kind::C, LocaleScope::Kind::MonthFirst),
                         [](const auto &info) { return std::string(LocaleScope::name(info.param)); });

TEST(Formatadores, UltimoDiaMesKnowsLeapYears)
{
    struct Caso { int mes; int ano; int dia; };
    // 1900 is not a leap year while 2000 is, covering both century rules.
    const Caso casos[] = {{2, 2020, 29}, {12, 2019, 31}, {2, 2019, 28}, {4, 2019, 30}, {2, 1900, 28}, {2, 2000, 29}};
    for (const auto &c : casos)
        EXPECT_EQ(UltimoDiaMes(c.mes, c.ano), c.dia) << c.mes << "/" << c.ano;
    EXPECT_THROW(UltimoDiaMes(13, 2019), text::ConversionError);
    EXPECT_THROW(UltimoDiaMes(0, 2019), text::ConversionError);
    // A month outside 1 to 12 throws ConversionError, and the message names both the month and the
    // year.
    try {
        UltimoDiaMes(13, 2019);
    } catch (const text::ConversionError &erro) {
        EXPECT_EQ(erro.message().toStdString(), "Data inválida: mês 13 do ano 2019.") << "what the user reads";
    }
}

TEST(Formatadores, foldersAreTestedAndCreatedQuietly)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("arquivo");
    QFile(arquivo).open(QIODevice::WriteOnly);
    // A symbolic link to the folder counts as a folder; a plain file and a missing path do not.
    QFile::link(dir.path(), dir.filePath("atalho"));
    EXPECT_TRUE(DiretorioExiste(dir.path()));
    EXPECT_TRUE(DiretorioExiste(dir.filePath("atalho")));
    EXPECT_FALSE(DiretorioExiste(arquivo));
    EXPECT_FALSE(DiretorioExiste(dir.filePath("nenhum")));
    // CriaDiretorios builds every missing level and accepts a trailing slash, but fails when one
    // step of the path is a file.
    EXPECT_TRUE(CriaDiretorios(dir.filePath("a/b/c/")));
    EXPECT_TRUE(DiretorioExiste(dir.filePath("a/b/c")));
    EXPECT_FALSE(CriaDiretorios(arquivo + "/sob/arquivo"));
}

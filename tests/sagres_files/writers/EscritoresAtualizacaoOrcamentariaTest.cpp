// The budget update and decree files against the demo's March decrees:
// golden records, the court's update types, units read once, and the
// movements and decrees the file cannot carry rejected with their reason.
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include "core/helpers/Formatadores.h"
#include "platform/text/Decimal.h"
#include "sagres_files/writers/EscritoresAtualizacaoOrcamentaria.h"

#include <QVariant>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

// March is the month of the demo's decrees. April holds the movements and decrees the tests
// insert, all dated 12.04.2019.
constexpr int marco = 3;
constexpr int abril = 4;

// Builds on ExecucaoDespesa, whose roda, registros, erros and existe the tests call; the helpers
// here insert April budget movements and decrees.
class AtualizacaoOrcamentaria : public ExecucaoDespesa {
protected:
    // The value is parsed from a dot-decimal string and dereferenced at once, so the string must
    // parse.
    void movimento(int nlanc, int ficha, const QString &decreto, int ie, const QString &valor)
    {
        inst.executa(u"INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (?, ?, ?, '12.04.2019', ?, ?)"_s,
                     {fb::Value(nlanc), fb::Value(ficha), fb::Value(decreto), fb::Value(ie),
                      fb::Value(*text::Decimal::parse(valor))});
    }
    // A null lei stores NULL, so the writer must fall back on PARAMORC's law; the law date
    // 02.04.2019 appears as 02042019 in the records.
    void decreto(const QString &numero, const QVariant &lei)
    {
        inst.executa(u"INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI) VALUES (?, '12.04.2019', ?, '02.04.2019')"_s,
                     {fb::Value(numero), lei.isNull() ? fb::Value() : fb::Value(lei.toString())});
    }
    // 77 is also the length an atualizacao record adds up to: 10 + 18 + 6 + 4 + 4 + 1 + 2 + 10 +
    // 16 + 6.
    QStringList atualizacoes() { return registros(u"AtualizacaoOrcamentaria.txt"_s, 77); }
};

/// The record of one allocation's update by a decree of 2019.
QString atualizacao(const QString &classificacao, const QString &decreto, const QString &tipo,
                    const QString &natureza, const QString &valor)
{
    // The fields in order: 201045 and 2019, the 18-digit classification, six zeros, the four-digit
    // decree and its year, a 1, the two-digit type, element and source, the 16-character value,
    // and six zeros.
    return u"2010452019"_s + classificacao + u"000000"_s + decreto + u"2019"_s u"1"_s + tipo + natureza + valor
           + u"000000"_s;
}

TEST_F(AtualizacaoOrcamentaria, theDemoMonthWritesOneRecordPerAllocationAndDecreeWithItsUpdateType)
{
    roda(marco, {EscritorAtualizacaoOrcamentaria});
    const QStringList r = atualizacoes();
    // Five records with no error. One of them is a reduction of 12000 with type 02, which is
    // written as a positive value.
    EXPECT_EQ(r.size(), 5);
    EXPECT_TRUE(r.contains(atualizacao(u"020301236500021001"_s, u"0012"_s, u"04"_s, u"449051"_s u"1101"_s,
                                       u"0000000020000,00"_s)))
        << "a supplementary credit of an allocation with initial amount";
    EXPECT_TRUE(r.contains(atualizacao(u"020301236500021001"_s, u"0002"_s, u"03"_s, u"449051"_s u"1101"_s,
                                       u"0000000050000,00"_s)));
    EXPECT_TRUE(r.contains(atualizacao(u"020301236100022010"_s, u"0012"_s, u"03"_s, u"339030"_s u"1101"_s,
                                       u"0000000008000,00"_s)));
    EXPECT_TRUE(r.contains(atualizacao(u"020200412200012002"_s, u"0012"_s, u"02"_s, u"339036"_s u"1001"_s,
                                       u"0000000012000,00"_s)))
        << "a reduction, written without sign";
    EXPECT_TRUE(r.contains(atualizacao(u"020200412200012002"_s, u"0013"_s, u"09"_s, u"339039"_s u"1001"_s,
                                       u"0000000005000,00"_s)))
        << "a special credit of an allocation created by it";
    EXPECT_TRUE(erros().isEmpty());
}

TEST_F(AtualizacaoOrcamentaria, aUnitCodeHeldByTwoUnitsDoesNotDoubleTheSum)
{
    // Copying unit 0202001 under PODER '09' leaves two TABUNIDADE rows with one CODLO; the
    // reduction must stay 12000 and not become 24000, and the count stays five.
    inst.executa(u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, SAGRES_CPF, "
                 "SAGRES_ATO, DT_INSERIR) SELECT '09', ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, "
                 "SAGRES_CPF, SAGRES_ATO, DT_INSERIR FROM TABUNIDADE WHERE CODLO = '0202001'"_s);
    roda(marco, {EscritorAtualizacaoOrcamentaria});
    const QStringList r = atualizacoes();
    EXPECT_EQ(r.size(), 5);
    EXPECT_TRUE(r.contains(atualizacao(u"020200412200012002"_s, u"0012"_s, u"02"_s, u"339036"_s u"1001"_s,
                                       u"0000000012000,00"_s)));
}

TEST_F(AtualizacaoOrcamentaria, movementsTheFileCannotCarryAreRejectedNotDropped)
{
    movimento(19010, 1, u"99"_s, 1, u"10.00"_s);        // decree never registered
    decreto(u"301/2018"_s, u"45"_s);
    movimento(19011, 1, u"301/2018"_s, 1, u"10.00"_s);  // a decree of another exercise
    decreto(u"20"_s, u"45"_s);
    movimento(19012, 1, u"20"_s, 6, u"10.00"_s);        // a kind without court type
    // All three movements fall in April. Each must show up as an error with its decree and reason,
    // and the file is deleted instead of being written without them.
    roda(abril, {EscritorAtualizacaoOrcamentaria});
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"ATUALIZACAO ORCAMENTARIA|99|DECRETO DA ATUALIZACAO ORCAMENTARIA NAO CADASTRADO"_s));
    EXPECT_TRUE(e.contains(u"ATUALIZACAO ORCAMENTARIA|301/2018|NUMERO DO DECRETO INVALIDO"_s));
    EXPECT_TRUE(e.contains(u"ATUALIZACAO ORCAMENTARIA|20|TIPO DE ATUALIZACAO ORCAMENTARIA INVALIDO"_s));
    EXPECT_FALSE(existe(u"AtualizacaoOrcamentaria.txt"_s));
}

TEST(TipoAtualizacao, followsTheCourtsTableOfKindSignAndInitialAllocation)
{
    struct Caso {
        int ie;
        const char *valor;
        const char *semDotacao;
        const char *comDotacao;
    };
    // Each case is checked with an empty text::Decimal() as initial allocation and again with 100.
    // In this table only kinds 1 to 4 change with the allocation (kind 1 with 5000: 8 without, 4
    // with), a zero or negative kind 1 gives 11, and kind 8 with zero, kind 6 and kind 0 give no
    // type.
    const Caso casos[] = {
        {1, "5000", "8", "4"}, {1, "-5000", "11", "11"}, {1, "0", "11", "11"}, {2, "10", "9", "3"},
        {3, "-10", "7", "2"},  {4, "10", "6", "1"},       {5, "10", "2", "2"},   {8, "10", "13", "13"},
        {9, "-10", "12", "12"}, {8, "0", "", ""},         {6, "10", "", ""},     {0, "10", "", ""},
    };
    for (const Caso &c : casos) {
        const text::Decimal valor = *text::Decimal::parse(QString::fromLatin1(c.valor));
        EXPECT_EQ(TipoAtualizacao(c.ie, valor, text::Decimal()), QString::fromLatin1(c.semDotacao)) << c.ie << c.valor;
        EXPECT_EQ(TipoAtualizacao(c.ie, valor, *text::Decimal::parse(u"100"_s)), QString::fromLatin1(c.comDotacao))
            << c.ie << c.valor;
    }
}

TEST_F(AtualizacaoOrcamentaria, decreesAreWrittenAsNumberAndExerciseWithTheirLawsDate)
{
    roda(marco, {EscritorDecretoseOficios});
    const QStringList r = registros(u"DecretoseOficios.txt"_s, 41);
    // Each record is 41 characters: 10 + decree 8 + law 8 + law date 8 + 7.
    EXPECT_EQ(r.size(), 3);
    EXPECT_TRUE(r.contains(u"2010452018"_s u"00122019"_s u"01232019"_s u"28122018"_s u"1000000"_s))
        << "decree 12 of exercise 2019 as 00122019";
    EXPECT_TRUE(r.contains(u"2010452018"_s u"00022019"_s u"12342018"_s u"28122018"_s u"1000000"_s))
        << "decree 002/2019 without law: the budget law 1.234/2018, each with its own year";
    EXPECT_TRUE(erros().isEmpty());
}

TEST_F(AtualizacaoOrcamentaria, aLawKeepsTheYearTypedAfterItsNumber)
{
    // The law's year is the part after the slash: '1.234/2018' drops the dot to 1234 plus 2018,
    // '123/18' widens 18 to 2018, and a bare '45' takes the exercise, 2019.
    const struct {
        const char *decreto;
        const char *lei;
        const char *campo;
    } casos[] = {{"31", "1.234/2018", "12342018"}, {"32", "123/18", "01232018"}, {"33", "45", "00452019"}};
    for (const auto &c : casos)
        decreto(QString::fromLatin1(c.decreto), QString::fromLatin1(c.lei));
    roda(abril, {EscritorDecretoseOficios});
    const QStringList r = registros(u"DecretoseOficios.txt"_s, 41);
    for (const auto &c : casos) {
        EXPECT_TRUE(r.contains(u"2010452019"_s + NumeroTamanhoFixo(QString::fromLatin1(c.decreto), 4) + u"2019"_s
                               + QString::fromLatin1(c.campo) + u"02042019"_s u"1000000"_s))
            << c.lei;
    }

    // What follows the slash is no year: the field cannot carry the law.
    decreto(u"34"_s, u"8/20X8"_s);
    // '8/20X8' has a letter after the slash and '9/201' only three digits, so neither gives a
    // year; a new module runs the second generation.
    decreto(u"35"_s, u"9/201"_s);
    inst.criaModulo();
    roda(abril, {EscritorDecretoseOficios});
    EXPECT_TRUE(erros().contains(u"DECRETOS|34|NUMERO DA LEI INVALIDO"_s));
    EXPECT_TRUE(erros().contains(u"DECRETOS|35|NUMERO DA LEI INVALIDO"_s));
}

TEST_F(AtualizacaoOrcamentaria, aDecreeWithoutLawTakesTheBudgetLaw)
{
    // Decree 21 has no law of its own, so PARAMORC's LEI '77' is used with the exercise year,
    // giving 00772019.
    inst.executa(u"UPDATE PARAMORC SET LEI = '77'"_s);
    decreto(u"21"_s, QVariant());
    roda(abril, {EscritorDecretoseOficios});
    EXPECT_EQ(registros(u"DecretoseOficios.txt"_s, 41),
              QStringList{u"2010452019"_s u"00212019"_s u"00772019"_s u"02042019"_s u"1000000"_s});
}

TEST_F(AtualizacaoOrcamentaria, aDecreeWithoutLawOrWithNumbersTheFieldsWouldCutIsRejected)
{
    // With PARAMORC's law also NULL, decree 21 has no law at all. '12.345' becomes five digits,
    // too many for a four-digit field, as does decree 12345, and '7/2018' belongs to another
    // exercise. Any of these rejections leaves no file.
    inst.executa(u"UPDATE PARAMORC SET LEI = NULL"_s);
    decreto(u"21"_s, QVariant());
    decreto(u"22"_s, u"12.345"_s);
    decreto(u"12345"_s, u"45"_s);
    decreto(u"7/2018"_s, u"45"_s);
    roda(abril, {EscritorDecretoseOficios});
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"DECRETOS|21|NUMERO DA LEI INVALIDO"_s));
    EXPECT_TRUE(e.contains(u"DECRETOS|22|NUMERO DA LEI INVALIDO"_s));
    EXPECT_TRUE(e.contains(u"DECRETOS|12345|NUMERO DO DECRETO INVALIDO"_s));
    EXPECT_TRUE(e.contains(u"DECRETOS|7/2018|NUMERO DO DECRETO INVALIDO"_s)) << "a decree of another exercise";
    EXPECT_FALSE(existe(u"DecretoseOficios.txt"_s));
}

} // namespace

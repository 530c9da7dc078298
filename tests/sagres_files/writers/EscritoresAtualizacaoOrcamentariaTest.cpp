// The budget update and decree files against the demo's April decree:
// golden records, the court's update types, units read once, and the
// movements and decrees the file cannot carry rejected with their reason.
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include "platform/text/Decimal.h"
#include "sagres_files/writers/EscritoresAtualizacaoOrcamentaria.h"

#include <QVariant>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

constexpr int abril = 4;

class AtualizacaoOrcamentaria : public ExecucaoDespesa {
protected:
    void movimento(int nlanc, int ficha, const QString &decreto, int ie, const QString &valor)
    {
        inst.executa(u"INSERT INTO DESALD (NLANC, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (?, ?, ?, '12.04.2019', ?, ?)"_s,
                     {fb::Value(nlanc), fb::Value(ficha), fb::Value(decreto), fb::Value(ie),
                      fb::Value(*text::Decimal::parse(valor))});
    }
    void decreto(const QString &numero, const QVariant &lei)
    {
        inst.executa(u"INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI) VALUES (?, '12.04.2019', ?, '02.04.2019')"_s,
                     {fb::Value(numero), lei.isNull() ? fb::Value() : fb::Value(lei.toString())});
    }
    QStringList atualizacoes() { return registros(u"AtualizacaoOrcamentaria.txt"_s, 77); }
};

/// The record of one allocation's update by decree 19 of 2019.
QString atualizacao(const QString &classificacao, const QString &tipo, const QString &natureza, const QString &valor)
{
    return u"2010452019"_s + classificacao + u"00000000192019"_s u"1"_s + tipo + natureza + valor + u"000000"_s;
}

TEST_F(AtualizacaoOrcamentaria, theAprilDecreeWritesOneRecordPerAllocationWithItsUpdateType)
{
    roda(abril, {EscritorAtualizacaoOrcamentaria});
    const QStringList r = atualizacoes();
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r.contains(atualizacao(u"020201545200042030"_s, u"08"_s, u"339039"_s u"1001"_s,
                                       u"0000000005000,00"_s)))
        << "a supplementary credit of an allocation created without initial amount";
    EXPECT_TRUE(r.contains(atualizacao(u"020100412200012001"_s, u"11"_s, u"339030"_s u"1001"_s,
                                       u"0000000005000,00"_s)))
        << "a cancellation, written without sign";
    EXPECT_TRUE(r.contains(atualizacao(u"020301236100022010"_s, u"03"_s, u"339030"_s u"1101"_s,
                                       u"0000000003000,00"_s)));
    EXPECT_TRUE(erros().isEmpty());
}

TEST_F(AtualizacaoOrcamentaria, aUnitCodeHeldByTwoUnitsDoesNotDoubleTheSum)
{
    inst.executa(u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, SAGRES_CPF, "
                 "SAGRES_ATO, DT_INSERIR) SELECT '09', ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, CODTCE, SAGRES_NOME, "
                 "SAGRES_CPF, SAGRES_ATO, DT_INSERIR FROM TABUNIDADE WHERE CODLO = '0202001'"_s);
    roda(abril, {EscritorAtualizacaoOrcamentaria});
    const QStringList r = atualizacoes();
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r.contains(atualizacao(u"020201545200042030"_s, u"08"_s, u"339039"_s u"1001"_s,
                                       u"0000000005000,00"_s)));
}

TEST_F(AtualizacaoOrcamentaria, movementsTheFileCannotCarryAreRejectedNotDropped)
{
    movimento(19010, 1, u"99"_s, 1, u"10.00"_s);        // decree never registered
    decreto(u"301/2019"_s, u"45"_s);
    movimento(19011, 1, u"301/2019"_s, 1, u"10.00"_s);  // a decree number the field would cut
    decreto(u"20"_s, u"45"_s);
    movimento(19012, 1, u"20"_s, 6, u"10.00"_s);        // a kind without court type
    roda(abril, {EscritorAtualizacaoOrcamentaria});
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"ATUALIZACAO ORCAMENTARIA|99|DECRETO DA ATUALIZACAO ORCAMENTARIA NAO CADASTRADO"_s));
    EXPECT_TRUE(e.contains(u"ATUALIZACAO ORCAMENTARIA|301/2019|NUMERO DO DECRETO INVALIDO"_s));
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

TEST_F(AtualizacaoOrcamentaria, decreesAreWrittenAsNumberAndExerciseWithTheBudgetLawForOnesWithoutLaw)
{
    inst.executa(u"UPDATE PARAMORC SET LEI = '77'"_s);
    decreto(u"21"_s, QVariant());  // falls back on the budget law
    roda(abril, {EscritorDecretoseOficios});
    const QStringList r = registros(u"DecretoseOficios.txt"_s, 41);
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r.contains(u"2010452019001920190045201902042019"_s u"1000000"_s));
    EXPECT_TRUE(r.contains(u"2010452019002120190077201902042019"_s u"1000000"_s));
    EXPECT_TRUE(erros().isEmpty());
}

TEST_F(AtualizacaoOrcamentaria, aDecreeWithoutLawOrWithNumbersTheFieldsWouldCutIsRejected)
{
    inst.executa(u"UPDATE PARAMORC SET LEI = NULL"_s);
    decreto(u"21"_s, QVariant());
    decreto(u"22"_s, u"1.234/2018"_s);
    decreto(u"12345"_s, u"45"_s);
    roda(abril, {EscritorDecretoseOficios});
    const QStringList e = erros();
    EXPECT_TRUE(e.contains(u"DECRETOS|21|NUMERO DA LEI INVALIDO"_s));
    EXPECT_TRUE(e.contains(u"DECRETOS|22|NUMERO DA LEI INVALIDO"_s));
    EXPECT_TRUE(e.contains(u"DECRETOS|12345|NUMERO DO DECRETO INVALIDO"_s));
    EXPECT_FALSE(existe(u"DecretoseOficios.txt"_s));
}

} // namespace

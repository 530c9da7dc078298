/*
 * Checks the mapping between the two-letter state codes and TPCASPUF, which numbers the 27 codes
 * in alphabetical order and ignores case. Also checks TabelaUF's lookup, which falls back to a
 * default.
 */
#include "pcasp/TPCASPUF.h"
#include "pcasp/TabelaUF.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(TPCASPUF, indexesTheCodesInAlphabeticalOrderIgnoringCase)
{
    const QStringList siglas = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    // Index i is the i-th code of this sorted list, so the list must match QuantidadeUFs.
    ASSERT_EQ(siglas.size(), QuantidadeUFs);
    for (int i = 0; i < QuantidadeUFs; ++i) {
        EXPECT_EQ(UfIndex(siglas[i]), TPCASPUF(i)) << siglas[i].toStdString();
        EXPECT_EQ(UfIndex(siglas[i].toLower()), TPCASPUF(i));
        EXPECT_EQ(SiglaUF(TPCASPUF(i)), siglas[i]);
    }
    // PB is at position 14, counting from zero.
    EXPECT_EQ(static_cast<int>(*UfIndex("pb")), 14);
}

TEST(TPCASPUF, unknownCodesHaveNoIndex)
{
    // Matching ignores only case: no trimming, no prefixes, no extra characters.
    for (const char *sigla : {"XX", "", "P", "PBX", " PB"})
        EXPECT_FALSE(UfIndex(QString::fromLatin1(sigla))) << sigla;
}

TEST(TabelaUF, unknownStateTakesTheValueOfAllOtherStates)
{
    // The first argument is returned for every unlisted state, an unknown code or no code at all.
    const TabelaUF<int> digitos(2, {{TPCASPUF::UfAL, 8}, {TPCASPUF::UfTO, 8}, {TPCASPUF::UfRS, 6}});
    EXPECT_EQ(digitos.valor("AL"), 8);
    EXPECT_EQ(digitos.valor("rs"), 6);
    EXPECT_EQ(digitos.valor("PB"), 2);
    EXPECT_EQ(digitos.valor("XX"), 2);
    EXPECT_EQ(digitos.valor(std::nullopt), 2);
}

/*
 * Turns a revenue code into the key of a state's revenue tables by stripping its points and
 * cutting it to a length that depends on the state and the exercise.
 */
#include "pcasp/TCodre.h"

#include "pcasp/TabelaUF.h"
#include "platform/text/Conversion.h"

namespace {

using enum TPCASPUF;

// Digits of a revenue code by state: before 2018, in 2018, from 2019.
const TabelaUF<int> &tamanhoAte2017()
{
    static const TabelaUF<int> tabela(8, {{UfAL, 16}, {UfMT, 10}, {UfPA, 10}, {UfPR, 12}, {UfRO, 14}, {UfRS, 14},
                                          {UfTO, 16}});
    return tabela;
}
const TabelaUF<int> &tamanho2018()
{
    static const TabelaUF<int> tabela(8, {{UfAC, 10}, {UfAL, 14}, {UfBA, 12}, {UfCE, 10}, {UfMT, 14}, {UfPA, 10},
                                          {UfPR, 14}, {UfRN, 10}, {UfRO, 14}, {UfRS, 14}, {UfTO, 16}});
    return tabela;
}
const TabelaUF<int> &tamanhoDesde2019()
{
    static const TabelaUF<int> tabela(8, {{UfAC, 10}, {UfAL, 14}, {UfBA, 12}, {UfCE, 10}, {UfMT, 14}, {UfPA, 10},
                                          {UfPR, 14}, {UfRN, 10}, {UfRO, 14}, {UfRS, 14}, {UfSP, 10}, {UfTO, 16}});
    return tabela;
}

} // namespace

QString TCodre::ToString(std::optional<TPCASPUF> Uf, const QString &Exerc) const
{
    const int ano = text::toInteger(Exerc);
    const TabelaUF<int> &tabela = ano >= 2019 ? tamanhoDesde2019() : ano == 2018 ? tamanho2018() : tamanhoAte2017();
    // left() keeps a shorter code whole: for SP in 2019, "1.1.1.2.01.01" is cut at 10 but stays
    // "11120101"; states outside a table get 8 digits.
    return QString(Codre).remove(u'.').left(tabela.valor(Uf));
}

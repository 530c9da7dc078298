/*
 * Checks the fixed Portuguese wording that TextoDecreto's static functions build for an act that
 * opens an additional credit: the title, the credit kind chosen from an optional first allocation,
 * and each clause of the act. Every case compares the whole returned string, padding spaces and
 * carriage returns included, so any change in spacing or paragraph breaks fails here.
 */
#include "reports/annexes/TextoDecreto.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDate cincoDeMarco(2019, 3, 5);

TEST(TextoDecreto, titleOfADecreeInMarch)
{
    // The number and the law text come out as passed. The day has two digits and the month name is
    // in capitals. The space before the comma is part of the expected title.
    EXPECT_EQ(TextoDecreto::Titulo(TipoAto::Decreto, u"12"_s, cincoDeMarco, u"123"_s),
              u"DECRETO Nº 12 , DE 05 DE MARÇO DE 2019 - LEI N.123"_s);
    EXPECT_EQ(TextoDecreto::Titulo(TipoAto::Portaria, u"7"_s, QDate(2019, 11, 30), u"1.234/2018"_s),
              u"PORTARIA Nº 7 , DE 30 DE NOVEMBRO DE 2019 - LEI N.1.234/2018"_s);
}

// One row of the credit-kind table: the optional first allocation and the padded word expected
// back.
struct CasoCredito {
    std::optional<DotacaoDecreto> dotacao;
    const char *tipo;
};

TEST(TextoDecreto, creditKindFollowsTheFirstAllocation)
{
    // No allocation gives special. A nonzero amount gives supplementary whatever its code. At zero
    // the code decides: OR gives supplementary, EX extraordinary, and ES or an empty code special.
    const std::vector<CasoCredito> casos = {
        {std::nullopt, " especial "},
        {DotacaoDecreto{text::Decimal(100, 2), u"EX"_s}, " suplementar "},
        {DotacaoDecreto{text::Decimal(0, 2), u"OR"_s}, " suplementar "},
        {DotacaoDecreto{text::Decimal(0, 2), u"EX"_s}, " extraordinário "},
        {DotacaoDecreto{text::Decimal(0, 2), u"ES"_s}, " especial "},
        {DotacaoDecreto{text::Decimal(0, 2), QString()}, " especial "},
    };
    for (const CasoCredito &caso : casos)
        EXPECT_EQ(TextoDecreto::TipoCredito(caso.dotacao), QString::fromUtf8(caso.tipo));
}

TEST(TextoDecreto, wordingOfTheAct)
{
    struct Caso {
        QString obtido;
        QString esperado;
    };
    // Each value is computed while the table is built and only compared in the loop below.
    const std::vector<Caso> casos = {
        {TextoDecreto::Resumo(u" suplementar "_s),
         u"Abre no orçamento vigente crédito adicional suplementar e da outras providências\r\r"_s},
        {TextoDecreto::Preambulo(TipoAto::Decreto, u"AÇUDE NOVO"_s),
         u"O(A) PREFEITO(A) MUNICIPAL DE AÇUDE NOVO, no uso de suas atribuições legais.\r\r DECRETA:\r"_s},
        {TextoDecreto::Preambulo(TipoAto::Portaria, u"AÇUDE NOVO"_s),
         u"O(A) PREFEITO(A) MUNICIPAL DE AÇUDE NOVO, no uso de suas atribuições legais.\r\r resolve:\r"_s},
        {TextoDecreto::Artigo1(u" extraordinário "_s, text::Decimal(1500000, 2)),
         u"Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional extraordinário na importância de "
         "R$        15.000,00 distribuídos as seguintes dotações:\r\r"_s},
        {TextoDecreto::Artigo1(u" especial "_s, text::Decimal(0, 2)),
         u"Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional especial na importância de "
         "R$             0,00 distribuídos as seguintes dotações:\r\r"_s},
        {TextoDecreto::Artigo3(TipoAto::Decreto), u"Artigo 3o.- Este decreto entra em vigor na data de sua publicação.\r\r"_s},
        {TextoDecreto::Artigo3(TipoAto::Portaria),
         u"Artigo 3o.- Esta portaria entra em vigor na data de sua publicação.\r\r"_s},
        {TextoDecreto::LocalData(u"AÇUDE NOVO"_s, cincoDeMarco), u"AÇUDE NOVO, 05 de março de 2019"_s},
        {TextoDecreto::Artigo2(),
         u"Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos provenientes de: "_s},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(caso.obtido, caso.esperado);
}

} // namespace

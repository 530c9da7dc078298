/*
 * Table-driven checks of FiltroPedido. aceita decides from a request path whether one JSON row
 * answers that request. filtra applies the same test to a whole reply body.
 */
#include "tools/sagresstub/FiltroPedido.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QJsonObject linha(const char *json)
{
    // Malformed JSON gives an empty object.
    return QJsonDocument::fromJson(json).object();
}

// Unit 201045, March 2019, with both bounds inclusive.
const QByteArray marco = "/api/v1/empenhos?codUnidadeGestora=201045&dataMinima=2019-03-01&dataMaxima=2019-03-31";

} // namespace

TEST(FiltroPedido, aRowAnswersByItsUnitAndTheDateItCarries)
{
    struct Caso {
        const char *nome;
        QByteArray alvo;
        const char *linha;
        bool aceita;
    };
    // The rules these cases pin down. The unit must match after percent-decoding and trimming
    // blanks. A "MM/AAAA" value is accepted when its month overlaps the period, so February
    // matches 2019-02-15 to 2019-03-14. A day, with or without a time, must lie within the bounds.
    // A row with no date is not restricted by the period. A period given backwards accepts
    // nothing. A path with no query accepts every row. Delivery rows are judged by ano/mes/dia and
    // must have the requested tipoEnvio; a null dia falls back to the month.
    const std::vector<Caso> casos = {
        {"same unit, month", marco, R"({"codUnidadeGestora":"201045","competencia":"03/2019"})", true},
        {"other unit", marco, R"({"codUnidadeGestora":"201046","competencia":"03/2019"})", false},
        {"earlier month", marco, R"({"codUnidadeGestora":"201045","competencia":"01/2019"})", false},
        {"other year", marco, R"({"codUnidadeGestora":"201045","competencia":"03/2018"})", false},
        {"day inside", marco, R"({"codUnidadeGestora":"201045","competencia":"2019-03-31"})", true},
        {"day with time", marco, R"({"codUnidadeGestora":"201045","competencia":"2019-03-01T10:30:00"})", true},
        {"day outside", marco, R"({"codUnidadeGestora":"201045","competencia":"2019-04-01"})", false},
        {"month overlapping a period across two months",
         "/api/v1/pagamentos?codUnidadeGestora=201045&dataMinima=2019-02-15&dataMaxima=2019-03-14",
         R"({"codUnidadeGestora":"201045","competencia":"02/2019"})", true},
        {"no date: the period does not restrict it", marco, R"({"codUnidadeGestora":"201045","numero":1})", true},
        {"period given backwards holds no day",
         "/api/v1/empenhos?codUnidadeGestora=201045&dataMinima=2019-03-31&dataMaxima=2019-03-01",
         R"({"codUnidadeGestora":"201045","competencia":"03/2019"})", false},
        {"no query", "/api/v1/empenhos", R"({"codUnidadeGestora":"201046","competencia":"01/2019"})", true},
        {"delivery on a day inside", marco + "&tipoEnvio=diario",
         R"({"codUnidadeGestora":"201045","tipoEnvio":"diario","ano":2019,"mes":3,"dia":12})", true},
        {"delivery on a day outside", marco + "&tipoEnvio=diario",
         R"({"codUnidadeGestora":"201045","tipoEnvio":"diario","ano":2019,"mes":2,"dia":26})", false},
        {"delivery of another send type", marco + "&tipoEnvio=mensal",
         R"({"codUnidadeGestora":"201045","tipoEnvio":"diario","ano":2019,"mes":3,"dia":12})", false},
        {"delivery without its day: the month", marco,
         R"({"codUnidadeGestora":"201045","tipoEnvio":"mensal","ano":2019,"mes":3,"dia":null})", true},
        {"unit sent percent-encoded with blanks", "/api/v1/empenhos?codUnidadeGestora=201045%20",
         R"({"codUnidadeGestora":"201045"})", true},
    };
    // A new filter is built for each case, and the case name is printed when its verdict differs.
    for (const Caso &caso : casos)
        EXPECT_EQ(FiltroPedido(caso.alvo).aceita(linha(caso.linha)), caso.aceita) << caso.nome;
}

TEST(FiltroPedido, theReplyKeepsTheAnsweringRowsInOrderAndOtherBodiesAsTheyAre)
{
    // Only rows 1 and 4 answer the March query: row 2 belongs to another unit and row 3 to
    // January.
    const QByteArray corpo = R"([{"codUnidadeGestora":"201045","competencia":"03/2019","numero":1},
                                 {"codUnidadeGestora":"201046","competencia":"03/2019","numero":2},
                                 {"codUnidadeGestora":"201045","competencia":"01/2019","numero":3},
                                 {"codUnidadeGestora":"201045","competencia":"03/2019","numero":4}])";
    const QJsonArray filtradas = QJsonDocument::fromJson(FiltroPedido(marco).filtra(corpo)).array();
    ASSERT_EQ(filtradas.size(), 2);
    EXPECT_EQ(filtradas[0].toObject().value(u"numero"_s).toInt(), 1);
    EXPECT_EQ(filtradas[1].toObject().value(u"numero"_s).toInt(), 4);

    // A body that is not a complete JSON array, whether an object or a truncated array, comes back
    // byte for byte.
    for (const QByteArray &outro : {QByteArray(R"({"status":404})"), QByteArray("[{\"cortado\":")})
        EXPECT_EQ(FiltroPedido(marco).filtra(outro), outro);
}

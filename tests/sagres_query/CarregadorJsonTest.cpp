#include "platform/data/DataSet.h"
#include "sagres_query/carga/CarregadorJson.h"
#include "sagres_query/kinds/CamposListagem.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// A small kind with one field of each type and both nested shapes.
TipoListagem tipoTeste(PreparoTabela preparo = PreparoTabela::Substitui)
{
    TipoListagem t;
    t.preparo = preparo;
    t.campos = {texto(u"codigo"_s, 6),
                inteiro(u"numero"_s),
                moeda(u"valor"_s),
                dataIso(u"competencia"_s),
                objeto(u"dotacao"_s, {texto(u"codFuncao"_s, 5)}),
                lista(u"arquivos"_s, {texto(u"nome"_s, 20), inteiro(u"linhas"_s)})};
    return t;
}

/// Loads `json` into `tabela` and goes to its first row.
void carrega(data::DataSet &tabela, const QByteArray &json)
{
    const TipoListagem t = tipoTeste();
    CarregadorJson(t).carrega(json, tabela);
    tabela.first();
}

QString erroDe(const QByteArray &json, data::DataSet &tabela, PreparoTabela preparo = PreparoTabela::Substitui)
{
    const TipoListagem t = tipoTeste(preparo);
    try {
        CarregadorJson(t).carrega(json, tabela);
    } catch (const ErroCarga &erro) {
        return erro.mensagem();
    }
    return QString();
}

} // namespace

TEST(CarregadorJson, membersConvertToTheirFieldsTypes)
{
    data::DataSet t(u"CDS"_s);
    carrega(t, R"([{"codigo":"201001","numero":42,"valor":1234567.89,"competencia":"2019-01-31"}])");
    EXPECT_EQ(t.fieldByName(u"codigo"_s).asString(), u"201001"_s);
    EXPECT_EQ(t.fieldByName(u"numero"_s).asInteger(), 42);
    EXPECT_EQ(t.fieldByName(u"valor"_s).asDecimal().toString(), u"1234567.8900"_s);
    EXPECT_EQ(t.fieldByName(u"competencia"_s).asDate(), QDate(2019, 1, 31));
}

TEST(CarregadorJson, valuesOfEachKindTable)
{
    struct Caso {
        const char *membro;
        const char *json;
        const char *esperado; // asString of the field; "" for NULL
    };
    const std::vector<Caso> casos = {
        {"codigo", "null", ""},
        {"codigo", "\"201001XYZ\"", "201001"},            // cut to the width
        {"codigo", "\"Ação\"", "Ação"},
        {"codigo", "12", "12"},
        {"numero", "\"17\"", "17"},
        {"numero", "-5", "-5"},
        {"valor", "0.1", "0,1"},
        {"valor", "\"12.34\"", "12,34"},
        {"valor", "99999999999.99", "99999999999,99"},
        {"competencia", "\"2019-02-28T10:20:30\"", "28/02/2019"},
        {"competencia", "\"2019-02-28T23:59:59-03:00\"", "28/02/2019"},
    };
    for (const Caso &caso : casos) {
        const QByteArray json = QByteArray("[{\"") + caso.membro + "\":" + caso.json + "}]";
        data::DataSet t(u"CDS"_s);
    carrega(t, json);
        EXPECT_EQ(t.fieldByName(QString::fromUtf8(caso.membro)).asString(), QString::fromUtf8(caso.esperado)) << json.data();
    }
}

TEST(CarregadorJson, unknownMembersAreIgnoredAndCaseVariantsMatch)
{
    data::DataSet t(u"CDS"_s);
    carrega(t, R"([{"CODIGO":"A","Numero":3,"outro":{"x":1},"codigo":"B"}])");
    EXPECT_EQ(t.fieldByName(u"codigo"_s).asString(), u"B"_s); // the exact name wins
    EXPECT_EQ(t.fieldByName(u"numero"_s).asInteger(), 3);
    EXPECT_EQ(t.fieldCount(), 6);
}

TEST(CarregadorJson, objectFillsOneNestedRowAndArrayOnePerElement)
{
    data::DataSet t(u"CDS"_s);
    carrega(t, R"([{"codigo":"1","dotacao":{"codFuncao":"04"},"arquivos":[{"nome":"A.TXT","linhas":2},{"nome":"B.TXT"}]},
                   {"codigo":"2","dotacao":null,"arquivos":[]}])");
    EXPECT_EQ(t.nestedDataSet(u"dotacao"_s).recordCount(), 1);
    EXPECT_EQ(t.nestedDataSet(u"dotacao"_s).fieldByName(u"codFuncao"_s).asString(), u"04"_s);
    data::DataSet &arquivos = t.nestedDataSet(u"arquivos"_s);
    ASSERT_EQ(arquivos.recordCount(), 2);
    arquivos.last();
    EXPECT_EQ(arquivos.fieldByName(u"nome"_s).asString(), u"B.TXT"_s);
    EXPECT_TRUE(arquivos.fieldByName(u"linhas"_s).isNull());
    t.next();
    EXPECT_EQ(t.nestedDataSet(u"dotacao"_s).recordCount(), 0);
    EXPECT_EQ(t.nestedDataSet(u"arquivos"_s).recordCount(), 0);
}

TEST(CarregadorJson, refusedRepliesLeaveTheTableAsItWas)
{
    const std::vector<std::pair<QByteArray, QString>> casos = {
        {"{}", u"não é uma lista"_s},
        {"[{\"codigo\":\"1\",", u"não é um JSON válido"_s},
        {"<html>erro</html>", u"não é um JSON válido"_s},
        {R"([{"numero":1},{"numero":2},{"numero":"três"}])", u"Linha 3"_s},
        {R"([{"numero":1.5}])", u"número inteiro"_s},
        {R"([{"numero":3000000000}])", u"número inteiro"_s},
        {R"([{"valor":"R$ 10"}])", u"valor monetário"_s},
        {R"([{"competencia":"31/01/2019"}])", u"uma data"_s},
        {R"([{"dotacao":[{"codFuncao":"1"}]}])", u"forma esperada"_s},
        {R"([{"arquivos":{"nome":"A"}}])", u"forma esperada"_s},
        {R"([1,2])", u"não é um objeto"_s},
    };
    for (const auto &[json, trecho] : casos) {
        data::DataSet t(u"CDS"_s);
    carrega(t, R"([{"codigo":"antes","numero":7}])");
        const QString erro = erroDe(json, t);
        EXPECT_TRUE(erro.contains(trecho)) << json.data() << " -> " << erro.toStdString();
        ASSERT_EQ(t.recordCount(), 1) << json.data();
        t.first();
        EXPECT_EQ(t.fieldByName(u"codigo"_s).asString(), u"antes"_s);
    }
}

TEST(CarregadorJson, emptyArrayEmptiesAReplacedTable)
{
    data::DataSet t(u"CDS"_s);
    carrega(t, R"([{"codigo":"1"}])");
    EXPECT_EQ(erroDe("[]", t), QString());
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.recordCount(), 0);
}

TEST(CarregadorJson, accumulatingKindsAddLaterRepliesToTheRowsListed)
{
    data::DataSet t(u"CDS"_s);
    EXPECT_EQ(erroDe(R"([{"codigo":"1","dotacao":{"codFuncao":"04"}}])", t, PreparoTabela::Acumula), QString());
    EXPECT_EQ(erroDe(R"([{"codigo":"2"}])", t, PreparoTabela::Acumula), QString());
    ASSERT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.nestedDataSet(u"dotacao"_s).fieldByName(u"codFuncao"_s).asString(), u"04"_s);
    EXPECT_EQ(erroDe(R"([{"codigo":"3"}])", t, PreparoTabela::Substitui), QString());
    EXPECT_EQ(t.recordCount(), 1);
}

TEST(CarregadorJson, asciiKindReplacesEveryCharacterOutsideAscii)
{
    EXPECT_EQ(CarregadorJson::paraAscii("{\"a\":\"Situação – “ok”\"}"), QByteArray("{\"a\":\"Situacao ? ?ok?\"}"));
    data::DataSet t(u"CDS"_s);
    EXPECT_EQ(erroDe(R"([{"codigo":"Ação"}])", t, PreparoTabela::RecriaAscii), QString());
    t.first();
    EXPECT_EQ(t.fieldByName(u"codigo"_s).asString(), u"Acao"_s);
}

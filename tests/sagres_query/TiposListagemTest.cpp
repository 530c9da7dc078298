/*
 * Checks the table of seventeen listing kinds: their order and resource paths, exactly which kinds
 * carry each special behaviour, and that every field named by filters, grids and report columns
 * exists. It also checks that each kind's fixture reply loads with a value in every field, nested
 * rows included.
 */
#include "platform/data/DataSet.h"
#include "sagres_query/carga/CarregadorJson.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "tests/sagres_query/Respostas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// at() throws when the index is past the table's end.
const TipoListagem &tipo(int indice)
{
    return TiposListagem().at(std::size_t(indice));
}

} // namespace

TEST(TiposListagem, seventeenKindsInEntryOrderWithTheirPaths)
{
    ASSERT_EQ(TiposListagem().size(), 17u);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(tipo(i).indice, i);
    // Kinds 5 and 16 share one entry item but reach different resources.
    EXPECT_EQ(tipo(5).item, tipo(16).item);
    EXPECT_EQ(tipo(5).recurso, u"/api/v1/estornos-liquidacoes"_s);
    EXPECT_EQ(tipo(16).recurso, u"/api/v1/restos-estornos-liquidacoes"_s);
    EXPECT_EQ(tipo(9).classeForm, u"TFrmSAGRES_Empenhos"_s);
    EXPECT_EQ(tipo(0).legendaForm, u"Consulta na Base de Dados do Tribunal"_s);
    // Window captions differ in leading space and wording from kind to kind, so each is pinned
    // exactly.
    EXPECT_EQ(tipo(1).legendaForm, u" Consulta na base de dados o tribunal"_s);
    EXPECT_EQ(tipo(2).legendaForm, u" Consulta a base dados do Tribunal"_s);
}

TEST(TiposListagem, departuresBelongToTheirKinds)
{
    struct Caso {
        const char *ponto;
        std::function<bool(const TipoListagem &)> tem;
        std::set<int> tipos;
    };
    // Each case gives a predicate and the exact set of indices that have it. A kind gaining or
    // losing the behaviour makes the sets differ.
    const std::vector<Caso> casos = {
        {"no unit check", [](const TipoListagem &t) { return !t.checaUnidade; }, {0, 3, 9}},
        {"period on both dates", [](const TipoListagem &t) { return t.periodoNasDuasDatas; }, {12}},
        {"print enabled at start", [](const TipoListagem &t) { return t.imprimirNoInicio; }, {2, 3, 4}},
        {"keys on the lists", [](const TipoListagem &t) { return t.teclasNasListas; }, {3, 9}},
        {"accumulates", [](const TipoListagem &t) { return t.preparo == PreparoTabela::Acumula; }, {0, 9, 15}},
        {"ascii reload", [](const TipoListagem &t) { return t.preparo == PreparoTabela::RecriaAscii; }, {3}},
        {"serializer", [](const TipoListagem &t) { return !t.adaptador; }, {0, 3, 9, 15}},
        {"errors not caught", [](const TipoListagem &t) { return !t.capturaErros; }, {6}},
        {"send type", [](const TipoListagem &t) { return t.tipoEnvio; }, {3}},
        {"unit query without blank",
         [](const TipoListagem &t) { return t.consultaUnidades == u"select NOME,CODAUDESP from tabempresa"_s; },
         {15, 16}},
    };
    for (const Caso &caso : casos) {
        std::set<int> achados;
        for (const TipoListagem &t : TiposListagem())
            if (caso.tem(t))
                achados.insert(t.indice);
        EXPECT_EQ(achados, caso.tipos) << caso.ponto;
    }
}

TEST(TiposListagem, filtersGridsAndReportColumnsNameRealFields)
{
    for (const TipoListagem &t : TiposListagem()) {
        SCOPED_TRACE(t.classeForm.toStdString());
        // campo gives null for an unknown name. A second argument looks the name up in that nested
        // table.
        EXPECT_NE(t.campo(t.filtroVazioCampo), nullptr) << t.filtroVazioCampo.toStdString();
        for (const GradeListagem &grade : t.gradesDaTela()) {
            // A grid with an empty table name reads the main table, so only named tables are
            // checked to exist.
            if (!grade.tabela.isEmpty()) {
                ASSERT_NE(t.campo(grade.tabela), nullptr) << grade.tabela.toStdString();
            }
            for (const ColunaGrade &coluna : grade.colunas)
                EXPECT_NE(t.campo(coluna.campo, grade.tabela), nullptr) << coluna.campo.toStdString();
        }
        for (const ColunaRelatorio &coluna : t.colunasRelatorio)
            for (const QString &campo : coluna.campos)
                EXPECT_NE(t.campo(campo), nullptr) << campo.toStdString();
        if (t.subRelatorio) {
            for (const ColunaRelatorio &coluna : t.subRelatorio->colunas)
                for (const QString &campo : coluna.campos)
                    EXPECT_NE(t.campo(campo, t.subRelatorio->tabela), nullptr) << campo.toStdString();
        }
        if (!t.somaRodape.isEmpty()) {
            EXPECT_NE(t.campo(t.somaRodape), nullptr);
        }
    }
}

namespace {

/// Every field of the current row of `tabela` (and of its first nested
/// rows) holds a value: the fixture carries each member, so a field name
/// that differs from its member stays empty.
void esperaTudoPreenchido(data::DataSet &tabela, const QString &onde)
{
    // Descends into each nested table at its first row. An empty nested table fails its ASSERT,
    // which ends this call and skips that branch's fields.
    for (int i = 0; i < tabela.fieldCount(); ++i) {
        const data::Field &campo = tabela.field(i);
        if (campo.dataType() == data::FieldType::Nested) {
            data::DataSet &detalhe = tabela.nestedDataSet(campo.fieldName());
            ASSERT_GT(detalhe.recordCount(), 0) << (onde + "." + campo.fieldName()).toStdString();
            detalhe.first();
            esperaTudoPreenchido(detalhe, onde + "." + campo.fieldName());
        } else {
            EXPECT_FALSE(campo.isNull()) << (onde + "." + campo.fieldName()).toStdString();
        }
    }
}

} // namespace

TEST(TiposListagem, eachKindsReplyFixtureFillsEveryFieldWithItsType)
{
    for (const TipoListagem &t : TiposListagem()) {
        SCOPED_TRACE(t.recurso.toStdString());
        const QByteArray resposta = testsupport::respostaDe(t.recurso);
        ASSERT_FALSE(resposta.isEmpty());
        data::DataSet tabela(u"CDS"_s);
        CarregadorJson(t).carrega(resposta, tabela);
        // One record per element of the reply's JSON array.
        ASSERT_EQ(tabela.recordCount(), QJsonDocument::fromJson(resposta).array().size());
        tabela.first();
        esperaTudoPreenchido(tabela, t.classeModulo);
    }
}

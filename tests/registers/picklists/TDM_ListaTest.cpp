/*
 * Tests the data module of the general court-table list. The static Filtro builds a filter from
 * list, code and description, and the static LimiteLinhas and TabelaDaLista answer per list.
 * _pesquisar opens the table of the list named by LISTA into cdsLista. When their file is missing,
 * lists 09, 10 and 37 write a default table into the installation folder and read it back. List 01
 * has no default, so a missing file gives one warning and leaves an empty, active dataset.
 */
#include "registers/picklists/TDM_Lista.h"

#include "registers/courttables/TabelasPadrao.h"
#include "tests/registers/TabdefTeste.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;
using testsupport::TabdefTeste;
using testsupport::valoresColuna;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file never
// equals a non-empty package.
QByteArray le(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace

TEST(TDM_Lista, theSearchFilterDecisionTable)
{
    struct Caso {
        const char *lista;
        const char *codigo;
        const char *descricao;
        QStringList esperado;
    };
    // Row 9002 has no description. An underscore in the code is also literal, so "1_01" matches
    // neither 1001 nor 1101. In the description, "_" and "'" each find only 1201, the one
    // description containing them.
    const Caso casos[] = {
        {"01", "9", "", {u"9001"_qs, u"9002"_qs}},            // the code alone keeps a row without description
        {"37", "9", "", {u"9001"_qs}},                        // not for list 37
        {"01", "9", "dep", {u"9001"_qs}},
        {"01", "", "", {u"9001"_qs, u"1001"_qs, u"1101"_qs, u"1201"_qs}},
        {"01", "1", "", {u"1001"_qs, u"1101"_qs, u"1201"_qs}},
        {"01", "11", "", {u"1101"_qs}},
        {"01", "", "EDUCAÇÃO", {u"1101"_qs}},
        {"01", "", "educação", {u"1101"_qs}},
        {"01", "", "25%", {u"1101"_qs}},                      // typed characters match as themselves
        {"01", "", "%", {u"1101"_qs}},
        {"01", "", "_", {u"1201"_qs}},
        {"01", "", "'", {u"1201"_qs}},
        {"01", "%", "", {}},
        {"01", "'", "", {}},
        {"01", "1_01", "", {}},
    };
    data::DataSet dados;
    dados.addField(data::FieldDef(u"CODIGO"_qs, data::FieldType::String, 256));
    dados.addField(data::FieldDef(u"DESCRICAO"_qs, data::FieldType::String, 256));
    dados.createDataSet();
    dados.appendRecord({fb::Value(u"9001"_qs), fb::Value(u"Depósitos de Terceiros"_qs)});
    // The row without a description, which only list 01 keeps on code 9.
    dados.appendRecord({fb::Value(u"9002"_qs), fb::Value()});
    dados.appendRecord({fb::Value(u"1001"_qs), fb::Value(u"Recursos Ordinários"_qs)});
    dados.appendRecord({fb::Value(u"1101"_qs), fb::Value(u"Educação (25%)"_qs)});
    dados.appendRecord({fb::Value(u"1201"_qs), fb::Value(u"Saúde D'Água_Limpa"_qs)});
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.lista) + " [" + caso.codigo + "] [" + caso.descricao + "]");
        // Filtro's result is applied as it is, and each case replaces the previous filter.
        dados.setFilter(TDM_Lista::Filtro(QString::fromUtf8(caso.lista), QString::fromUtf8(caso.codigo),
                                          QString::fromUtf8(caso.descricao)));
        dados.setFiltered(true);
        EXPECT_EQ(valoresColuna(dados, u"CODIGO"_qs), caso.esperado);
    }
}

TEST(TDM_Lista, list10WithoutItsFileWritesExactlyTheSixDefaultRowsAndReadsThemBack)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    TDM_Lista dm;
    dm.LISTA = u"10"_qs;
    // With no file, list 10 writes its default package, which must match PacoteTabelaPadrao byte
    // for byte. It then reads the six rows back and shows no message.
    dm._pesquisar(QString(), QString());
    const QString caminho = instalacao.arquivo(tabelas_tce::DespesaExtra.arquivo);
    EXPECT_EQ(le(caminho), PacoteTabelaPadrao(tabelas_tce::DespesaExtra));
    EXPECT_EQ(valoresColuna(dm.cdsLista, u"CODIGO"_qs), (QStringList{u"20000010"_qs, u"20000011"_qs, u"20000012"_qs, u"20000017"_qs,
                                                  u"20000018"_qs, u"20000019"_qs}));
    dm.cdsLista.first();
    EXPECT_EQ(dm.cdsLista.fieldByName(u"DESCRICAO"_qs).asString(), u"Restos a Pagar"_qs);
    EXPECT_TRUE(interacao.messages.empty());

    // Opening it again reads the file, whatever it now holds.
    instalacao.copiaDemo(tabelas_tce::DespesaExtra.arquivo);
    // The demo copy now holds seven rows, so the second call reads the file again instead of
    // writing the default over it.
    dm._pesquisar(QString(), QString());
    EXPECT_EQ(dm.cdsLista.recordCount(), 7);
}

TEST(TDM_Lista, theOtherDefaultTablesAreWrittenWhenMissing)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    // Lists 09 and 37 get 4 and 9 default rows, and their files exist afterwards.
    for (const auto &[lista, linhas] : {std::pair{"09", 4}, std::pair{"37", 9}}) {
        TDM_Lista dm;
        dm.LISTA = QString::fromLatin1(lista);
        dm._pesquisar(QString(), QString());
        EXPECT_EQ(dm.cdsLista.recordCount(), linhas) << lista;
        EXPECT_TRUE(ExisteTabelaTCE(*TDM_Lista::TabelaDaLista(dm.LISTA)));
    }
    EXPECT_TRUE(interacao.messages.empty());
}

TEST(TDM_Lista, list01WithoutItsFileSaysSoAndShowsEmpty)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    TDM_Lista dm;
    dm.LISTA = u"01"_qs;
    // Exactly one Warning names the missing file. Nothing is written, because list 01 has no
    // default table.
    dm._pesquisar(u"9"_qs, QString());
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].text, u"Não foi encontrado o arquivo \"TCEPB_FONTE_RECURSO_2019.XML\"! Verifique!"_qs);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Warning);
    EXPECT_TRUE(dm.cdsLista.isActive());
    EXPECT_TRUE(dm.cdsLista.isEmpty());
    EXPECT_FALSE(ExisteTabelaTCE(tabelas_tce::FonteRecurso)) << "list 01 has no default table";
}

TEST(TDM_Lista, list01With9AloneFiltersOnTheCode)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    instalacao.copiaDemo(tabelas_tce::FonteRecurso.arquivo);
    TDM_Lista dm;
    dm.LISTA = u"01"_qs;
    // With the demo file, code 9 alone keeps both 9001 and 9002, including the row without a
    // description.
    dm._pesquisar(u"9"_qs, QString());
    EXPECT_EQ(valoresColuna(dm.cdsLista, u"CODIGO"_qs), (QStringList{u"9001"_qs, u"9002"_qs}));
}

TEST(TDM_Lista, theRowLimitsOfTheLists)
{
    // 0 for list 37. The list-09 part below shows how a limit is enforced: the four default rows
    // take one more, to five, and the next append throws.
    EXPECT_EQ(TDM_Lista::LimiteLinhas(u"01"_qs), 30);
    EXPECT_EQ(TDM_Lista::LimiteLinhas(u"09"_qs), 5);
    EXPECT_EQ(TDM_Lista::LimiteLinhas(u"10"_qs), 7);
    EXPECT_EQ(TDM_Lista::LimiteLinhas(u"37"_qs), 0);

    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    TDM_Lista dm;
    dm.LISTA = u"09"_qs;
    dm._pesquisar(QString(), QString());
    ASSERT_EQ(dm.cdsLista.recordCount(), 4);
    // append, set both fields, then post: the fifth row is accepted.
    dm.cdsLista.append();
    dm.cdsLista.fieldByName(u"CODIGO"_qs).setAsString(u"10000099"_qs);
    dm.cdsLista.fieldByName(u"DESCRICAO"_qs).setAsString(u"Quinta"_qs);
    dm.cdsLista.post();
    EXPECT_EQ(dm.cdsLista.recordCount(), 5);
    EXPECT_THROW(dm.cdsLista.append(), data::Abort);
    EXPECT_EQ(dm.cdsLista.recordCount(), 5);
}

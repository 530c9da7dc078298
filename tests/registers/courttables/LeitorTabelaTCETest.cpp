/*
 * Checks the court-file reader, both as CarregaTabelaTCE and as its two steps, PreparaTabelaTCE
 * followed by LeTabelaTCE. One three-row table is written in six different encodings and layouts,
 * and each must read back as `esperado`. Further tests cover the reader's own column widths, a
 * missing file, a file name in another case, a row hook that refuses inserts, a truncated file,
 * and every demo table.
 */
#include "registers/courttables/LeitorTabelaTCE.h"

#include "platform/data/DataSet.h"
#include "platform/text/Win1252.h"
#include "tests/registers/TabdefTeste.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using testsupport::TabdefTeste;

namespace {

using Linha = std::vector<std::optional<QString>>;

/// The rows of a dataset as texts, NULL kept apart from empty.
std::vector<Linha> linhas(data::DataSet &dados)
{
    // Walks the set from first to eof and turns each field into its text, or nullopt when it is
    // NULL.
    std::vector<Linha> resultado;
    for (dados.first(); !dados.eof(); dados.next()) {
        Linha linha;
        for (int i = 0; i < dados.fieldCount(); ++i)
            linha.push_back(dados.field(i).isNull() ? std::nullopt : std::optional(dados.field(i).asString()));
        resultado.push_back(linha);
    }
    return resultado;
}

// Row 1214 has no DESCRICAO attribute, so it must read as NULL rather than as an empty string.
const std::vector<Linha> esperado{
    {u"1001"_qs, u"RECURSOS ORDINÁRIOS"_qs},
    {u"1101"_qs, u"EDUCAÇÃO - 25% D'ÁGUA"_qs},
    {u"1214"_qs, std::nullopt},
};

const QByteArray campos = R"(<METADATA><FIELDS><FIELD attrname="CODIGO" fieldtype="string" WIDTH="4"/>)"
                          R"(<FIELD attrname="DESCRICAO" fieldtype="string" WIDTH="60"/></FIELDS><PARAMS/></METADATA>)";

// Puts the declaration, the DATAPACKET element, the metadata and the rows together with no
// escaping, so the row bytes must already be well formed.
QByteArray pacote(const QByteArray &declaracao, const QByteArray &metadados, const QByteArray &linhas)
{
    return declaracao + "  <DATAPACKET Version=\"2.0\">" + metadados + "<ROWDATA>" + linhas + "</ROWDATA></DATAPACKET>";
}

const QByteArray plano = R"(<?xml version="1.0" standalone="yes"?>)";

struct Variante {
    const char *nome;
    QByteArray bytes;
};

std::vector<Variante> variantes()
{
    // The rows already use &apos;, so the same text works once encoded as UTF-8 and once as
    // Windows-1252.
    const QString texto = u"<ROW CODIGO=\"1001\" DESCRICAO=\"RECURSOS ORDINÁRIOS\"/>"
                          u"<ROW CODIGO=\"1101\" DESCRICAO=\"EDUCAÇÃO - 25% D&apos;ÁGUA\"/>"
                          u"<ROW CODIGO=\"1214\"/>"_qs;
    // The variants are: declared UTF-8; an undeclared encoding with Windows-1252 bytes; ASCII with
    // decimal and hex references; FixedChar fields padded with blanks that must be trimmed;
    // columns matched by name despite their order, case and an extra boolean; and rows with
    // RowState values and a change log, from which only the three rows of esperado may come out,
    // 1101 with its later description.
    return {
        {"declared UTF-8",
         pacote(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", campos, texto.toUtf8())},
        {"raw Windows-1252", pacote(plano, campos, text::encodeWin1252(texto))},
        {"character references",
         pacote(plano, campos,
                "<ROW CODIGO=\"1001\" DESCRICAO=\"RECURSOS ORDIN&#193;RIOS\"/>"
                "<ROW CODIGO=\"1101\" DESCRICAO=\"EDUCA&#199;&#195;O - 25% D'&#xC1;GUA\"/><ROW CODIGO=\"1214\"/>")},
        {"padded fixed-width values",
         pacote(plano,
                R"(<METADATA><FIELDS><FIELD attrname="CODIGO" fieldtype="string" SUBTYPE="FixedChar" WIDTH="8"/>)"
                R"(<FIELD attrname="DESCRICAO" fieldtype="string" SUBTYPE="FixedChar" WIDTH="30"/></FIELDS>)"
                R"(<PARAMS/></METADATA>)",
                text::encodeWin1252(u"<ROW CODIGO=\"1001    \" DESCRICAO=\"RECURSOS ORDINÁRIOS           \"/>"
                                    u"<ROW CODIGO=\"1101    \" DESCRICAO=\"EDUCAÇÃO - 25% D'ÁGUA         \"/>"
                                    u"<ROW CODIGO=\"1214    \"/>"_qs))},
        {"other column order, extra column, lower-case names",
         pacote(plano,
                R"(<METADATA><FIELDS><FIELD attrname="descricao" fieldtype="string" WIDTH="60"/>)"
                R"(<FIELD attrname="ATIVO" fieldtype="boolean"/><FIELD attrname="codigo" fieldtype="string" WIDTH="4"/>)"
                R"(</FIELDS><PARAMS/></METADATA>)",
                text::encodeWin1252(u"<ROW descricao=\"RECURSOS ORDINÁRIOS\" ATIVO=\"TRUE\" codigo=\"1001\"/>"
                                    u"<ROW descricao=\"EDUCAÇÃO - 25% D'ÁGUA\" codigo=\"1101\"/>"
                                    u"<ROW codigo=\"1214\" ATIVO=\"FALSE\"/>"_qs))},
        {"rows with change-log states",
         pacote(plano,
                R"(<METADATA><FIELDS><FIELD attrname="CODIGO" fieldtype="string" WIDTH="4"/>)"
                R"(<FIELD attrname="DESCRICAO" fieldtype="string" WIDTH="60"/></FIELDS>)"
                R"(<PARAMS CHANGE_LOG="3 0 2 4 0 4 5 2 8"/></METADATA>)",
                text::encodeWin1252(u"<ROW CODIGO=\"1001\" DESCRICAO=\"RECURSOS ORDINÁRIOS\"/>"
                                    u"<ROW RowState=\"1\" CODIGO=\"1101\" DESCRICAO=\"ANTIGA\"/>"
                                    u"<ROW RowState=\"2\" CODIGO=\"9999\" DESCRICAO=\"APAGADA\"/>"
                                    u"<ROW RowState=\"4\" CODIGO=\"1214\"/>"
                                    u"<ROW RowState=\"8\" CODIGO=\"1101\" DESCRICAO=\"EDUCAÇÃO - 25% D'ÁGUA\"/>"_qs))},
    };
}

} // namespace

TEST(LeitorTabelaTCE, everyVariantOfTheCourtFileGivesTheSameTable)
{
    TabdefTeste instalacao;
    for (const Variante &variante : variantes()) {
        SCOPED_TRACE(variante.nome);
        // The same file is overwritten on each pass, so each variant is read alone.
        instalacao.escreveTabela(tabelas_tce::FonteRecurso.arquivo, variante.bytes);
        data::DataSet dados;
        ASSERT_TRUE(CarregaTabelaTCE(dados, tabelas_tce::FonteRecurso));
        EXPECT_EQ(linhas(dados), esperado);
        // Loading leaves no pending changes, and DESCRICAO gets LarguraPadraoTCE even though the
        // files declare 60 or 30.
        EXPECT_EQ(dados.changeCount(), 0);
        EXPECT_EQ(dados.fieldByName(u"DESCRICAO"_qs).size(), LarguraPadraoTCE);
    }
}

TEST(LeitorTabelaTCE, theReaderDeclaresItsOwnWidthsWhateverTheFileSays)
{
    TabdefTeste instalacao;
    instalacao.escreveTabela(tabelas_tce::FonteRecurso.arquivo, variantes().front().bytes);
    data::DataSet estreita;
    // A width of 2 makes CODIGO two characters wide, and 1001 is cut to "10".
    ASSERT_TRUE(CarregaTabelaTCE(estreita, tabelas_tce::FonteRecurso, 2));
    EXPECT_EQ(estreita.fieldByName(u"CODIGO"_qs).size(), 2);
    EXPECT_EQ(estreita.fieldByName(u"CODIGO"_qs).asString(), u"10"_qs);
}

TEST(LeitorTabelaTCE, aMissingFileOpensEmptyAndSaysSo)
{
    TabdefTeste instalacao;
    data::DataSet dados;
    // A missing file returns false but still leaves an open, empty set whose field names are
    // exactly the table's column list.
    EXPECT_FALSE(CarregaTabelaTCE(dados, tabelas_tce::ReceitaOrcamentaria));
    EXPECT_TRUE(dados.isActive());
    EXPECT_TRUE(dados.isEmpty());
    EXPECT_EQ(dados.fieldNames(), tabelas_tce::ReceitaOrcamentaria.colunas);
}

TEST(LeitorTabelaTCE, theFileIsFoundWhateverTheCaseOfItsName)
{
    TabdefTeste instalacao;
    // The name is written in lower case, yet the reader finds it under the table's own name and
    // reads all 3 rows.
    instalacao.escreveTabela(u"tcepb_fonte_recurso_2019.xml"_qs, variantes().front().bytes);
    data::DataSet dados;
    EXPECT_TRUE(CarregaTabelaTCE(dados, tabelas_tce::FonteRecurso));
    EXPECT_EQ(dados.recordCount(), 3);
}

TEST(LeitorTabelaTCE, theListsRowLimitDoesNotCutTheFile)
{
    TabdefTeste instalacao;
    instalacao.escreveTabela(tabelas_tce::FonteRecurso.arquivo, variantes().front().bytes);
    data::DataSet dados;
    PreparaTabelaTCE(dados, tabelas_tce::FonteRecurso);
    // The hook refuses every insert from the moment it is set. LeTabelaTCE still loads all 3 rows,
    // so reading does not go through it, while a later append does.
    dados.beforeInsert = [](data::DataSet &) { throw data::Abort(); };
    LeTabelaTCE(dados, instalacao.arquivo(tabelas_tce::FonteRecurso.arquivo));
    EXPECT_EQ(dados.recordCount(), 3);
    EXPECT_THROW(dados.append(), data::Abort);
}

TEST(LeitorTabelaTCE, aMalformedFileIsAnErrorThatNamesTheReason)
{
    TabdefTeste instalacao;
    // The file stops right after <METADATA>, and reading it throws data::DatabaseError instead of
    // returning false.
    instalacao.escreveTabela(tabelas_tce::FonteRecurso.arquivo, "<DATAPACKET Version=\"2.0\"><METADATA>");
    data::DataSet dados;
    EXPECT_THROW(CarregaTabelaTCE(dados, tabelas_tce::FonteRecurso), data::DatabaseError);
}

TEST(LeitorTabelaTCE, everyDemoTableReadsByItsColumns)
{
    TabdefTeste instalacao;
    for (const TabelaTCE *tabela :
         {&tabelas_tce::FonteRecurso, &tabelas_tce::ReceitaExtra, &tabelas_tce::DespesaExtra,
          &tabelas_tce::ObjetivoMilenio, &tabelas_tce::ReceitaOrcamentaria, &tabelas_tce::SubElemento,
          &tabelas_tce::Elemento}) {
        SCOPED_TRACE(tabela->arquivo.toStdString());
        instalacao.copiaDemo(tabela->arquivo);
        data::DataSet dados;
        ASSERT_TRUE(CarregaTabelaTCE(dados, *tabela));
        // Each demo table must load with more than three rows and with no empty value in any key
        // column.
        EXPECT_GT(dados.recordCount(), 3);
        for (dados.first(); !dados.eof(); dados.next())
            for (const QString &coluna : tabela->chave)
                EXPECT_FALSE(dados.fieldByName(coluna).asString().isEmpty());
    }
}

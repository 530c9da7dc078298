/*
 * Tests the data module behind the sub-element list. _Show(code, element, unfolding) loads the
 * sub-element table into cdsCATEC and places the cursor, and _Pesquisar(code, description,
 * element) refilters it. Most tests write a small table through tabelaTresDigitos, one copies the
 * demo table with its two-digit sub-elements, and one provides no file at all. The dataset accepts
 * neither appended nor removed rows.
 */
#include "registers/picklists/TDM_ListaCATEC.h"

#include "registers/courttables/TabelaTCE.h"
#include "tests/registers/TabdefTeste.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;
using testsupport::TabdefTeste;
using testsupport::valoresColuna;

namespace {

/// A sub-element table with three-digit sub-elements, as the court's later
/// tables write them, and `extras` further rows of element 30.
QByteArray tabelaTresDigitos(int extras = 0)
{
    // Four fixed rows: three of element 30 and one of element 39, which every element-30 filter
    // must leave out. Accented letters are written as numeric character references, and one
    // description carries an apostrophe and a percent sign for the literal-match cases.
    QByteArray linhas = "<ROW ELEMENTO=\"30\" SUB=\"001\" DESCRICAO=\"COMBUST&#205;VEIS\"/>"
                        "<ROW ELEMENTO=\"30\" SUB=\"007\" DESCRICAO=\"G&#202;NEROS DE ALIMENTA&#199;&#195;O\"/>"
                        "<ROW ELEMENTO=\"30\" SUB=\"099\" DESCRICAO=\"OUTROS MATERIAIS D'&#193;GUA 10%\"/>"
                        "<ROW ELEMENTO=\"39\" SUB=\"001\" DESCRICAO=\"SERVI&#199;OS\"/>";
    // The extra rows get SUB values counting up from 100. For example, extras = 280 gives 100
    // through 379, all under element 30, so element 30 then holds 283 rows.
    for (int i = 0; i < extras; ++i)
        linhas += "<ROW ELEMENTO=\"30\" SUB=\"" + QByteArray::number(100 + i) + "\" DESCRICAO=\"EXTRA\"/>";
    // Wraps the rows in the DATAPACKET layout, declaring ELEMENTO 2, SUB 3 and DESCRICAO 256
    // characters wide.
    return "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
           "<FIELD attrname=\"ELEMENTO\" fieldtype=\"string\" WIDTH=\"2\"/>"
           "<FIELD attrname=\"SUB\" fieldtype=\"string\" WIDTH=\"3\"/>"
           "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/></FIELDS><PARAMS/></METADATA>"
           "<ROWDATA>" + linhas + "</ROWDATA></DATAPACKET>";
}

// Reads SUB on the current row, i.e. the row _Show or a search left the cursor on.
QString subAtual(data::DataSet &dados)
{
    return dados.fieldByName(u"SUB"_qs).asString();
}

} // namespace

TEST(TDM_ListaCATEC, openedOnElement30Unfolding01ItStartsOnSub001)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    instalacao.escreveTabela(tabelas_tce::SubElemento.arquivo, tabelaTresDigitos());
    TDM_ListaCATEC dm;
    // The table has no SUB "01", yet the cursor lands on 001. Likewise unfolding 07 below lands on
    // 007, so a two-digit unfolding finds the three-digit sub-element of the same value.
    dm._Show(QString(), u"30"_qs, u"01"_qs);
    EXPECT_EQ(valoresColuna(dm.cdsCATEC, u"SUB"_qs), (QStringList{u"001"_qs, u"007"_qs, u"099"_qs}));
    EXPECT_EQ(subAtual(dm.cdsCATEC), u"001"_qs);
    dm._Show(QString(), u"30"_qs, u"07"_qs);
    EXPECT_EQ(subAtual(dm.cdsCATEC), u"007"_qs);
    EXPECT_TRUE(interacao.messages.empty());
}

TEST(TDM_ListaCATEC, inATableOfTwoDigitSubElementsTheUnfoldingItselfIsFound)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    // The demo table writes its sub-elements with two digits, so unfolding 07 is found as itself.
    instalacao.copiaDemo(tabelas_tce::SubElemento.arquivo);
    TDM_ListaCATEC dm;
    // Element 30 of the demo table shows nine rows.
    dm._Show(QString(), u"30"_qs, u"07"_qs);
    EXPECT_EQ(subAtual(dm.cdsCATEC), u"07"_qs);
    EXPECT_EQ(dm.cdsCATEC.recordCount(), 9);
}

TEST(TDM_ListaCATEC, searchesWithinTheElement)
{
    struct Caso {
        const char *codigo;
        const char *descricao;
        QStringList esperado;
    };
    // Code "0" is a prefix of all three element-30 rows, and element 39's 001 never shows. A
    // percent sign or apostrophe typed as a code matches no code at all, rather than acting as a
    // wildcard.
    const Caso casos[] = {
        {"0", "", {u"001"_qs, u"007"_qs, u"099"_qs}},
        {"09", "", {u"099"_qs}},
        {"", "aliment", {u"007"_qs}},
        {"00", "aliment", {u"001"_qs, u"007"_qs}}, // the code wins over the description
        {"", "", {u"001"_qs, u"007"_qs, u"099"_qs}},
        {"", "'", {u"099"_qs}},                    // typed characters match as themselves
        {"", "10%", {u"099"_qs}},
        {"%", "", {}},
        {"'", "", {}},
    };
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    instalacao.escreveTabela(tabelas_tce::SubElemento.arquivo, tabelaTresDigitos());
    TDM_ListaCATEC dm;
    // Shown with empty code and unfolding. Each case then refilters the same dataset, so a case
    // does not depend on the filter the case before it left.
    dm._Show(QString(), u"30"_qs, QString());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string("[") + caso.codigo + "] [" + caso.descricao + "]");
        // The element is passed again to every search, which keeps each result inside element 30.
        dm._Pesquisar(QString::fromUtf8(caso.codigo), QString::fromUtf8(caso.descricao), u"30"_qs);
        EXPECT_EQ(valoresColuna(dm.cdsCATEC, u"SUB"_qs), caso.esperado);
    }
}

TEST(TDM_ListaCATEC, aTypedCodeRunsTheSearchOnShow)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    instalacao.escreveTabela(tabelas_tce::SubElemento.arquivo, tabelaTresDigitos());
    TDM_ListaCATEC dm;
    // A code given to _Show filters at once, as though it had been typed and searched.
    dm._Show(u"09"_qs, u"30"_qs, QString());
    EXPECT_EQ(valoresColuna(dm.cdsCATEC, u"SUB"_qs), (QStringList{u"099"_qs}));
}

TEST(TDM_ListaCATEC, aMissingFileIsReportedAndTheListShowsEmpty)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    TDM_ListaCATEC dm;
    dm._Show(QString(), u"30"_qs, u"01"_qs);
    // The whole text is compared, including the trailing space after "Atualização".
    EXPECT_EQ(interacao.lastText(), u"Arquivo XML não encontrado, faça o Download do Módulo:\n\n"
                                    u"Arquivos Auxiliares (Tabdef)\n\nInstale a Atualização "_qs);
    // Even without a file the dataset is open and empty, so the grid and a later search still have
    // an active dataset to work on.
    EXPECT_TRUE(dm.cdsCATEC.isActive());
    EXPECT_TRUE(dm.cdsCATEC.isEmpty());
    EXPECT_NO_THROW(dm._Pesquisar(u"0"_qs, QString(), u"30"_qs));
}

TEST(TDM_ListaCATEC, theListTakesNoRowBeyondItsLimitAndDeletesNone)
{
    ScriptedInteraction interacao;
    TabdefTeste instalacao;
    // 280 extra rows of element 30 are written.
    instalacao.escreveTabela(tabelas_tce::SubElemento.arquivo, tabelaTresDigitos(280));
    TDM_ListaCATEC dm;
    dm._Show(QString(), u"30"_qs, QString());
    // Loading is not cut at any row limit. Only append and remove are refused afterwards, each
    // throwing data::Abort and leaving the count unchanged.
    EXPECT_EQ(dm.cdsCATEC.recordCount(), 283) << "the file is read whole";
    EXPECT_THROW(dm.cdsCATEC.append(), data::Abort);
    EXPECT_THROW(dm.cdsCATEC.remove(), data::Abort);
    EXPECT_EQ(dm.cdsCATEC.recordCount(), 283);
}

/*
 * Exercises TFrmPesqUnidadeOrc, the entity search over TABEMPRESA, both through its widgets and
 * through the static MontaPesquisa, which returns SQL text plus named parameters. The Opcoes
 * button group picks the mode: Contem, ComecaCom or Codigo. Enter or the search button refills
 * cdsEntidades and hands focus to the grid. The parameterised suite runs each mode against fixed
 * entity codes. The remaining tests cover refusing non-numeric codes, copying the current row into
 * EMPRESA and NOME, sorting by header clicks, and clearing both after an empty result.
 */
#include "core/lookup/TFrmPesqUnidadeOrc.h"
#include "platform/text/Conversion.h"
#include "tests/core/support/LookupDatabase.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class PesqUnidadeOrc : public LookupDatabase {};

// One case of the suite: the mode, the raw text typed, and the EMPRESA codes expected in the order
// the dataset lists them.
struct SearchCase {
    TFrmPesqUnidadeOrc::Opcao opcao;
    const char *typed;
    std::vector<int> entities;
};

class PesqUnidadeOrcSearch : public LookupDatabase, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PesqUnidadeOrcSearch, findsTheEntitiesOfEachMode)
{
    const SearchCase &c = GetParam();
    TFrmPesqUnidadeOrc form(*connection);
    showActive(form);
    // Button ids equal the Opcao values, so the enum converts straight to an id. Choosing a mode
    // also puts focus in the search edit.
    form.Opcoes->button(int(c.opcao))->click();
    EXPECT_TRUE(form.edPesquisa->hasFocus());
    form.edPesquisa->setText(QString::fromUtf8(c.typed));
    QTest::keyClick(form.edPesquisa, Qt::Key_Return);
    EXPECT_TRUE(interaction.messages.empty()) << interaction.lastText().toStdString();
    std::vector<int> found;
    for (const QString &empresa : column(form.cdsEntidades, QStringLiteral("EMPRESA")))
        found.push_back(empresa.toInt());
    EXPECT_EQ(found, c.entities);
    EXPECT_TRUE(form.DBGrid1->hasFocus());
}

using Opcao = TFrmPesqUnidadeOrc::Opcao;
// A semicolon splits the text into words that must all match, so "municipal; novo" finds 1 and 2.
// "fundo;saúde" finds nothing while "fundo;SAÚDE" finds 2, because upper-casing leaves lower-case
// accented letters as they are. Empty or blank text lists all six, Codigo trims " 2 " to 2, and
// quoted or OR-laden text finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, PesqUnidadeOrcSearch,
    ::testing::Values(SearchCase{Opcao::Contem, "cent", {3, 4}}, SearchCase{Opcao::ComecaCom, "cent", {3}},
                      SearchCase{Opcao::ComecaCom, "", {1, 2, 3, 4, 5, 6}},
                      SearchCase{Opcao::Contem, "   ", {1, 2, 3, 4, 5, 6}}, SearchCase{Opcao::Codigo, " 2 ", {2}},
                      SearchCase{Opcao::ComecaCom, "fundo;saúde", {}}, SearchCase{Opcao::ComecaCom, "fundo;SAÚDE", {2}},
                      SearchCase{Opcao::Contem, "municipal; novo", {1, 2}},
                      SearchCase{Opcao::Contem, "d'avila", {5}}, SearchCase{Opcao::ComecaCom, "1 OR 1=1", {}},
                      SearchCase{Opcao::Contem, "x' OR 'a'='a", {}},
                      SearchCase{Opcao::Contem, "') OR (1=1", {}},
                      // Patterns longer than the column: the whole name with its "%", and more.
                      SearchCase{Opcao::ComecaCom, SECRETARIA, {6}}, SearchCase{Opcao::Contem, SECRETARIA, {6}},
                      SearchCase{Opcao::ComecaCom, SECRETARIA " " SECRETARIA, {}}));

TEST_F(PesqUnidadeOrc, codeSearchRefusesAnythingButANumber)
{
    TFrmPesqUnidadeOrc form(*connection);
    form.show();
    form.Opcoes->button(int(Opcao::Codigo))->click();
    // Typed key by key and run with the button rather than Enter, so the error comes from the
    // button path.
    QTest::keyClicks(form.edPesquisa, QStringLiteral("1 OR 1=1"));
    QTest::mouseClick(form.btnPesquisar, Qt::LeftButton);
    // The refusal shows exactly one message naming the typed text. MontaPesquisa itself throws
    // text::ConversionError for any code that is not a whole integer.
    ASSERT_EQ(interaction.messages.size(), 1u);
    EXPECT_TRUE(interaction.lastText().contains(QStringLiteral(u"'1 OR 1=1' não é um valor inteiro válido")))
        << interaction.lastText().toStdString();
    EXPECT_EQ(form.cdsEntidades.recordCount(), 6) << "the list stays as it was";
    EXPECT_THROW(TFrmPesqUnidadeOrc::MontaPesquisa(Opcao::Codigo, QStringLiteral("2;DROP TABLE X")),
                 text::ConversionError);
}

TEST_F(PesqUnidadeOrc, searchTextIsBoundNeverWritten)
{
    // Traced: the SQL gets three LIKE terms, each a bound parameter cast to VARCHAR(32765). The
    // first parameter is a bare "%", followed by one per word. Each word is upper-cased with ã
    // left as typed, and the leading space after the semicolon is kept, so the second word becomes
    // "% D'AVILA%".
    const auto p = TFrmPesqUnidadeOrc::MontaPesquisa(Opcao::Contem, QStringLiteral(u"joão; d'avila"));
    EXPECT_EQ(p.sql, QStringLiteral("SELECT DISTINCT   EMPRESA,   NOME FROM TABEMPRESA  WHERE "
                                    " (Upper(NOME) like CAST(:NOME1 AS VARCHAR(32765))) AND "
                                    " (Upper(NOME) like CAST(:NOME2 AS VARCHAR(32765))) AND "
                                    " (Upper(NOME) like CAST(:NOME3 AS VARCHAR(32765))) "));
    ASSERT_EQ(p.parametros.size(), 3u);
    EXPECT_EQ(p.parametros[0].second.toString(), QStringLiteral("%"));
    EXPECT_EQ(p.parametros[1].second.toString(), QStringLiteral(u"%JOãO%"));
    EXPECT_EQ(p.parametros[2].second.toString(), QStringLiteral("% D'AVILA%"));
    // A blank code yields the SELECT with no WHERE at all, which lists every entity.
    EXPECT_EQ(TFrmPesqUnidadeOrc::MontaPesquisa(Opcao::Codigo, QStringLiteral(" ")).sql,
              QStringLiteral("SELECT DISTINCT   EMPRESA,   NOME FROM TABEMPRESA "));
}

TEST_F(PesqUnidadeOrc, entitySearchCopiesTheCurrentRowAndSortsByTitle)
{
    TFrmPesqUnidadeOrc form(*connection);
    form.show();
    // Showing the form copies the first row, entity 1, into EMPRESA. The last and previous buttons
    // keep EMPRESA and NOME in step with the cursor.
    EXPECT_EQ(form.EMPRESA, QStringLiteral("1"));
    QTest::mouseClick(form.btnUltimo, Qt::LeftButton);
    EXPECT_EQ(form.EMPRESA, QStringLiteral("6"));
    EXPECT_EQ(form.NOME, QStringLiteral(SECRETARIA));
    QTest::mouseClick(form.btnAnterior, Qt::LeftButton);
    EXPECT_EQ(form.EMPRESA, QStringLiteral("5"));
    EXPECT_EQ(form.NOME, QStringLiteral("CONSORCIO D'AVILA"));

    QHeaderView *titles = form.DBGrid1->horizontalHeader();
    // Five pixels into section 1, the NOME title, halfway down the header. The first click puts
    // entity 3 first (ascending by name), and the second puts entity 6 first (descending).
    const QPoint nameTitle(titles->sectionViewportPosition(1) + 5, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, nameTitle);
    EXPECT_EQ(column(form.cdsEntidades, QStringLiteral("EMPRESA")).first(), QStringLiteral("3"));
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, nameTitle);
    EXPECT_EQ(column(form.cdsEntidades, QStringLiteral("EMPRESA")).first(), QStringLiteral("6"));

    // In the descending order, record 2 is the prefeitura. Enter on the grid accepts it with
    // result 1 and copies its name into NOME.
    form.cdsEntidades.setRecNo(2);
    QTest::keyClick(form.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.NOME, QStringLiteral(u"PREFEITURA MUNICIPAL DE AÇUDE NOVO"));
}

TEST_F(PesqUnidadeOrc, anEmptyResultLeavesNoStaleEntity)
{
    // A search that matches nothing must clear EMPRESA and NOME rather than keep the previous
    // row's values.
    TFrmPesqUnidadeOrc form(*connection);
    showActive(form);
    QTest::keyClicks(form.edPesquisa, QStringLiteral("nenhuma"));
    QTest::keyClick(form.edPesquisa, Qt::Key_Return);
    EXPECT_TRUE(form.cdsEntidades.isEmpty());
    EXPECT_EQ(form.EMPRESA, QString());
    EXPECT_EQ(form.NOME, QString());
}

} // namespace

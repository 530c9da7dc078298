/*
 * Drives the generic lookup form TfrmCosulta against the lookup test database. Before showing the
 * form, the caller sets a base SELECT and two WHERE fragments, one for code and one for
 * description, through _FILTRO, _CODIGO and _DESCRICAO. Searches then refill the data module's cds
 * dataset. The tests cover filtering by each edit, Enter and the arrow keys moving focus, and
 * typed quotes and SQL words matching nothing instead of changing the query. They also cover a
 * double click in the grid choosing a row.
 */
#include "core/lookup/TDM_Consulta.h"
#include "core/lookup/TfrmCosulta.h"
#include "tests/core/support/LookupDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class Cosulta : public LookupDatabase {};

// The pieces are set before show because the tests expect all seven rows to be listed as soon as
// the form is shown.
void prepare(TfrmCosulta &form)
{
    form._FILTRO = QStringLiteral("SELECT VINGRUPO, VINCODIGO, VINCODIGONOME FROM VINCODIGO");
    form._CODIGO = QStringLiteral(" where UPPER(VINCODIGO) LIKE ");
    form._DESCRICAO = QStringLiteral(" And UPPER(VINCODIGONOME) LIKE ");
    form.show();
}

TEST_F(Cosulta, genericSearchListsEverythingThenFilters)
{
    TfrmCosulta form(*connection);
    prepare(form);
    showActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cosulta ..."));
    EXPECT_EQ(form.Dm->cds.recordCount(), 7);

    form.EdDescricao->setFocus();
    // Typed in lower case, yet the UPPER in the fragment makes it match the names in groups 002
    // and 003.
    QTest::keyClicks(form.EdDescricao, QStringLiteral("impostos"));
    QTest::keyClick(form.EdDescricao, Qt::Key_Return);
    EXPECT_EQ(column(form.Dm->cds, QStringLiteral("VINGRUPO")), QStringList({"002", "003"}));
    EXPECT_FALSE(form.EdDescricao->hasFocus()) << "Enter also moves on";

    form.EdCodigo->setFocus();
    // "2" in the code edit together with "impostos" still in the description matches no row, and
    // Enter on the code edit passes focus on to the description.
    QTest::keyClicks(form.EdCodigo, QStringLiteral("2"));
    QTest::keyClick(form.EdCodigo, Qt::Key_Return);
    EXPECT_EQ(form.Dm->cds.recordCount(), 0);
    EXPECT_TRUE(form.EdDescricao->hasFocus());

    // Code "01" alone, with the description cleared, keeps the rows of groups 001, 002, 003 and
    // 009.
    form.EdCodigo->setText(QStringLiteral("01"));
    form.EdDescricao->clear();
    QTest::mouseClick(form.BitProcurar, Qt::LeftButton);
    EXPECT_EQ(column(form.Dm->cds, QStringLiteral("VINGRUPO")), QStringList({"001", "002", "003", "009"}))
        << "a pattern wider than the three-character code column";

    form.EdCodigo->clear();
    QTest::mouseClick(form.BitProcurar, Qt::LeftButton);
    EXPECT_EQ(form.Dm->cds.recordCount(), 7) << "both edits empty list every row";
    EXPECT_TRUE(interaction.messages.empty()) << interaction.lastText().toStdString();
}

TEST_F(Cosulta, genericSearchTextNeverBecomesSql)
{
    TfrmCosulta form(*connection);
    prepare(form);
    // Each string carries quotes, comment marks or a second statement. Each one finds zero rows
    // and raises no message, so it was compared as plain text. The final empty search still
    // listing seven rows shows the table was left unchanged.
    for (const char *typed : {"' OR 1=1 --", "%' OR ''='", "x'; DELETE FROM VINCODIGO; --"}) {
        form.EdDescricao->setText(QString::fromLatin1(typed));
        QTest::mouseClick(form.BitProcurar, Qt::LeftButton);
        EXPECT_EQ(form.Dm->cds.recordCount(), 0) << typed;
    }
    EXPECT_TRUE(interaction.messages.empty()) << interaction.lastText().toStdString();
    form.EdDescricao->clear();
    QTest::mouseClick(form.BitProcurar, Qt::LeftButton);
    EXPECT_EQ(form.Dm->cds.recordCount(), 7);
}

TEST_F(Cosulta, genericSearchKeysMoveBetweenInputsAndGridChoosesRow)
{
    TfrmCosulta form(*connection);
    prepare(form);
    showActive(form);
    form.EdDescricao->setFocus();
    // Up on the description goes back to the code edit and Down returns, without a mouse.
    QTest::keyClick(form.EdDescricao, Qt::Key_Up);
    EXPECT_TRUE(form.EdCodigo->hasFocus());
    QTest::keyClick(form.EdCodigo, Qt::Key_Down);
    EXPECT_TRUE(form.EdDescricao->hasFocus());
    // The data module's Comando reads the edit it knows as Tela.EdCodigo, which must give the same
    // text as the form's own code edit.
    EXPECT_EQ(form.Dm->Comando(QStringLiteral("PEGA_TEXTO"), QStringLiteral("EDIT"), form.Dm->Tela.EdCodigo),
              form.EdCodigo->text());

    // Model row 2 is the third record. A click selects it and the double click accepts, so the
    // dataset ends on record number 3, counted from 1.
    const QPoint third = form.DbGrid1->visualRect(form.DbGrid1->model()->index(2, 0)).center();
    QTest::mouseClick(form.DbGrid1->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(form.DbGrid1->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.Dm->cds.recNo(), 3);
}

} // namespace

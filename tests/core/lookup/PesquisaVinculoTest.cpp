/*
 * Checks TFrmPesquisaVinculo, which shows the links of cdsLocVinculo as a two-level tree. Groups
 * sit at the top with each link under its group, labelled by code and name separated by three
 * spaces. With CHECK ticked, as on show, only links in use appear. Unticking lists every link,
 * including one whose group has no name. Selecting a tree item moves the dataset to that link,
 * Enter accepts with result 1, and clearing the selection shows a warning.
 */
#include "core/lookup/TFrmPesquisaVinculo.h"
#include "tests/core/support/LookupDatabase.h"

#include <QCheckBox>
#include <QTreeWidget>

namespace {

class PesquisaVinculo : public LookupDatabase {};

// Flattens the tree into one list, with groups as they read and children indented by two spaces,
// so a whole tree compares in one assertion. Only two levels are walked.
QStringList treeLabels(const QTreeWidget *tree)
{
    QStringList labels;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem *group = tree->topLevelItem(g);
        labels << group->text(0);
        for (int c = 0; c < group->childCount(); ++c)
            labels << QStringLiteral("  ") + group->child(c)->text(0);
    }
    return labels;
}

TEST_F(PesquisaVinculo, linkTreeGroupsTheLinksInUse)
{
    TFrmPesquisaVinculo form(*connection);
    form.show();
    EXPECT_TRUE(interaction.messages.empty()) << interaction.lastText().toStdString();
    EXPECT_TRUE(form.CHECK->isChecked());
    EXPECT_EQ(treeLabels(form.TreeView1),
              QStringList({QStringLiteral("001   RECURSOS ORDINÁRIOS"), QStringLiteral("  001 001   RECURSOS PRÓPRIOS"),
                           QStringLiteral("002   EDUCAÇÃO"), QStringLiteral("  002 001   IMPOSTOS - MANUTENÇÃO DO ENSINO"),
                           QStringLiteral("  002 002   FUNDEB - MAGISTÉRIO 60%"), QStringLiteral("003   SAÚDE"),
                           QStringLiteral("  003 001   IMPOSTOS - AÇÕES DE SAÚDE"),
                           QStringLiteral("  003 002   TRANSFERÊNCIAS DO SUS")}));
    // The first group starts expanded, so its links are visible without a click.
    EXPECT_TRUE(form.TreeView1->topLevelItem(0)->isExpanded());
}

TEST_F(PesquisaVinculo, uncheckingListsEveryLinkEvenWithoutGroup)
{
    TFrmPesquisaVinculo form(*connection);
    showActive(form);
    QTest::mouseClick(form.CHECK, Qt::LeftButton);
    const QStringList labels = treeLabels(form.TreeView1);
    EXPECT_TRUE(labels.contains(QStringLiteral("  001 099   CONVÊNIO A RELACIONAR")));
    // Unticked, the list ends with group 009. Its name is empty, so the group label is only the
    // code and three spaces.
    EXPECT_EQ(labels.mid(labels.size() - 2),
              QStringList({QStringLiteral("009   "), QStringLiteral("  009 001   SEM GRUPO")}));
    // Toggling the check box hands focus back to the tree.
    EXPECT_TRUE(form.TreeView1->hasFocus());
}

TEST_F(PesquisaVinculo, clickingAGroupChoosesItsFirstLink)
{
    TFrmPesquisaVinculo form(*connection);
    form.show();
    // The second top-level item is the 002 group; clicking it moves the selection onto its first
    // link, 002 001.
    QTreeWidgetItem *education = form.TreeView1->topLevelItem(1);
    QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {},
                      form.TreeView1->visualItemRect(education).center());
    EXPECT_EQ(form.TreeView1->currentItem(), education->child(0));
    EXPECT_EQ(form.cdsLocVinculo.fieldByName(QStringLiteral("VINGRUPO")).asString(), QStringLiteral("002"));
    EXPECT_EQ(form.cdsLocVinculo.fieldByName(QStringLiteral("VINCODIGO")).asString(), QStringLiteral("001"));

    // Third group, second child: link 003 002, which Enter accepts and copies into the dataset.
    form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(2)->child(1));
    QTest::keyClick(form.TreeView1, Qt::Key_Return);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.cdsLocVinculo.fieldByName(QStringLiteral("VINGRUPO")).asString(), QStringLiteral("003"));
    EXPECT_EQ(form.cdsLocVinculo.fieldByName(QStringLiteral("VINCODIGO")).asString(), QStringLiteral("002"));
    EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(PesquisaVinculo, losingTheSelectionAsksForALink)
{
    TFrmPesquisaVinculo form(*connection);
    form.show();
    ASSERT_TRUE(interaction.messages.empty()) << "building the tree asks nothing";
    // Clearing the current item alone raises the "Atenção" warning, while building the tree raised
    // none.
    form.TreeView1->setCurrentItem(nullptr);
    ASSERT_EQ(interaction.messages.size(), 1u);
    EXPECT_EQ(interaction.messages.front().title, QStringLiteral("Atenção"));
    EXPECT_EQ(interaction.lastText(), QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
}

} // namespace

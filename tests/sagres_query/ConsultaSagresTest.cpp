#include "core/app/FabricaTelas.h"
#include "sagres_query/screens/TFrmConsultaSagres.h"

#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// The entry dialog with the listing it opens replaced by a record of the
/// kinds asked for.
struct Dialogo {
    Dialogo()
    {
        dialogo.Modulo().AbreListagem = [this](const TipoListagem &tipo) { abertas.push_back(tipo.classeForm); };
    }
    TFrmConsultaSagres dialogo;
    std::vector<QString> abertas;
};

} // namespace

TEST(TFrmConsultaSagres, seventeenItemsInTwoColumnsNoneChosen)
{
    TFrmConsultaSagres dialogo;
    EXPECT_EQ(dialogo.windowTitle(), u"Consulta a base de dados do SAGRES"_s);
    dialogo.adjustSize();
    EXPECT_GE(dialogo.width(), 438);
    for (QRadioButton *item : dialogo.Itens)
        EXPECT_GE(item->width(), item->sizeHint().width()) << item->text().toStdString();
    ASSERT_EQ(dialogo.Itens.size(), 17u);
    EXPECT_EQ(dialogo.Itens[0]->text(), u"Liquidações"_s);
    EXPECT_EQ(dialogo.Itens[16]->text(), u"Restos de Estornos de Liquidações"_s);
    for (QRadioButton *item : dialogo.Itens)
        EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(dialogo.BitSair->text(), u"&Fechar"_s);
    EXPECT_TRUE(FabricaTelas::Programa().Registrada(u"TFrmConsultaSagres"_s));
}

TEST(TFrmConsultaSagres, choosingAnItemOpensItsListingMarksItYellowAndClearsTheChoice)
{
    Dialogo d;
    d.dialogo.Itens[9]->click();
    d.dialogo.Itens[9]->click();
    d.dialogo.Itens[5]->click();
    d.dialogo.Itens[16]->click();
    EXPECT_EQ(d.abertas, (std::vector<QString>{u"TFrmSAGRES_Empenhos"_s, u"TFrmSAGRES_Empenhos"_s,
                                                u"TFrmSAGRES_EstornosLiquidacoes"_s, u"TFrmSAGRES_RestosEstornosLiq"_s}));
    EXPECT_FALSE(d.dialogo.Itens[9]->isChecked());
    EXPECT_TRUE(d.dialogo.Itens[9]->styleSheet().contains(u"#FFFF00"_s));
    EXPECT_TRUE(d.dialogo.Itens[0]->styleSheet().isEmpty());
}

TEST(TFrmConsultaSagres, indexesOutsideTheTableOpenNothing)
{
    Dialogo d;
    d.dialogo.Modulo()._Imprimir(-1);
    d.dialogo.Modulo()._Imprimir(17);
    EXPECT_TRUE(d.abertas.empty());
}


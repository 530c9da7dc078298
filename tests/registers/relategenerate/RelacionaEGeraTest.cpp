// From the register to the court's file: a sub-element related in the
// expense sub-element register, as a user does it, reaches the commitment
// file of the month the data module generates.
#include "registers/picklists/TFListaCATEC.h"
#include "registers/subelements/TFrmRelacionarCATEC.h"
#include "sagres_files/writers/EscritoresEmpenho.h"
#include "tests/sagres_files/writers/ExecucaoDespesa.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace testsupport;

namespace {

class RelacionaEGera : public ExecucaoDespesa {
protected:
    void rodaAbril()
    {
        inst.criaModulo();
        roda(4, {EscritorEmpenhos});
    }
    /// Category, group, modality, element and sub-element of the April commitment `numero`.
    QString natureza(const QString &numero)
    {
        for (const QString &r : registros(u"Empenhos.txt"_s, 639))
            if (r.mid(53, 7) == numero)
                return r.mid(34, 8);
        return u"<none>"_s;
    }
    /// Relates the category in the register: F2 on its row, the sub-element
    /// chosen in the court's list, "&Salvar".
    void relaciona(const QString &catec, const QString &sub)
    {
        TFrmRelacionarCATEC tela;
        tela.show();
        data::DataSet &categorias = tela.dados().cdsCATEC;
        ASSERT_TRUE(categorias.locate(u"CATEC"_s, fb::Value(catec)));
        tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(categorias.recNo() - 1, 4));
        inst.interacao.onDialog = [sub](QDialog &dialogo) {
            auto &lista = dynamic_cast<TFListaCATEC &>(dialogo);
            lista.show();
            EXPECT_TRUE(lista.dados().locate(u"SUB"_s, fb::Value(sub)));
            return 1;
        };
        QTest::keyClick(tela.DBGrid1, Qt::Key_F2);
        tela.btnSalvar->click();
        EXPECT_EQ(inst.interacao.lastText(), u"Arquivos alterados com sucesso!"_s);
        tela.reject();
    }
};

TEST_F(RelacionaEGera, aSubElementRelatedInTheRegisterReachesTheCommitmentFile)
{
    rodaAbril();
    EXPECT_TRUE(erros().contains(u"EMPENHOS|3.3.90.30|SUB ELEMENTO DO TCE NÃO INFORMADO"_s))
        << erros().join(u'\n').toStdString();
    EXPECT_FALSE(existe(u"Empenhos.txt"_s)) << "not before the category is related";

    relaciona(u"3.3.90.30.16"_s, u"16"_s);

    rodaAbril();
    EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
    EXPECT_EQ(natureza(u"0021501"_s), u"33903016"_s) << "the court's sub-element 16";
    EXPECT_EQ(natureza(u"0021502"_s), u"33903606"_s) << "the current category, not the previous one";
}

} // namespace

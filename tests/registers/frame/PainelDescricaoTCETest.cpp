/*
 * Tests PainelDescricaoTCE, a panel that follows a grid and shows the court-table description of
 * the current row's code. Also tests LigaCorCodigoTCE, which gives the grid delegate a rule for
 * colouring code cells. TabdefTeste provides a temporary installation, copiaDemo puts the
 * resource-source demo file in it, and Carrega loads it. The fixture's rows hold a listed code, an
 * unlisted one and none.
 */
#include "registers/frame/CorCodigoTCE.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/PainelDescricaoTCE.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetTableModel.h"
#include "registers/courttables/ConsultaTabelaTCE.h"
#include "tests/registers/TabdefTeste.h"

#include <QLabel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::TabdefTeste;

namespace {

/// A resource-source grid on three links: one related to a court code,
/// one to a code the court does not list, one not related.
struct RegistroFontes {
    RegistroFontes() : modelo(dados)
    {
        dados.addField(data::FieldDef(u"VINCODIGONOME"_qs, data::FieldType::String, 40));
        dados.addField(data::FieldDef(u"VINCODIGO_TCE"_qs, data::FieldType::String, 4));
        dados.createDataSet();
        dados.appendRecord({fb::Value(u"RECURSOS PRÓPRIOS"_qs), fb::Value(u"1001"_qs)});
        dados.appendRecord({fb::Value(u"CONVÊNIO ANTIGO"_qs), fb::Value(u"7777"_qs)});
        dados.appendRecord({fb::Value(u"A RELACIONAR"_qs), fb::Value()});
        grade.setModel(&modelo);
        grade.resize(400, 200);
    }
    QString codigoAtual() { return dados.fieldByName(u"VINCODIGO_TCE"_qs).asString(); }

    data::DataSet dados;
    data::DataSetTableModel modelo;
    QTableView grade;
};

} // namespace

TEST(PainelDescricaoTCE, showsTheCourtDescriptionOfTheRowOnClickAndKeyRelease)
{
    TabdefTeste instalacao;
    instalacao.copiaDemo(tabelas_tce::FonteRecurso.arquivo);
    ConsultaTabelaTCE tabela(tabelas_tce::FonteRecurso);
    tabela.Carrega();
    RegistroFontes registro;
    PainelDescricaoTCE painel(tabela);
    // Acompanha reacts to the grid's clicks and key releases and reads the code through this
    // callback, which reads the dataset's current record. That is why the cursor is moved by hand
    // before each event.
    painel.Acompanha(registro.grade, [&] { return registro.codigoAtual(); });
    registro.grade.show();

    registro.dados.first();
    QTest::mouseClick(registro.grade.viewport(), Qt::LeftButton, {},
                      registro.grade.visualRect(registro.modelo.index(0, 0)).center());
    // The description comes with 17 leading spaces; row 1's code 7777 is not in the file, so after
    // the key release the panel is blank.
    EXPECT_EQ(painel.texto(), QString(17, u' ') + u"Recursos Ordinários"_qs);
    registro.dados.next();
    QTest::keyRelease(&registro.grade, Qt::Key_Down);
    EXPECT_EQ(painel.texto(), QString());
}

TEST(PainelDescricaoTCE, aLongCourtDescriptionWrapsInsteadOfWideningTheScreen)
{
    ConsultaTabelaTCE tabela(tabelas_tce::FonteRecurso);
    PainelDescricaoTCE painel(tabela);
    auto *descricao = painel.findChild<QLabel *>(u"lblDescricaoTCE"_qs);
    ASSERT_NE(descricao, nullptr);
    // Twelve copies of the phrase would widen the panel beyond 1280 unless the label wraps.
    descricao->setText(QString(17, u' ') + QStringLiteral("Transferências do FNDE - Alimentação ").repeated(12));
    EXPECT_LE(painel.minimumSizeHint().width(), 1280);
    EXPECT_TRUE(descricao->wordWrap());
}

TEST(PainelDescricaoTCE, withoutTheCourtFileThePanelStaysAsItIs)
{
    TabdefTeste instalacao;
    ConsultaTabelaTCE tabela(tabelas_tce::FonteRecurso);
    tabela.Carrega();
    RegistroFontes registro;
    PainelDescricaoTCE painel(tabela);
    painel.Acompanha(registro.grade, [&] { return registro.codigoAtual(); });
    // Without copiaDemo the file is absent, so Carrega loads nothing and Atualiza leaves the text
    // empty.
    painel.Atualiza();
    EXPECT_EQ(painel.texto(), QString());
}

TEST(CorCodigoTCE, marksEmptyAndUnknownCodesOnlyWhileTheFileIsThere)
{
    TabdefTeste instalacao;
    RegistroFontes registro;
    ConsultaTabelaTCE tabela(tabelas_tce::FonteRecurso);
    DelegadoGradeCadastro delegado;
    LigaCorCodigoTCE(delegado, registro.dados, u"VINCODIGO_TCE"_qs, 1, tabela);

    // Without the file only row 2's empty code is marked; once the file is loaded, row 1's
    // unlisted 7777 is marked too, and #ff0000 when selected.
    tabela.Carrega();
    EXPECT_EQ(delegado.pinturaDaCelula(0, 1, false).fundo.name(), u"#dadac5"_qs);
    EXPECT_EQ(delegado.pinturaDaCelula(1, 1, false).fundo.name(), u"#f9f9f7"_qs) << "no file: only empty codes";
    EXPECT_EQ(delegado.pinturaDaCelula(2, 1, false).fundo.name(), u"#ff8080"_qs);

    instalacao.copiaDemo(tabelas_tce::FonteRecurso.arquivo);
    tabela.Carrega();
    EXPECT_EQ(delegado.pinturaDaCelula(0, 1, false).fundo.name(), u"#dadac5"_qs);
    EXPECT_EQ(delegado.pinturaDaCelula(1, 1, false).fundo.name(), u"#ff8080"_qs);
    EXPECT_EQ(delegado.pinturaDaCelula(1, 0, true).fundo.name(), u"#ff0000"_qs);
}

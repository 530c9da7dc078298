// The annex screen and the additional-reports screen: the reference check,
// the month that annexes I, II, III and V need, the entity kept as a number.

#include "BancoDemo.h"

#include "core/app/FabricaTelas.h"
#include "core/dates/TEvBtnDateEdit.h"
#include "core/dates/TEvDateEdit.h"
#include "reports/screens/PainelReferencia.h"
#include "reports/screens/TFrmRelatoriosAdicionais.h"
#include "reports/screens/TfrmAnexosTCE.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

class TelasRelatorios : public BancoDemo {
protected:
    // interacao records the messages and dialogs the screens raise; previas collects, in order,
    // every document a screen would preview.
    testsupport::ScriptedInteraction interacao;
    std::vector<report::Document> previas;

    template <typename Tela> void prepara(Tela &tela)
    {
        // Points the screen's output at the demo connection and replaces the viewer with
        // collection into previas. It then shows the screen, which the visibility and geometry
        // checks rely on.
        tela.Saida.UsaConexao(*conexao);
        tela.Saida.Visualiza = [this](report::Document documento) { previas.push_back(std::move(documento)); };
        tela.show();
    }
};

const QString pecaReferencia = u"Escolha o Mês de Referência ou Informe um Período !"_s;

TEST_F(TelasRelatorios, annexScreenListsTheEightAnnexesAndTheEntities)
{
    TfrmAnexosTCE tela;
    prepara(tela);
    // Row 7 is the eighth annex, the decrees. No month is selected at the start, and the entity
    // list holds the consolidated entry plus two entities.
    ASSERT_EQ(tela.lstMunicipais->topLevelItemCount(), 8);
    EXPECT_EQ(tela.lstMunicipais->topLevelItem(7)->text(0), u"ANEXO VIII"_s);
    EXPECT_EQ(tela.lstMunicipais->topLevelItem(7)->text(1), u"Emissão dos Decretos"_s);
    EXPECT_EQ(tela.Referencia->CBMES->currentIndex(), -1);
    ASSERT_EQ(tela.Referencia->cboEnt->count(), 3);
    EXPECT_EQ(tela.Referencia->cboEnt->itemText(0), u"00 - CONSOLIDADO"_s);
    EXPECT_EQ(tela.Referencia->cboEnt->itemText(2), u"02 - FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_s);
    EXPECT_FALSE(tela.GVin->isVisible());
}

// The period dates show their calendar button at their right end, clear of
// the whole date, and the button opens the calendar popup.
TEST_F(TelasRelatorios, annexPeriodDatesShowTheCalendarButtonThatOpensTheCalendar)
{
    TfrmAnexosTCE tela;
    prepara(tela);
    for (TEvDateEdit *data : {tela.Referencia->evDataIni, tela.Referencia->evDataFim}) {
        SCOPED_TRACE(data->objectName().toStdString());
        EXPECT_TRUE(data->ShowButton());
        QToolButton *botao = data->button();
        ASSERT_TRUE(botao->isVisible());
        // The button lies inside the field, ends within 4 pixels of its right edge and is square.
        // It starts at least 4 pixels past the width of a full date, 00/00/0000, in the field's
        // font.
        EXPECT_TRUE(data->rect().contains(botao->geometry()));
        EXPECT_GE(botao->geometry().right(), data->rect().right() - 4) << "at the right end";
        EXPECT_EQ(botao->width(), botao->height());
        const int texto = data->fontMetrics().horizontalAdvance(u"00/00/0000"_s);
        EXPECT_LE(texto + 4, botao->x()) << "a whole date fits beside the button";
        // The dialog list is cleared for each field, so each click must open exactly one
        // FrmDateEdCal.
        interacao.dialogsShown.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(interacao.dialogsShown, std::vector<QString>{u"FrmDateEdCal"_s});
    }
    TFrmRelatoriosAdicionais adicionais;
    EXPECT_FALSE(adicionais.Referencia->evDataIni->ShowButton()) << "the additional reports keep their plain dates";
}

TEST_F(TelasRelatorios, entityCodeIsTheNumberKeptWithTheItem)
{
    PainelReferencia painel(false);
    TabelaLinhas empresas;
    empresas.colunas = {u"EMPRESA"_s, u"NOME"_s};
    empresas.linhas = {{fb::Value(7), fb::Value(u"CÂMARA"_s)}, {fb::Value(100), fb::Value(u"CONSÓRCIO"_s)}};
    painel.PreencheEntidades(empresas);
    // Codes are padded to two digits, so 7 becomes 07, but 100 keeps all three. Index 0 is the
    // entry placed before the table rows and gives Empresa 0.
    EXPECT_EQ(painel.cboEnt->itemText(1), u"07 - CÂMARA"_s);
    painel.cboEnt->setCurrentIndex(2);
    EXPECT_EQ(painel.cboEnt->currentText(), u"100 - CONSÓRCIO"_s);
    EXPECT_EQ(painel.Empresa(), 100);
    EXPECT_EQ(painel.NomeEmpresa(), u"CONSÓRCIO"_s);
    painel.cboEnt->setCurrentIndex(0);
    EXPECT_EQ(painel.Empresa(), 0);
}

TEST_F(TelasRelatorios, annexNeedsAMonthOrAPeriod)
{
    TfrmAnexosTCE tela;
    prepara(tela);
    // Index 3 is annex IV. With neither a month nor dates it shows an Information message; a start
    // date alone gives a second one, and nothing is previewed.
    tela.lstMunicipaisClick(3);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].text, pecaReferencia);
    EXPECT_EQ(interacao.messages[0].title, u"Atenção"_s);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Information);
    tela.Referencia->evDataIni->setDateValue(QDate(2019, 3, 1));
    tela.lstMunicipaisClick(3);
    EXPECT_EQ(interacao.messages.size(), 2u);
    EXPECT_TRUE(previas.empty());
}

TEST_F(TelasRelatorios, monthAnnexesRefuseAPeriodAlone)
{
    TfrmAnexosTCE tela;
    prepara(tela);
    tela.Referencia->evDataIni->setDateValue(QDate(2019, 3, 1));
    tela.Referencia->evDataFim->setDateValue(QDate(2019, 3, 31));
    // Indexes 0, 1, 2 and 4 (annexes I, II, III and V) each refuse a period without a month, with
    // one message each. Annex IV, at index 3, accepts the period and previews.
    for (int annex : {0, 1, 2, 4})
        tela.lstMunicipaisClick(annex);
    EXPECT_EQ(interacao.messages.size(), 4u);
    EXPECT_TRUE(previas.empty());
    tela.lstMunicipaisClick(3);
    ASSERT_EQ(previas.size(), 1u);
    EXPECT_TRUE(textos(previas[0], 0).contains(u"PRÉDIO DO POSTO DE SAÚDE DO SÍTIO LAGOA"_s));
}

TEST_F(TelasRelatorios, clearedDatesGiveWayToTheMonthAtTheNextClick)
{
    TfrmAnexosTCE tela;
    prepara(tela);
    // Index 2 is March. The first click prints February, because the dates win over the month.
    // After the dates are cleared, the next click falls back to March: the February vehicle is
    // gone, the March building appears, and no message is raised.
    tela.Referencia->CBMES->setCurrentIndex(2);
    tela.Referencia->evDataIni->setDateValue(QDate(2019, 2, 1));
    tela.Referencia->evDataFim->setDateValue(QDate(2019, 2, 28));
    tela.lstMunicipaisClick(3);
    tela.Referencia->evDataIni->setDateValue(QDate());
    tela.Referencia->evDataFim->setDateValue(QDate());
    tela.lstMunicipaisClick(3);
    ASSERT_EQ(previas.size(), 2u);
    EXPECT_TRUE(textos(previas[0], 0).contains(u"VEÍCULO UTILITÁRIO CABINE DUPLA, FLEX, 0 KM"_s));
    EXPECT_FALSE(textos(previas[1], 0).contains(u"VEÍCULO UTILITÁRIO CABINE DUPLA, FLEX, 0 KM"_s));
    EXPECT_TRUE(textos(previas[1], 0).contains(u"PRÉDIO DO POSTO DE SAÚDE DO SÍTIO LAGOA"_s));
    EXPECT_TRUE(interacao.messages.empty());
}

TEST_F(TelasRelatorios, annexOneNamesTheMonthAndTheEntity)
{
    TfrmAnexosTCE tela;
    prepara(tela);
    tela.Referencia->CBMES->setCurrentIndex(2);
    tela.Referencia->cboEnt->setCurrentIndex(1);
    // The icon's cache key changes once the annex is printed, and that change is how the printed
    // mark is detected.
    const qint64 semMarca = tela.lstMunicipais->topLevelItem(0)->icon(0).cacheKey();
    tela.lstMunicipaisClick(0);
    ASSERT_EQ(previas.size(), 1u);
    const QString primeira = textos(previas[0], 0);
    EXPECT_TRUE(primeira.contains(u"REFERÊNCIA : MARÇO DE 2019"_s));
    EXPECT_TRUE(primeira.contains(u"ENTIDADE: PREFEITURA MUNICIPAL DE AÇUDE NOVO"_s));
    EXPECT_NE(tela.lstMunicipais->topLevelItem(0)->icon(0).cacheKey(), semMarca) << "marked as printed";
}

// The printed mark that appears on an annex must not move the rows: a second
// click where the user sees annex V prints annex V.
TEST_F(TelasRelatorios, annexRowsStayPutWhenThePrintedMarkAppears)
{
    TfrmAnexosTCE tela;
    prepara(tela);
    // A fixed size keeps the row rectangles comparable between the two reads. Clicks go to the
    // viewport at a row's centre, as a user's would.
    tela.resize(1280, 640);
    tela.Referencia->CBMES->setCurrentIndex(2);
    QTreeWidget *lista = tela.lstMunicipais;
    const auto retangulos = [lista] {
        std::vector<QRect> todos;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            todos.push_back(lista->visualItemRect(lista->topLevelItem(i)));
        return todos;
    };
    const std::vector<QRect> antes = retangulos();
    const qint64 semMarca = lista->topLevelItem(0)->icon(0).cacheKey();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, antes[0].center());
    ASSERT_EQ(previas.size(), 1u);
    EXPECT_NE(lista->topLevelItem(0)->icon(0).cacheKey(), semMarca) << "marked as printed";
    EXPECT_EQ(retangulos(), antes);
    // The centre of row 4, measured before any mark, must still hit annex V after row 0 gained its
    // mark.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, antes[4].center());
    ASSERT_EQ(previas.size(), 2u);
    EXPECT_TRUE(textos(previas[1], 0).contains(u"QUADRO DE DETALHAMENTO DA DESPESA"_s));
}

TEST_F(TelasRelatorios, additionalReportsNeedAMonthOrAPeriod)
{
    TFrmRelatoriosAdicionais tela;
    prepara(tela);
    EXPECT_EQ(tela.lstMunicipais->topLevelItemCount(), 3);
    EXPECT_EQ(tela.Referencia->CBMES->currentText(), QString());
    // This screen lists three reports, starts with no month, and warns with its own wording as a
    // Warning. Index 2 is Quadro III, and a click on -1 previews nothing.
    tela.lstMunicipaisClick(2);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].text, u"Informe o mês de referência ou o período!"_s);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Warning);
    tela.Referencia->CBMES->setCurrentIndex(3);
    tela.lstMunicipaisClick(2);
    ASSERT_EQ(previas.size(), 1u);
    EXPECT_TRUE(textos(previas[0], 0).contains(u"QUADRO III - Controle de Abastecimento da Entidade"_s));
    tela.lstMunicipaisClick(-1);
    EXPECT_EQ(previas.size(), 1u);
}

} // namespace

namespace {

// Set PRAVOLT_SCREEN_PICTURES to a folder to look at the two screens.
void guardaImagem(QWidget &tela, const QString &nome)
{
    // Pictures are saved only when the variable names a folder; grab renders the widget as it is
    // shown.
    const QString pasta = qEnvironmentVariable("PRAVOLT_SCREEN_PICTURES");
    if (!pasta.isEmpty())
        tela.grab().save(pasta + u'/' + nome + u".png"_s);
}

TEST_F(TelasRelatorios, screensFitALaptop)
{
    TfrmAnexosTCE anexos;
    prepara(anexos);
    anexos.resize(1280, 640);
    // The annex screen must lay out within 1280 pixels. The additional screen opens at 722 by 491
    // and must fit that width.
    EXPECT_LE(anexos.minimumSizeHint().width(), 1280);
    guardaImagem(anexos, u"TfrmAnexosTCE"_s);
    TFrmRelatoriosAdicionais adicionais;
    prepara(adicionais);
    EXPECT_EQ(adicionais.size(), QSize(722, 491));
    EXPECT_LE(adicionais.minimumSizeHint().width(), 722);
    guardaImagem(adicionais, u"TFrmRelatoriosAdicionais"_s);
}

} // namespace

namespace {

TEST(RegistroTelas, mainWindowCommandsOpenTheReportScreens)
{
    // Screens are registered by class name, and Cria builds one with the given parent. The two
    // results must be the annex screen class and a QDialog.
    const FabricaTelas &fabrica = FabricaTelas::Programa();
    ASSERT_TRUE(fabrica.Registrada(u"TfrmAnexosTCE"_s));
    ASSERT_TRUE(fabrica.Registrada(u"TFrmRelatoriosAdicionais"_s));
    QWidget principal;
    EXPECT_NE(qobject_cast<TfrmAnexosTCE *>(fabrica.Cria(u"TfrmAnexosTCE"_s, &principal).get()), nullptr);
    EXPECT_NE(qobject_cast<QDialog *>(fabrica.Cria(u"TFrmRelatoriosAdicionais"_s, &principal).get()), nullptr);
}

} // namespace

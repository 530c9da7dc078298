/*
 * Exercises the tool that sets DT_INSERIR of a programme, action or unit to the first day of a
 * chosen month. It is driven both through TfrmAcerto's three boxes and directly through
 * TDM_Acerto. Each box couples a code edit, a month list, an execute button and a search button.
 * The tests fill them and click, then compare the message ScriptedInteraction recorded with rows
 * read back through another connection by linhas. Refusals and database errors must leave every
 * date unchanged and no transaction open on the module's connection.
 */
#include "registers/maintenance/TfrmAcerto.h"

#include "core/lookup/TDM_Consulta.h"
#include "core/lookup/TfrmCosulta.h"
#include "tests/registers/FotografaTela.h"
#include "tests/registers/maintenance/FerramentasTestBase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using Execucao = TDM_Acerto::Execucao;

// Adds to the shared fixture a query helper for before/after date snapshots.
class AcertoTest : public testsupport::FerramentasTest {
protected:
    QStringList datas(const QString &tabela, const QString &chave)
    {
        // Returns each row's key and DT_INSERIR, ordered by the key. Comparing two such lists
        // catches any date that changed. Table and column names are joined into the SQL text.
        return linhas(u"SELECT "_qs + chave + u", DT_INSERIR FROM "_qs + tabela + u" ORDER BY 1"_qs);
    }
};

TEST_F(AcertoTest, everyMonthListOffersTheTwelveMonthsOfTheYearAndNoneIsChosen)
{
    TfrmAcerto tela;
    tela.show();
    // Box 0 dates programmes, box 1 actions and box 2 units, matching the tables the next test
    // reads.
    ASSERT_EQ(tela.caixas.size(), 3u);
    for (const TfrmAcerto::Caixa &caixa : tela.caixas) {
        ASSERT_EQ(caixa.referencia->count(), 12);
        // The list runs from January to December 2019 in MM.YYYY form.
        EXPECT_EQ(caixa.referencia->itemText(0), u"01.2019"_qs);
        EXPECT_EQ(caixa.referencia->itemText(11), u"12.2019"_qs);
        // An index of -1 means no month is preselected, so executing before picking one is
        // refused.
        EXPECT_EQ(caixa.referencia->currentIndex(), -1);
    }
    testsupport::fotografaTela(tela, u"TfrmAcerto"_qs);
    tela.reject();
}

TEST_F(AcertoTest, eachBoxDatesItsRowWithTheFirstDayOfTheMonth)
{
    struct Caso {
        int caixa;
        const char *codigo;
        const char *consulta;
        const char *esperado;
    };
    // Each case gives the box index, the typed code, a query reading that row's date, and the
    // expected date. For example, programme 0002 with 05.2019 in box 0 must store 2019-05-01.
    const Caso casos[] = {
        {0, "0002", "SELECT DT_INSERIR FROM TABPROGRAMA WHERE PROGRAMA = '0002'", "2019-05-01"},
        {1, "2001", "SELECT DT_INSERIR FROM TABPROJATIV WHERE PROJATIV = '2001'", "2019-03-01"},
        {2, "0203001", "SELECT DT_INSERIR FROM TABUNIDADE WHERE CODLO = '0203001'", "2019-12-01"},
    };
    // Indexed by caso.caixa, not by loop position, so each box gets its own month.
    const char *meses[] = {"05.2019", "03.2019", "12.2019"};
    TfrmAcerto tela;
    tela.show();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        TfrmAcerto::Caixa &caixa = tela.caixas[caso.caixa];
        caixa.codigo->setText(QString::fromLatin1(caso.codigo));
        caixa.referencia->setCurrentText(QString::fromLatin1(meses[caso.caixa]));
        caixa.executar->click();
        EXPECT_EQ(interacao.lastText(), u"Operação Efetuada Com Sucesso!"_qs);
        EXPECT_EQ(linhas(QString::fromLatin1(caso.consulta)), QStringList{QString::fromLatin1(caso.esperado)});
    }
    // Every execution must have closed its transaction by the end.
    EXPECT_FALSE(modulo.Conexao.InTransaction());
    tela.reject();
}

TEST_F(AcertoTest, missingInputsAndUnknownCodesAreReportedAndChangeNothing)
{
    struct Caso {
        int caixa;
        const char *codigo;
        const char *mes;
        const char16_t *mensagem;
    };
    // The first four cases lack an input. A month left unselected is reported even when the code
    // is known, and a code of only spaces counts as empty. The last three type codes with no row.
    // Each message is worded for its box.
    const Caso casos[] = {
        {0, "0001", "", u"Selecione um Referência Antes de Executar ..."},
        {0, "  ", "02.2019", u"Digite um Programa Antes de Executar ..."},
        {1, "", "02.2019", u"Digite uma Ação Antes de Executar ..."},
        {2, "", "02.2019", u"Digite uma Unidade Antes de Executar ..."},
        {0, "0099", "02.2019", u"Programa Não Encontrada, Verifique a Existencia dessa Conta"},
        {1, "9999", "02.2019", u"Ação Não Encontrada, Verifique a Existencia dessa Conta"},
        {2, "0299999", "02.2019",
         u"Unidade Orçamentária Não Encontrada, Verifique a Existencia dessa Unidade"},
    };
    // Snapshot of all three tables' dates, compared at the end to show the refusals wrote nothing.
    const QStringList antes = datas(u"TABPROGRAMA"_qs, u"PROGRAMA"_qs) + datas(u"TABPROJATIV"_qs, u"PROJATIV"_qs)
                              + datas(u"TABUNIDADE"_qs, u"CODLO"_qs);
    TfrmAcerto tela;
    tela.show();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.mensagem).toStdString());
        TfrmAcerto::Caixa &caixa = tela.caixas[caso.caixa];
        caixa.codigo->setText(QString::fromLatin1(caso.codigo));
        // findText returns -1 for the empty month, which clears the selection; a listed month
        // becomes current.
        caixa.referencia->setCurrentIndex(caixa.referencia->findText(QString::fromLatin1(caso.mes)));
        // Cleared so the size check counts only the messages of this click.
        interacao.messages.clear();
        caixa.executar->click();
        ASSERT_EQ(interacao.messages.size(), 1u);
        EXPECT_EQ(interacao.lastText(), QString::fromUtf16(caso.mensagem));
    }
    EXPECT_EQ(datas(u"TABPROGRAMA"_qs, u"PROGRAMA"_qs) + datas(u"TABPROJATIV"_qs, u"PROJATIV"_qs)
                  + datas(u"TABUNIDADE"_qs, u"CODLO"_qs),
              antes);
    tela.reject();
}

TEST_F(AcertoTest, aTypedCodeIsAValueNeverSqlText)
{
    const QStringList antes = datas(u"TABPROGRAMA"_qs, u"PROGRAMA"_qs);
    TDM_Acerto dados;
    // Both strings carry quotes and SQL words that would match other programmes if spliced into
    // query text. NaoEncontrado and the unchanged dates show the typed text is compared as a plain
    // value.
    for (const char *digitado : {"0001' OR '1'='1", "x' OR PROGRAMA <> '"}) {
        interacao.messages.clear();
        EXPECT_EQ(dados._Programa(QString::fromLatin1(digitado), u"04.2019"_qs), Execucao::NaoEncontrado) << digitado;
        EXPECT_EQ(interacao.lastText(), u"Programa Não Encontrada, Verifique a Existencia dessa Conta"_qs);
    }
    EXPECT_EQ(datas(u"TABPROGRAMA"_qs, u"PROGRAMA"_qs), antes) << "no programme was dated";
    // 13.2019 is no month, so even the known programme 0001 gives SemReferencia.
    EXPECT_EQ(dados._Programa(u"0001"_qs, u"13.2019"_qs), Execucao::SemReferencia) << "no such month";
}

TEST_F(AcertoTest, aDatabaseErrorCancelsTheStepWithItsMessage)
{
    // A Firebird exception raised from a BEFORE UPDATE trigger makes every update of TABPROJATIV
    // fail, which forces the error path.
    executa(u"CREATE EXCEPTION E_TESTE_ACERTO 'bloqueado'"_qs);
    executa(u"CREATE TRIGGER T_TESTE_ACERTO FOR TABPROJATIV BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_ACERTO; END"_qs);
    TDM_Acerto dados;
    EXPECT_EQ(dados._Acao(u"2001"_qs, u"03.2019"_qs), Execucao::Erro);
    EXPECT_EQ(interacao.lastText(), u"Ocorreram Alguns Erros, Operação Cancelada"_qs);
    // The row keeps its earlier date 2019-01-01, so the failed step left nothing behind.
    EXPECT_EQ(linhas(u"SELECT DT_INSERIR FROM TABPROJATIV WHERE PROJATIV = '2001'"_qs), QStringList{u"2019-01-01"_qs});
    EXPECT_FALSE(modulo.Conexao.InTransaction());
}

TEST_F(AcertoTest, theSearchCopiesTheChosenCodeAndGivingUpKeepsTheTypedOne)
{
    TfrmAcerto tela;
    tela.show();
    QString titulo;
    // The lambda stands in for running the dialog, and its return value is the result code. 1
    // equals QDialog::Accepted, so the current search row is copied back.
    interacao.onDialog = [&titulo](QDialog &dialogo) {
        auto &busca = dynamic_cast<TfrmCosulta &>(dialogo);
        busca.show();
        titulo = busca.windowTitle();
        // Moves the search's dataset to action 2020, the row the accepted dialog returns.
        EXPECT_TRUE(busca.Dm->cds.locate(u"PROJATIV"_qs, fb::Value(u"2020"_qs)));
        return 1;
    };
    tela.caixas[1].consulta->click();
    EXPECT_EQ(titulo, u"   Localizar Ação"_qs);
    EXPECT_EQ(tela.caixas[1].codigo->text(), u"2020"_qs);
    // 2 is not Accepted, so the code typed earlier stays in the edit.
    interacao.onDialog = [](QDialog &) { return 2; };
    tela.caixas[1].consulta->click();
    EXPECT_EQ(tela.caixas[1].codigo->text(), u"2020"_qs);
    // Accepting without moving returns the row the unit search opens on.
    interacao.onDialog = [](QDialog &dialogo) {
        dialogo.show();
        return 1;
    };
    tela.caixas[2].consulta->click();
    EXPECT_EQ(tela.caixas[2].codigo->text(), u"0201001"_qs) << "the first unit of the search";
    tela.reject();
}

TEST_F(AcertoTest, theProgrammeSearchShowsCodesAndNamesInFull)
{
    TfrmAcerto tela;
    tela.show();
    QStringList cortados;
    interacao.onDialog = [&cortados](QDialog &dialogo) {
        auto &busca = dynamic_cast<TfrmCosulta &>(dialogo);
        busca.show();
        // Lets the grid lay out and size its columns before their widths are measured.
        QCoreApplication::processEvents();
        const QAbstractItemModel &modelo = *busca.DbGrid1->model();
        const QFontMetrics medida(busca.DbGrid1->font());
        EXPECT_FALSE(busca.DbGrid1->wordWrap()) << "one line per row";
        for (const int coluna : {0, 1}) // PROGRAMA and NOME
            for (int row = 0; row < modelo.rowCount(); ++row) {
                const QString texto = modelo.index(row, coluna).data().toString();
                // A cell counts as cut when its text, in the grid's font, is wider than its
                // column.
                if (medida.horizontalAdvance(texto) > busca.DbGrid1->columnWidth(coluna))
                    cortados << texto;
            }
        testsupport::fotografaTela(busca, u"TfrmCosulta_programas"_qs);
        return 2;
    };
    tela.caixas[0].consulta->click();
    // Exactly one dialog was shown, so the checks inside the lambda really ran.
    EXPECT_EQ(interacao.dialogsShown.size(), 1u);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u", "_qs).toStdString();
    tela.reject();
}

} // namespace

/*
 * Checks the entity register. TDM_SagreEntidade loads dm->cdsempresa with the entities and allows
 * only CODAUDESP to be edited, and _Trava_diario saves the codes; TFSagreEntidade shows that
 * dataset in a grid with OK and Voltar. The fixture reads TRAVA, TRAVADIARIO and CODAUDESP back
 * over another connection. The tests prove that a save gives no message, leaves the lock dates as
 * they were and closes its transaction, even when posting throws, and they check the grid's
 * digit-only cell and the Esc confirmation.
 */
#include "registers/entities/TDM_SagreEntidade.h"
#include "registers/entities/TFSagreEntidade.h"

#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "platform/data/DataSet.h"
#include "platform/fb/Statement.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/registers/ComoOutroUsuario.h"
#include "tests/registers/FotografaTela.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using testsupport::valoresColuna;

namespace {

class SagreEntidadeTest : public testing::Test {
protected:
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    void executa(const QString &sql) { testsupport::executaComoOutro(instalacao, sql); }
    /// TRAVA, TRAVADIARIO and CODAUDESP of an entity as another user reads them.
    QString estado(int empresa)
    {
        fb::Connection outra = instalacao.conecta();
        fb::Statement consulta(outra, nullptr,
                               u"SELECT TRAVA, TRAVADIARIO, CODAUDESP FROM TABEMPRESA WHERE EMPRESA = "_qs
                                   + QString::number(empresa));
        consulta.execute();
        if (!consulta.fetch())
            return u"<none>"_qs;
        QStringList partes;
        for (int i = 0; i < 3; ++i)
            partes << (consulta.value(i).isNull() ? u"-"_qs : consulta.value(i).toString());
        return partes.join(u" | "_qs);
    }
    // Edits and posts one entity's code in the dataset, then goes back to entity 1, so every
    // caller leaves the current row in the same place.
    void digitaCodigo(int empresa, int codigo)
    {
        data::DataSet &empresas = dm->cdsempresa;
        ASSERT_TRUE(empresas.locate(u"EMPRESA"_qs, fb::Value(empresa)));
        empresas.edit();
        empresas.fieldByName(u"CODAUDESP"_qs).setValue(fb::Value(codigo));
        empresas.post();
        ASSERT_TRUE(empresas.locate(u"EMPRESA"_qs, fb::Value(1)));
    }

    testsupport::ScriptedInteraction interacao;
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
};

TEST_F(SagreEntidadeTest, theGridListsTheEntitiesWithOnlyTheCourtCodeEditable)
{
    TDM_SagreEntidade dados;
    dados._Show();
    // The demo holds entities 1 and 2 with codes 201045 and 201046, and the first record is
    // current after _Show.
    EXPECT_EQ(valoresColuna(dm->cdsempresa, u"EMPRESA"_qs), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(valoresColuna(dm->cdsempresa, u"CODAUDESP"_qs), (QStringList{u"201045"_qs, u"201046"_qs}));
    EXPECT_EQ(dm->cdsempresa.recNo(), 1);
    EXPECT_TRUE(dm->cdsempresa.fieldByName(u"NOME"_qs).def().readOnly);
    EXPECT_FALSE(dm->cdsempresa.fieldByName(u"CODAUDESP"_qs).def().readOnly);
}

TEST_F(SagreEntidadeTest, theSaveWritesTheCodesSilentlyAndPutsTheLocksBackAsTheyWere)
{
    struct Caso {
        const char *travas;   ///< the SET of the current entity's lock dates before the save
        const char *esperado; ///< its TRAVA | TRAVADIARIO | CODAUDESP afterwards
    };
    // Each case gives entity 1 a different lock state before the save and expects the same dates
    // back afterwards, its code unchanged.
    const Caso casos[] = {
        {"TRAVA = NULL, TRAVADIARIO = NULL", "- | - | 201045"},
        {"TRAVA = '31.01.2019', TRAVADIARIO = NULL", "2019-01-31 | - | 201045"},
        {"TRAVA = '31.01.2019', TRAVADIARIO = '15.02.2019'", "2019-01-31 | 2019-02-15 | 201045"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.travas);
        executa(u"UPDATE TABEMPRESA SET "_qs + QString::fromLatin1(caso.travas) + u" WHERE EMPRESA = 1"_qs);
        TDM_SagreEntidade dados;
        dados._Show();
        // The code is edited on entity 2 while the locks are set on entity 1, so the save must
        // write the other entity without leaving locks on it.
        digitaCodigo(2, 201099);
        interacao.messages.clear();
        EXPECT_TRUE(dados._Trava_diario());
        EXPECT_TRUE(interacao.messages.empty()) << "no message";
        EXPECT_EQ(estado(1), QString::fromLatin1(caso.esperado));
        EXPECT_EQ(estado(2), u"- | - | 201099"_qs) << "other entities' locks are not touched";
        EXPECT_FALSE(modulo.Conexao.InTransaction());
        // Restores entity 2's demo code so that the next case starts from the same rows.
        executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201046 WHERE EMPRESA = 2"_qs);
    }
}

TEST_F(SagreEntidadeTest, aSaveThatThrowsStillPutsTheLocksBackAndWritesNothing)
{
    executa(u"UPDATE TABEMPRESA SET TRAVA = '31.01.2019', TRAVADIARIO = '15.02.2019' WHERE EMPRESA = 1"_qs);
    TDM_SagreEntidade dados;
    dados._Show();
    dm->cdsempresa.edit();
    dm->cdsempresa.fieldByName(u"CODAUDESP"_qs).setValue(fb::Value(209999));
    // The injected failure escapes from _Trava_diario, and the lock dates and code stay as they
    // were before. The hook is cleared before reading back so it cannot fire again.
    dm->cdsempresa.beforePost = [](data::DataSet &) { throw std::runtime_error("falha injetada"); };
    EXPECT_THROW(dados._Trava_diario(), std::runtime_error);
    dm->cdsempresa.beforePost = nullptr;
    EXPECT_EQ(estado(1), u"2019-01-31 | 2019-02-15 | 201045"_qs);
    EXPECT_FALSE(modulo.Conexao.InTransaction());
}

TEST_F(SagreEntidadeTest, theScreenSavesWithOkAndClosesWithVoltar)
{
    TFSagreEntidade tela;
    tela.show();
    digitaCodigo(1, 201077);
    testsupport::fotografaTela(tela, u"TFSagreEntidade"_qs);
    // OK writes the typed 201077 to the database, and Voltar then hides the screen.
    tela.BrnOk->click();
    EXPECT_EQ(estado(1), u"- | - | 201077"_qs);
    tela.BtnCancelar->click();
    EXPECT_FALSE(tela.isVisible());
}

TEST_F(SagreEntidadeTest, theCodeCellTakesDigitsOnlyAndEscAsksBeforeLeavingTheTypedCode)
{
    TFSagreEntidade tela;
    tela.show();
    const QModelIndex celula = tela.DBGRID1->model()->index(0, 2);
    tela.DBGRID1->setCurrentIndex(celula);
    tela.DBGRID1->edit(celula);
    auto *editor = tela.DBGRID1->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    // Only digits are kept, so "2o0O1x0-47" becomes 201047 and gives no message.
    QTest::keyClicks(editor, u"2o0O1x0-47"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits the edit after the key
    EXPECT_EQ(dm->cdsempresa.fieldByName(u"CODAUDESP"_qs).asString(), u"201047"_qs);
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();

    // Esc first asks once for confirmation: answering No keeps the screen and the typed code, and
    // answering Yes closes it as Voltar does, without writing 201047.
    interacao.answers.push_back(ui::Answer::No);
    QTest::keyClick(tela.DBGRID1, Qt::Key_Escape);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Confirmation);
    EXPECT_TRUE(tela.isVisible()) << "No keeps the screen and the code";
    EXPECT_EQ(dm->cdsempresa.fieldByName(u"CODAUDESP"_qs).asString(), u"201047"_qs);
    interacao.answers.push_back(ui::Answer::Yes);
    QTest::keyClick(tela.DBGRID1, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible()) << "Yes does what Voltar does";
    EXPECT_EQ(estado(1), u"- | - | 201045"_qs) << "nothing written";
}

} // namespace

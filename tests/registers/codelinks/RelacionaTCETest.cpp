/*
 * Checks the screen and data module that link a local register's codes to the codes of a court
 * table, for both the fonte register (DefinicaoFonte) and the programme register
 * (DefinicaoPrograma). Each test copies a court XML fixture into the installation's KOVA_8/TABDEF
 * folder and opens TDM_RelacionaTCE or FormRelacionaTCE. It answers the court pick list through a
 * handler stored in ScriptedInteraction, then reads the database back over a separate connection,
 * so only values that reached the database show. The tests cover the rows and codes listed, which
 * codes count as missing, that a choice is written only on save, that an over-long code is
 * refused, that Voltar leaves the database and transaction untouched, and the description panel
 * text.
 */
#include "registers/codelinks/FormRelacionaTCE.h"

#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "platform/fb/Statement.h"
#include "registers/frame/PainelDescricaoTCE.h"
#include "registers/picklists/TFLista.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/registers/ComoOutroUsuario.h"
#include "tests/registers/FotografaTela.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;
using testsupport::valoresColuna;

namespace {

// The text the save must leave as the last message shown, compared with interacao.lastText().
const QString sucesso = u"Informações Salvas Com Sucesso!"_qs;

/// The demo installation with its court tables, the database module and
/// one of the two registers on it.
class RelacionaTCETest : public testing::Test {
protected:
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    // Copies court/arquivo into TABDEF under the same name. When `de` is non-empty, every
    // occurrence of it is replaced by `para` first; for example, CODIGO="9002" becomes
    // CODIGO="90021" to plant a five-character code. ASSERT_TRUE inside a void helper returns only
    // from the helper, so a failed open skips the copy without stopping the calling test.
    void copiaTabela(const QString &arquivo, const QByteArray &de = {}, const QByteArray &para = {})
    {
        QFile origem(testsupport::fixturePath(u"court/"_qs + arquivo));
        ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
        QByteArray bytes = origem.readAll();
        if (!de.isEmpty())
            bytes.replace(de, para);
        QFile destino(instalacao.pasta(u"KOVA_8/TABDEF/"_qs) + arquivo);
        ASSERT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
        destino.write(bytes);
    }
    QString leValor(const QString &sql)
    {
        fb::Connection outra = instalacao.conecta();
        fb::Statement consulta(outra, nullptr, sql);
        consulta.execute();
        return consulta.fetch() ? consulta.value(0).toString() : u"<none>"_qs;
    }
    // Runs the statement as another user, for setting up rows the screen must then find as they
    // are.
    void executa(const QString &sql) { testsupport::executaComoOutro(instalacao, sql); }
    /// Answers the court pick list with the row of `codigo`, or Voltar.
    void escolheNaLista(const QString &codigo, int resultado = 1)
    {
        // The handler fires on the next dialog shown. It casts the dialog to TFLista, so any other
        // dialog type throws std::bad_cast. It moves the list to the row of `codigo` and returns
        // `resultado`: the tests use 1 to take that row and 2 for Voltar.
        interacao.onDialog = [codigo, resultado](QDialog &dialogo) {
            auto &lista = dynamic_cast<TFLista &>(dialogo);
            lista.show();
            // An unknown code fails only this expectation; the dialog still returns `resultado`,
            // with the list on whatever row it was on.
            EXPECT_TRUE(lista.dados().locate(u"CODIGO"_qs, fb::Value(codigo))) << codigo.toStdString();
            return resultado;
        };
    }

    ScriptedInteraction interacao;
    testsupport::InstalacaoComBancos instalacao;
    // Its Conexao is checked after a screen closes to prove that no transaction was left open.
    Tdm modulo;
};

// For each register, copies its court file, plants one code the court table does not list, and
// loads the module. It then compares the register codes in order, their court codes, and the rows
// flagged as missing.
TEST_F(RelacionaTCETest, eachRegisterListsTheDemoRowsInOrderAndColoursMissingCodes)
{
    struct Caso {
        const DefinicaoRelacionaTCE &definicao;
        const char *arquivo;
        const char *codigoDesconhecido; ///< another program wrote a code the court does not list
        QStringList proprios;
        QStringList codigos;
        QStringList ausentes;
    };
    // In the fonte case, "001 099" has an empty court code and "003 002" has the planted 8888, so
    // only those two are missing; the programme case gives 0001 (empty) and 0004 (12) the same
    // way.
    const Caso casos[] = {
        {DefinicaoFonte(), "TCEPB_FONTE_RECURSO_2019.XML",
         "UPDATE VINCODIGO SET VINCODIGO_TCE = '8888' WHERE VINGRUPO = '003' AND VINCODIGO = '002'",
         {u"001 001"_qs, u"001 099"_qs, u"002 001"_qs, u"002 002"_qs, u"003 001"_qs, u"003 002"_qs},
         {u"1001"_qs, u""_qs, u"1101"_qs, u"1113"_qs, u"1201"_qs, u"8888"_qs},
         {u"001 099"_qs, u"003 002"_qs}},
        {DefinicaoPrograma(), "TCEPB_OBJMILENIO_2014.XML", "UPDATE TABPROGRAMA SET OBJ_MILENIO = 12 WHERE PROGRAMA = '0004'",
         {u"0001"_qs, u"0002"_qs, u"0003"_qs, u"0004"_qs, u"0005"_qs},
         {u""_qs, u"2"_qs, u"4"_qs, u"12"_qs, u"1"_qs},
         {u"0001"_qs, u"0004"_qs}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        copiaTabela(QString::fromLatin1(caso.arquivo));
        executa(QString::fromLatin1(caso.codigoDesconhecido));
        TDM_RelacionaTCE dados(caso.definicao);
        dados._Show();
        EXPECT_EQ(valoresColuna(dados.cds, caso.definicao.campoCodigo), caso.proprios);
        EXPECT_EQ(valoresColuna(dados.cds, caso.definicao.campoTCE), caso.codigos);
        QStringList ausentes;
        // A row is collected when the court table calls its current code absent; its register code
        // is what gets recorded.
        for (dados.cds.first(); !dados.cds.eof(); dados.cds.next())
            if (dados.tabelaTCE.CodigoAusente(dados.CodigoAtual()))
                ausentes << dados.cds.fieldByName(caso.definicao.campoCodigo).asString();
        EXPECT_EQ(ausentes, caso.ausentes);
    }
}

// No fixture is copied, so the court table has no file: an unknown code such as 8888 is not
// flagged, an empty code still is, and the panel shows no text.
TEST_F(RelacionaTCETest, withoutTheCourtFileOnlyEmptyCodesAreMissingAndThePanelStaysAsItIs)
{
    FormRelacionaTCE tela(DefinicaoFonte());
    tela.show();
    EXPECT_EQ(tela.painelTCE->texto(), QString());
    EXPECT_FALSE(tela.dados().tabelaTCE.CodigoAusente(u"8888"_qs));
    EXPECT_TRUE(tela.dados().tabelaTCE.CodigoAusente(QString()));
    tela.reject();
}

TEST_F(RelacionaTCETest, theListChoiceIsWrittenOnSaveWithTheMessage)
{
    copiaTabela(u"TCEPB_FONTE_RECURSO_2019.XML"_qs);
    FormRelacionaTCE tela(DefinicaoFonte());
    tela.show();
    // Row 001 099 starts with an empty court code, so the pick is the only value it can hold
    // afterwards.
    ASSERT_TRUE(tela.dados().cds.locate(u"CODIGO"_qs, fb::Value(u"001 099"_qs)));
    escolheNaLista(u"1501"_qs);
    // The scripted list picks 1501. The choice changes only the row in memory, as the query before
    // the save confirms.
    tela.dados()._AbrirLista(&tela);
    EXPECT_EQ(interacao.dialogsShown.size(), 1u);
    EXPECT_EQ(tela.dados().CodigoAtual(), u"1501"_qs);
    EXPECT_EQ(leValor(u"SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '099'"_qs), u""_qs)
        << "nothing is written before the save";
    tela.btnSalvar->click();
    EXPECT_EQ(leValor(u"SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '099'"_qs), u"1501"_qs);
    EXPECT_EQ(interacao.lastText(), sucesso);
    tela.painelTCE->Atualiza();
    // After a refresh, the panel holds the court description behind 17 blanks, the same layout
    // ConsultaTabelaTCE gives.
    EXPECT_TRUE(tela.painelTCE->texto().startsWith(QString(17, u' ')));
    tela.reject();
}

// The fixture is altered so the list offers 90021, which is one character more than the column's
// 4. Picking it is refused with a message, the row keeps 1001, and changeCount stays 0, so nothing
// is pending.
TEST_F(RelacionaTCETest, aCodeTooLongForTheColumnIsRefusedWholeAndTheRowKeepsItsCode)
{
    copiaTabela(u"TCEPB_FONTE_RECURSO_2019.XML"_qs, "CODIGO=\"9002\"", "CODIGO=\"90021\"");
    FormRelacionaTCE tela(DefinicaoFonte());
    tela.show();
    ASSERT_TRUE(tela.dados().cds.locate(u"CODIGO"_qs, fb::Value(u"001 001"_qs)));
    escolheNaLista(u"90021"_qs);
    tela.dados()._AbrirLista(&tela);
    EXPECT_TRUE(interacao.lastText().contains(u"\"90021\" tem mais de 4 caracteres"_qs))
        << interacao.lastText().toStdString();
    EXPECT_EQ(tela.dados().CodigoAtual(), u"1001"_qs);
    EXPECT_EQ(tela.dados().cds.changeCount(), 0);
    interacao.messages.clear();
    // Typing into the grid goes through the same check: 12345 is refused with exactly one message
    // and leaves 1001, while 1999 is accepted.
    const QModelIndex celula = tela.grade->model()->index(0, 0);
    EXPECT_FALSE(tela.grade->model()->setData(celula, u"12345"_qs)) << "typed, the same";
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(tela.dados().CodigoAtual(), u"1001"_qs);
    EXPECT_TRUE(tela.grade->model()->setData(celula, u"1999"_qs));
    EXPECT_EQ(tela.dados().CodigoAtual(), u"1999"_qs);
    // Dropping the 1999 edit means the save has nothing to write, so the database still holds
    // 1001.
    tela.dados().cds.cancelUpdates();
    tela.btnSalvar->click();
    EXPECT_EQ(leValor(u"SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '001' AND VINGRUPO = '001'"_qs),
              u"1001"_qs);
    tela.reject();
}

TEST_F(RelacionaTCETest, voltarInTheListOrInTheRegisterLeavesTheDatabaseAsItWas)
{
    copiaTabela(u"TCEPB_OBJMILENIO_2014.XML"_qs);
    {
        FormRelacionaTCE tela(DefinicaoPrograma());
        tela.show();
        // Returning 2 is Voltar, so the row keeps its empty code; the next pick, which takes 5,
        // does change it.
        escolheNaLista(u"5"_qs, 2);
        tela.dados()._AbrirLista(&tela);
        EXPECT_EQ(tela.dados().CodigoAtual(), QString()) << "Voltar in the list leaves the row";
        escolheNaLista(u"5"_qs);
        tela.dados()._AbrirLista(&tela);
        EXPECT_EQ(tela.dados().CodigoAtual(), u"5"_qs);
        // Voltar closes the dataset without saving: programme 0001 is still empty, and no
        // transaction is left open on the module's connection.
        tela.btnVoltar->click();
        EXPECT_FALSE(tela.dados().cds.isActive());
    }
    EXPECT_EQ(leValor(u"SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '0001'"_qs), u""_qs);
    EXPECT_FALSE(modulo.Conexao.InTransaction());
}

TEST_F(RelacionaTCETest, theProgrammeGridRefusesNewRowsAndWritesAnIntegerGoal)
{
    copiaTabela(u"TCEPB_OBJMILENIO_2014.XML"_qs);
    FormRelacionaTCE tela(DefinicaoPrograma());
    tela.show();
    // Appending is refused with data::Abort, so the programme grid takes no new rows.
    EXPECT_THROW(tela.dados().cds.append(), data::Abort);
    ASSERT_TRUE(tela.dados().cds.locate(u"PROGRAMA"_qs, fb::Value(u"0001"_qs)));
    escolheNaLista(u"8"_qs);
    tela.dados()._AbrirLista(&tela);
    // _Salvar is called directly instead of through the button and must report success before the
    // value is read back.
    EXPECT_TRUE(tela.dados()._Salvar());
    EXPECT_EQ(leValor(u"SELECT OBJ_MILENIO FROM TABPROGRAMA WHERE PROGRAMA = '0001'"_qs), u"8"_qs);
    tela.reject();
}

} // namespace

namespace {

// For each register, the current grid row moves from 1 to 2, so the panel follows a change of row.
// After a refresh its text must not be blank, and the screen is then snapshotted under nomeTela.
TEST_F(RelacionaTCETest, bothScreensShowTheDemoRowsWithTheirCourtDescriptions)
{
    const std::pair<const DefinicaoRelacionaTCE *, const char *> telas[] = {
        {&DefinicaoFonte(), "TCEPB_FONTE_RECURSO_2019.XML"}, {&DefinicaoPrograma(), "TCEPB_OBJMILENIO_2014.XML"}};
    for (const auto &[definicao, arquivo] : telas) {
        copiaTabela(QString::fromLatin1(arquivo));
        FormRelacionaTCE tela(*definicao);
        tela.show();
        tela.grade->setCurrentIndex(tela.grade->model()->index(1, 0));
        tela.grade->setCurrentIndex(tela.grade->model()->index(2, 0));
        tela.painelTCE->Atualiza();
        EXPECT_FALSE(tela.painelTCE->texto().trimmed().isEmpty()) << definicao->nomeTela.toStdString();
        testsupport::fotografaTela(tela, definicao->nomeTela);
        tela.reject();
    }
}

} // namespace

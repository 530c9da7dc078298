/*
 * Tests the expense-authoriser register against a test installation whose accounting database
 * holds three demo authorisers. The data-module tests drive inserts, checks, saves, deletes and
 * replication across entities directly. Results are read back on a separate connection through
 * gravados(), which sees only committed rows, and against the dataset through lista(). Messages
 * and answers to questions go through a scripted interaction, so texts can be compared and Yes/No
 * answers queued in advance. Screen tests build the window in SetUp and push its buttons and
 * edits.
 */
#include "registers/authorisers/TFrmAgPoliticoOrdenador.h"
#include "registers/authorisers/Tdm_AgPoliticoOrdenador.h"
#include "registers/frame/EditDados.h"

#include "core/app/FabricaTelas.h"
#include "core/dates/TEvDBDateEdit.h"
#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "core/lookup/TFrmPesqUnidadeOrc.h"
#include "platform/fb/Statement.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/registers/ComoOutroUsuario.h"
#include "tests/registers/FotografaTela.h"
#include "tests/support/ScriptedInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ui::Answer;

// interacao is declared before instalacao and modulo, so it is constructed before them and
// destroyed after them, and stays in place for everything they do.
class AgPoliticoOrdenadorTest : public testing::Test {
protected:
    // Called both before and after each test, so what one test leaves behind is not seen by the
    // next.
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    void executa(const QString &sql) { testsupport::executaComoOutro(instalacao, sql); }

    /// Every authoriser as another user reads them: "CPF|entity|name|start|end",
    /// in key order, NULL as "-".
    QStringList gravados()
    {
        // A connection of its own sees only committed data, so a row still pending in the dataset
        // or a rolled-back write does not appear.
        fb::Connection outra = instalacao.conecta();
        fb::Statement consulta(outra, nullptr,
                               u"SELECT CODIGO, UNIDADE, NOME, DTPRESTACAO, DTPRESTACAO_FIM FROM TCEPB_ORDENADOR "
                               u"ORDER BY UNIDADE, CODIGO"_qs);
        consulta.execute();
        QStringList linhas;
        while (consulta.fetch()) {
            QStringList partes;
            // The five columns are the CPF, entity, name, start date and end date. Dates come back
            // in ISO form, as in 2019-03-01.
            for (int i = 0; i < 5; ++i)
                partes << (consulta.value(i).isNull() ? u"-"_qs : consulta.value(i).toString());
            linhas << partes.join(u"|"_qs);
        }
        return linhas;
    }

    /// The register's rows as the list shows them, in key order.
    static QStringList lista(data::DataSet &cds)
    {
        // Changes the dataset's sort order as a side effect, so callers see it sorted by entity
        // and then CPF afterwards.
        cds.setIndexFieldNames(u"UNIDADE;CODIGO"_qs);
        QStringList linhas;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList partes;
            // Field order differs from gravados(): the entity's description follows its number,
            // and dates are in the dataset's dd/MM/yyyy text.
            for (const char *campo : {"CODIGO", "NOME", "UNIDADE", "DESCRICAO", "DTPRESTACAO", "DTPRESTACAO_FIM"}) {
                const data::Field &f = cds.fieldByName(QLatin1String(campo));
                partes << (f.isNull() ? u"-"_qs : f.asString());
            }
            linhas << partes.join(u"|"_qs);
        }
        return linhas;
    }

    void recusa(const char *momento)
    {
        // Example: recusa("BEFORE DELETE") creates a trigger that raises E_RECUSA on every delete
        // from TCEPB_ORDENADOR, so the database refuses with "recusado pelo banco".
        executa(u"CREATE EXCEPTION E_RECUSA 'recusado pelo banco'"_qs);
        executa(u"CREATE TRIGGER T_RECUSA FOR TCEPB_ORDENADOR %1 AS BEGIN EXCEPTION E_RECUSA; END"_qs.arg(
            QLatin1String(momento)));
    }

    QStringList textos() const
    {
        QStringList lista;
        for (const auto &mensagem : interacao.messages)
            lista << mensagem.text;
        return lista;
    }

    testsupport::ScriptedInteraction interacao;
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
};

// The demo installation's three authorisers in lista()'s form, sorted by entity and then CPF.
const QStringList demonstracao = {
    u"11144477735|ANTÔNIO CARLOS MEDEIROS|1|PREFEITURA MUNICIPAL DE AÇUDE NOVO|01/01/2017|31/12/2018"_qs,
    u"12345678909|JOSÉ CÍCERO DE ARAÚJO|1|PREFEITURA MUNICIPAL DE AÇUDE NOVO|01/01/2019|31/12/2019"_qs,
    u"98765432100|ANA LÚCIA FERREIRA|2|FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO|01/01/2019|31/12/2019"_qs,
};

TEST_F(AgPoliticoOrdenadorTest, theListShowsEachAuthoriserWithTheEntitysName)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    EXPECT_EQ(lista(dados.cdsOrdenador), demonstracao);
}

TEST_F(AgPoliticoOrdenadorTest, theCpfIsCheckedOnLeavingIt)
{
    struct Caso {
        const char *cpf;
        bool valido;
        const char16_t *mensagem; ///< nullptr: none
        const char *ficaNoCampo;  ///< the CPF left in the row
    };
    // Empty and ten-digit CPFs fail on length and keep what was typed. Eleven digits with wrong
    // check digits give a different message and empty the field. The valid CPF passes silently and
    // stays.
    const Caso casos[] = {
        {"", false, u"CPF incorreto. Verifique!", ""},
        {"1234567890", false, u"CPF incorreto. Verifique!", "1234567890"},
        {"12345678900", false, u"CPF inválido!", ""},
        {"12345678909", true, nullptr, "12345678909"},
    };
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    for (const Caso &caso : casos) {
        interacao.messages.clear();
        dados.Inserir();
        dados.cdsOrdenador.fieldByName(u"CODIGO"_qs).setAsString(QString::fromUtf8(caso.cpf));
        EXPECT_EQ(dados.Valida_cpf(QString::fromUtf8(caso.cpf)), caso.valido) << caso.cpf;
        EXPECT_EQ(textos(), caso.mensagem ? QStringList{QString::fromUtf16(caso.mensagem)} : QStringList()) << caso.cpf;
        EXPECT_EQ(dados.cdsOrdenador.fieldByName(u"CODIGO"_qs).asString(), QString::fromUtf8(caso.ficaNoCampo));
        // Drops the inserted row so each case starts from the same three demo rows.
        dados.Cancelar();
    }
}

TEST_F(AgPoliticoOrdenadorTest, theEntityIsLookedUpByItsNumberAndAnUnknownOneIsEmptied)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    dados.Inserir();
    EXPECT_TRUE(dados.Valida_entidade(u"2"_qs));
    EXPECT_EQ(dados.cdsOrdenador.fieldByName(u"UNIDADE"_qs).asString(), u"2"_qs);
    EXPECT_EQ(dados.cdsOrdenador.fieldByName(u"DESCRICAO"_qs).asString(), u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_qs);
    EXPECT_TRUE(interacao.messages.empty());

    // Entity 99 does not exist, so both the number and the description are nulled and one message
    // is shown.
    EXPECT_FALSE(dados.Valida_entidade(u"99"_qs));
    EXPECT_TRUE(dados.cdsOrdenador.fieldByName(u"UNIDADE"_qs).isNull());
    EXPECT_TRUE(dados.cdsOrdenador.fieldByName(u"DESCRICAO"_qs).isNull());
    EXPECT_EQ(textos(), QStringList{u"Unidade Orçamentária não Encontrada!"_qs});

    interacao.messages.clear();
    // An empty entity is accepted without a message, which leaves the entity to be filled in
    // later.
    EXPECT_TRUE(dados.Valida_entidade(QString()));
    EXPECT_TRUE(interacao.messages.empty());
}

TEST_F(AgPoliticoOrdenadorTest, theNameIsRequired)
{
    Tdm_AgPoliticoOrdenador dados;
    // Works without _Show(), so the name check needs no open dataset.
    EXPECT_FALSE(dados.Valida_nome(QString()));
    EXPECT_EQ(textos(), QStringList{u"O campo \"Nome do Ordenador\" é obrigatório!"_qs});
    EXPECT_TRUE(dados.Valida_nome(u"MARIA"_qs));
}

TEST_F(AgPoliticoOrdenadorTest, aSavedRowIsWrittenAndTheListReopensOnIt)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    dados.Inserir();
    data::DataSet &cds = dados.cdsOrdenador;
    cds.fieldByName(u"CODIGO"_qs).setAsString(u"52998224725"_qs);
    cds.fieldByName(u"UNIDADE"_qs).setAsString(u"2"_qs);
    cds.fieldByName(u"NOME"_qs).setAsString(u"MARIA JOSÉ"_qs);
    cds.fieldByName(u"DTPRESTACAO"_qs).setAsDate(QDate(2019, 3, 1));
    EXPECT_TRUE(dados.Gravar());
    // No end date was set, so it is stored as NULL, shown here as "-".
    EXPECT_TRUE(gravados().contains(u"52998224725|2|MARIA JOSÉ|2019-03-01|-"_qs));
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(cds.fieldByName(u"CODIGO"_qs).asString(), u"52998224725"_qs);
    // After saving, the cursor stays on the new row and the entity's description is filled in.
    EXPECT_EQ(cds.fieldByName(u"DESCRICAO"_qs).asString(), u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_qs);
    EXPECT_TRUE(interacao.messages.empty());
}

TEST_F(AgPoliticoOrdenadorTest, aRefusedSaveIsShownRolledBackAndKeptToBeCorrected)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    const QStringList antes = gravados();
    dados.Inserir();
    data::DataSet &cds = dados.cdsOrdenador;
    // Entity 1 already has this CPF, so the insert fails on the database and the row stays pending
    // with one change.
    cds.fieldByName(u"CODIGO"_qs).setAsString(u"12345678909"_qs); // already registered for entity 1
    cds.fieldByName(u"UNIDADE"_qs).setAsString(u"1"_qs);
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(gravados(), antes);
    EXPECT_EQ(cds.changeCount(), 1);

    // The kept row can be corrected and saved again. Moving it to entity 2 removes the conflict.
    cds.edit();
    cds.fieldByName(u"UNIDADE"_qs).setAsString(u"2"_qs);
    EXPECT_TRUE(dados.Gravar());
    EXPECT_EQ(gravados().size(), antes.size() + 1);
}

TEST_F(AgPoliticoOrdenadorTest, cancelDropsTheRowBeingTyped)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    dados.Inserir();
    dados.cdsOrdenador.fieldByName(u"CODIGO"_qs).setAsString(u"52998224725"_qs);
    dados.Cancelar();
    EXPECT_EQ(lista(dados.cdsOrdenador), demonstracao);
    EXPECT_EQ(dados.cdsOrdenador.changeCount(), 0);
}

TEST_F(AgPoliticoOrdenadorTest, deleteWritesAtOnceAndARefusedDeleteKeepsTheRow)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    ASSERT_TRUE(dados.cdsOrdenador.locate(u"CODIGO"_qs, fb::Value("11144477735")));
    // Deletes go to the database at once, so the committed count drops from three to two with no
    // question asked.
    dados.Excluir();
    EXPECT_EQ(gravados().size(), 2);
    EXPECT_EQ(dados.cdsOrdenador.recordCount(), 2);
    EXPECT_TRUE(interacao.messages.empty());

    // From here every delete is refused by the trigger. The row stays in both the database and the
    // dataset, nothing stays pending, and the database's message is shown.
    recusa("BEFORE DELETE");
    ASSERT_TRUE(dados.cdsOrdenador.locate(u"CODIGO"_qs, fb::Value("98765432100")));
    dados.Excluir();
    EXPECT_EQ(gravados().size(), 2);
    EXPECT_EQ(dados.cdsOrdenador.recordCount(), 2);
    EXPECT_EQ(dados.cdsOrdenador.changeCount(), 0);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_TRUE(interacao.lastText().contains(u"recusado pelo banco"_qs)) << interacao.lastText().toStdString();
}

TEST_F(AgPoliticoOrdenadorTest, deleteAllAsksFirst)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    // The first call is answered No and must change nothing. The second is answered Yes and
    // empties both the table and the dataset.
    interacao.answers = {Answer::No, Answer::Yes};
    dados.Excluir_todos();
    EXPECT_EQ(gravados().size(), 3);
    EXPECT_EQ(dados.cdsOrdenador.recordCount(), 3);
    dados.Excluir_todos();
    EXPECT_TRUE(gravados().isEmpty());
    EXPECT_TRUE(dados.cdsOrdenador.isEmpty());
    const QString pergunta = u"Deseja Realmente Excluir Toda a Lista de Ordenadores?"_qs;
    EXPECT_EQ(textos(), (QStringList{pergunta, pergunta, u"Operação Realizada com Sucesso!"_qs}));
    // The confirmation carries a fixed title rather than the empty one that would fall back to a
    // kind's default.
    EXPECT_EQ(interacao.messages[0].title, u"TCE-PE"_qs);
}

TEST_F(AgPoliticoOrdenadorTest, theMainWindowsCommandOpensTheRegister)
{
    const FabricaTelas &fabrica = FabricaTelas::Programa();
    ASSERT_TRUE(fabrica.Registrada(u"TFrmAgPoliticoOrdenador"_qs));
    EXPECT_NE(qobject_cast<TFrmAgPoliticoOrdenador *>(fabrica.Cria(u"TFrmAgPoliticoOrdenador"_qs, nullptr).get()),
              nullptr);
}

// Adds a third entity, committed by another connection, so replication has entities 2 and 3 as
// targets besides entity 1.
class ReplicaTest : public AgPoliticoOrdenadorTest {
protected:
    void SetUp() override
    {
        AgPoliticoOrdenadorTest::SetUp();
        executa(u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'CÂMARA MUNICIPAL DE AÇUDE NOVO')"_qs);
    }
    const QString pergunta =
        u"Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?"_qs;
};

TEST_F(ReplicaTest, answeredNoWritesNothing)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    interacao.answers = {Answer::No};
    // Answering No returns an empty list, writes nothing and shows only the question.
    EXPECT_TRUE(dados.Replicar_Ordenador(u"12345678909"_qs, u"JOSÉ"_qs, {}, {}).isEmpty());
    EXPECT_EQ(gravados().size(), 3);
    EXPECT_EQ(textos(), QStringList{pergunta});
}

TEST_F(ReplicaTest, writesTheOtherEntitiesAndNamesTheOneThatHadIt)
{
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    dados.Inserir();
    interacao.answers = {Answer::Yes};
    const QStringList escritas =
        dados.Replicar_Ordenador(u"12345678909"_qs, u"JOSÉ CÍCERO DE ARAÚJO"_qs, {}, QDate(2019, 12, 31));
    // Returns the entities actually written. Entity 1 already had this CPF and is left untouched.
    EXPECT_EQ(escritas, (QStringList{u"2"_qs, u"3"_qs}));
    // The new rows have a NULL start date, because none was passed, and the given end date.
    EXPECT_EQ(gravados(), (QStringList{
                              u"11144477735|1|ANTÔNIO CARLOS MEDEIROS|2017-01-01|2018-12-31"_qs,
                              u"12345678909|1|JOSÉ CÍCERO DE ARAÚJO|2019-01-01|2019-12-31"_qs,
                              u"12345678909|2|JOSÉ CÍCERO DE ARAÚJO|-|2019-12-31"_qs,
                              u"98765432100|2|ANA LÚCIA FERREIRA|2019-01-01|2019-12-31"_qs,
                              u"12345678909|3|JOSÉ CÍCERO DE ARAÚJO|-|2019-12-31"_qs,
                          }));
    EXPECT_EQ(textos(), (QStringList{pergunta, u"Ordenadores de Despesa Cadastrados Com Sucesso!"_qs,
                                     u"O ordenador já estava cadastrado nas entidades 1, que ficaram como estavam."_qs}));
    // The dataset is reloaded with the two new rows (3 + 2 = 5) and nothing pending.
    EXPECT_EQ(dados.cdsOrdenador.recordCount(), 5);
    EXPECT_EQ(dados.cdsOrdenador.changeCount(), 0);
}

TEST_F(ReplicaTest, anyOtherFailureWritesNothingAndIsShown)
{
    executa(u"CREATE EXCEPTION E_RECUSA 'entidade fechada'"_qs);
    // Only entity 3 is refused. Entity 2 could be written, yet the row count stays at three, so
    // replication is all or nothing.
    executa(u"CREATE TRIGGER T_RECUSA FOR TCEPB_ORDENADOR BEFORE INSERT AS BEGIN "
            u"IF (NEW.UNIDADE = '3') THEN EXCEPTION E_RECUSA; END"_qs);
    Tdm_AgPoliticoOrdenador dados;
    dados._Show();
    interacao.answers = {Answer::Yes};
    EXPECT_TRUE(dados.Replicar_Ordenador(u"52998224725"_qs, u"MARIA"_qs, QDate(2019, 1, 1), {}).isEmpty());
    EXPECT_EQ(gravados().size(), 3);
    // Two messages: the question, then one error naming the failing entity, quoting the database's
    // text and stating that nothing changed.
    ASSERT_EQ(interacao.messages.size(), 2u);
    EXPECT_TRUE(interacao.lastText().startsWith(u"Não foi possível cadastrar o ordenador na entidade 3:"_qs));
    EXPECT_TRUE(interacao.lastText().contains(u"entidade fechada"_qs));
    EXPECT_TRUE(interacao.lastText().endsWith(u"Nenhuma entidade foi alterada."_qs));
}

class TelaOrdenadorTest : public AgPoliticoOrdenadorTest {
protected:
    void SetUp() override
    {
        AgPoliticoOrdenadorTest::SetUp();
        tela = std::make_unique<TFrmAgPoliticoOrdenador>();
        tela->show();
    }
    void TearDown() override
    {
        // The window is destroyed before the base class's TearDown runs.
        tela.reset();
        AgPoliticoOrdenadorTest::TearDown();
    }
    std::unique_ptr<TFrmAgPoliticoOrdenador> tela;
};

TEST_F(TelaOrdenadorTest, opensBrowsingAndInsertSwitchesToEditing)
{
    // Opens browsing: three rows, insert enabled, OK and the second search disabled, and the CPF
    // edit read-only.
    EXPECT_EQ(tela->DbGrid1->model()->rowCount(), 3);
    EXPECT_TRUE(tela->BitInserir->isEnabled());
    EXPECT_FALSE(tela->BitOk->isEnabled());
    EXPECT_FALSE(tela->BtnPasta2->isEnabled());
    EXPECT_TRUE(tela->DbEdit1->isReadOnly());

    tela->BitInserir->click();
    EXPECT_FALSE(tela->BitInserir->isEnabled());
    EXPECT_TRUE(tela->BitOk->isEnabled());
    EXPECT_TRUE(tela->BtnPasta1->isEnabled());
    EXPECT_FALSE(tela->DbEdit1->isReadOnly());
    // While a row is being typed, the grid is disabled so the cursor cannot move off it.
    EXPECT_FALSE(tela->DbGrid1->isEnabled());

    tela->BitCancelar->click();
    EXPECT_TRUE(tela->BitInserir->isEnabled());
    EXPECT_EQ(tela->DbGrid1->model()->rowCount(), 3);
}

TEST_F(TelaOrdenadorTest, theCpfAndEntityTakeDigitsOnlyTypedOrPasted)
{
    tela->BitInserir->click();
    for (EditDados *edit : {tela->DbEdit1, tela->Dbedit2}) {
        // Typed non-digits are dropped, so "1a2-3" gives "123".
        QTest::keyClicks(edit, u"1a2-3"_qs);
        EXPECT_EQ(edit->text(), u"123"_qs);
        QApplication::clipboard()->setText(u"1 OR 1=1"_qs);
        // The pasted text has digits in it, but the edit still reads "123", so a paste holding
        // non-digits is refused whole rather than filtered to its digits.
        edit->paste();
        EXPECT_EQ(edit->text(), u"123"_qs);
    }
    QTest::keyClicks(tela->Dbedit2, u"456789"_qs);
    // The entity edit holds at most five characters: "123" plus "456789" stops at five.
    EXPECT_EQ(tela->Dbedit2->text().size(), 5);
}

TEST_F(TelaOrdenadorTest, escUndoesTheTypingBeforeItClosesAnything)
{
    tela->BitAlterar->click();
    const QString nome = tela->dados().cdsOrdenador.fieldByName(u"NOME"_qs).asString();
    QTest::keyClicks(tela->DbEdit3, u" FILHO"_qs);
    EXPECT_EQ(tela->DbEdit3->text(), nome + u" FILHO"_qs);
    // The first Esc restores the field's value from before the typing and leaves the window open.
    QTest::keyClick(tela->DbEdit3, Qt::Key_Escape);
    EXPECT_EQ(tela->DbEdit3->text(), nome);
    EXPECT_TRUE(tela->isVisible());
}

TEST_F(TelaOrdenadorTest, aTypedRowIsCheckedAndSavedWithOk)
{
    tela->BitInserir->click();
    QTest::keyClicks(tela->DbEdit1, u"52998224725"_qs);
    QTest::keyClicks(tela->Dbedit2, u"2"_qs);
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    // The lookup runs on focus-out, which is sent directly because the test window may not hold
    // keyboard focus.
    QApplication::sendEvent(tela->Dbedit2, &saida);
    EXPECT_EQ(tela->lblEntidade->text(), u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_qs);
    QTest::keyClicks(tela->DbEdit3, u"MARIA JOSÉ"_qs);
    tela->BitOk->click();
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
    // No dates were typed, so both periods are stored as NULL.
    EXPECT_TRUE(gravados().contains(u"52998224725|2|MARIA JOSÉ|-|-"_qs));
    EXPECT_TRUE(tela->BitInserir->isEnabled());
    EXPECT_EQ(tela->DbGrid1->model()->rowCount(), 4);
}

TEST_F(TelaOrdenadorTest, anUnknownEntityTypedIsEmptiedOnLeavingIt)
{
    tela->BitInserir->click();
    // Entity 77 does not exist among the demo's entities.
    QTest::keyClicks(tela->Dbedit2, u"77"_qs);
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(tela->Dbedit2, &saida);
    EXPECT_EQ(textos(), QStringList{u"Unidade Orçamentária não Encontrada!"_qs});
    EXPECT_TRUE(tela->Dbedit2->text().isEmpty());
    EXPECT_TRUE(tela->lblEntidade->text().isEmpty());
}

TEST_F(TelaOrdenadorTest, theEntitySearchFillsTheEntityOrEmptiesIt)
{
    tela->BitInserir->click();
    // The handler fills the search dialog's result fields and returns 1. The screen then copies
    // the number into the entity edit and the name into the label.
    interacao.onDialog = [](QDialog &dialogo) {
        auto &pesquisa = dynamic_cast<TFrmPesqUnidadeOrc &>(dialogo);
        pesquisa.EMPRESA = u"2"_qs;
        pesquisa.NOME = u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_qs;
        return 1;
    };
    tela->BtnPasta1->click();
    EXPECT_EQ(interacao.dialogsShown.size(), 1u);
    EXPECT_EQ(tela->Dbedit2->text(), u"2"_qs);
    EXPECT_EQ(tela->lblEntidade->text(), u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_qs);

    // With the handler removed, the second search leaves both the entity and its label empty.
    interacao.onDialog = nullptr;
    tela->BtnPasta1->click();
    EXPECT_TRUE(tela->Dbedit2->text().isEmpty());
    EXPECT_TRUE(tela->lblEntidade->text().isEmpty());
}

TEST_F(TelaOrdenadorTest, theListShowsThePeriodDatesWithoutScrolling)
{
    QCoreApplication::processEvents();
    EXPECT_LE(tela->width(), 1280);
    EXPECT_LE(tela->height(), 720);
    QTableView *lista = tela->DbGrid1;
    const int ultima = lista->model()->columnCount() - 1;
    // The last column is the end date. Its right edge must be inside the viewport, with no scroll
    // range.
    EXPECT_EQ(lista->model()->headerData(ultima, Qt::Horizontal).toString(), u" DATA FIM"_qs);
    EXPECT_EQ(lista->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
    EXPECT_LE(lista->columnViewportPosition(ultima) + lista->columnWidth(ultima), lista->viewport()->width());
}

TEST_F(TelaOrdenadorTest, fitsALaptopScreen)
{
    // Captured first while browsing and again while typing. Each capture is checked against the
    // 1280x720 limit, and so is the window's minimum size hint.
    tela->resize(1280, 720);
    testsupport::fotografaTela(*tela, u"ordenadores_consulta"_qs);
    tela->BitInserir->click();
    QTest::keyClicks(tela->DbEdit1, u"52998224725"_qs);
    testsupport::fotografaTela(*tela, u"ordenadores"_qs);
    EXPECT_LE(tela->minimumSizeHint().width(), 1280);
    EXPECT_LE(tela->minimumSizeHint().height(), 720);
}

} // namespace

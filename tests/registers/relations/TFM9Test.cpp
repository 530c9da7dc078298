/*
 * Drives the table-relations window TFM9 over a demo installation with databases, one tab at a
 * time: Receita, Despesa, Deducao and the hidden Orcamentaria. A typical test shows a TFM9 on a
 * tab and moves the tab's dataset to a FICHA. It then presses F2 or F3 on the grid while escolhe
 * or an onDialog lambda answers the pick list that opens. Finally it presses BtnOk and reads the
 * database through another connection with leValor to see what was saved. Other tests cover the
 * entity filter, export marks, refused saves, blocked deletes, automatic classification,
 * main-window menu items and help topics.
 */
#include "registers/relations/TFM9.h"

#include "core/app/FabricaTelas.h"
#include "core/app/TFrmPrincipalPB2019.h"
#include "core/db/Tdm.h"
#include "core/forms/TFrmFundo.h"
#include "core/errors/Aplicacao.h"
#include "platform/fb/Statement.h"
#include "registers/picklists/TFLista.h"
#include "registers/picklists/TFListaOrc.h"
#include "registers/picklists/TFListaRetencao.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/registers/ComoOutroUsuario.h"
#include "tests/registers/FotografaTela.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <QComboBox>
#include <QTabWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;
using testsupport::valoresColuna;

namespace {

// Shown by a successful save; comparing against it tells a refused save from a good one.
const QString sucesso = u"Informações Salvas Com Sucesso!"_qs;

/// The demo installation with its court tables, the database module and the
/// table relations screen.
class TFM9Test : public testing::Test {
protected:
    void SetUp() override
    {
        EsqueceTerminoPedido();
        // A deduction of the FUNDEB transfer still without its court code.
        executa(u"INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, VALOR) VALUES (104, '9510.1758.01.11', '1758.01.11', 660000)"_qs);
        // The lists read these three court files from the installation's KOVA_8/TABDEF folder; a
        // failed copy stops SetUp.
        for (const char *arquivo : {"TCEPB_RECEITAEXT_2014.XML", "TCEPB_DESPESAEXT_2014.XML", "TCEPB_RECEITAORC_2016.XML"})
            ASSERT_TRUE(QFile::copy(testsupport::fixturePath(u"court/"_qs + QLatin1String(arquivo)),
                                    instalacao.pasta(u"KOVA_8/TABDEF/"_qs) + QLatin1String(arquivo)));
    }
    void TearDown() override { EsqueceTerminoPedido(); }

    void abre(AbaRelacao aba)
    {
        // processEvents lets pending events, such as those posted by show(), run before the test
        // reads the grid or the dataset.
        tela.MostraAba(aba);
        tela.show();
        QCoreApplication::processEvents();
    }
    QString leValor(const QString &sql)
    {
        fb::Connection outra = instalacao.conecta();
        const std::optional<fb::Value> valor = fb::Statement::queryScalar(outra, nullptr, sql);
        return valor ? valor->toString() : u"<none>"_qs;
    }
    // Runs the statement as another user, outside the screen's connection.
    void executa(const QString &sql) { testsupport::executaComoOutro(instalacao, sql); }
    /// "FICHA|column|column ..." per row, sorted (rows of equal account come in any order).
    QStringList linhas(data::DataSet &dados, const QStringList &campos)
    {
        // Each row becomes its fields joined by "|".
        QStringList saida;
        for (dados.first(); !dados.eof(); dados.next()) {
            QStringList valores;
            for (const QString &campo : campos)
                valores << dados.fieldByName(campo).asString();
            saida << valores.join(u'|');
        }
        // Sorting makes the comparison independent of row order. Values sort as strings, so
        // "21501|..." comes before "9101|...".
        std::sort(saida.begin(), saida.end());
        return saida;
    }
    void vaiPara(data::DataSet &dados, int ficha)
    {
        // The failure message carries the FICHA that was not found.
        ASSERT_TRUE(dados.locate(u"FICHA"_qs, fb::Value(ficha))) << ficha;
    }
    /// Answers the next pick list with the row whose CODIGO is `codigo`.
    template <typename Lista>
    void escolhe(const QString &codigo)
    {
        // The answer stays installed until replaced, so every list opened afterwards gets the same
        // code. The dynamic_cast to a reference throws std::bad_cast if another kind of dialog
        // opens.
        interacao.onDialog = [this, codigo](QDialog &dialogo) {
            auto &lista = dynamic_cast<Lista &>(dialogo);
            lista.show();
            // Records the caption and status line of every list answered, for the tests to
            // compare.
            titulos << lista.pNome->text();
            estados << lista.lblStatus->text();
            EXPECT_TRUE(lista.dados().locate(u"CODIGO"_qs, fb::Value(codigo))) << codigo.toStdString();
            // 1 is the accepted result, and the list's cursor is left on the located row for the
            // screen to copy from.
            return 1;
        };
    }
    void tecla(AbaRelacao aba, Qt::Key qual, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        // Keys go to the grid of the given tab, where F2, F3 and Ctrl+Delete are handled.
        QTest::keyClick(tela.Grade(aba), qual, modificadores);
    }

    // Members are built in declaration order: the scripted interaction, then the installation,
    // then the database module, then the screen. The screen is destroyed first.
    ScriptedInteraction interacao;
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
    TFM9 tela;
    QStringList titulos;
    QStringList estados; ///< the status line of each list shown
};

TEST_F(TFM9Test, eachTabListsItsDemoRecordsOnOpening)
{
    struct Caso {
        AbaRelacao aba;
        QString legenda;
        QStringList campos;
        QStringList esperadas;
        QStringList contas; ///< the order the grid shows them in
    };
    const Caso casos[] = {
        {AbaRelacao::Receita,
         u"Relacionamento da Receita Extra Orçamentária"_qs,
         {u"FICHA"_qs, u"BALCOEMP"_qs, u"COD_TCE"_qs, u"EXP_TCE"_qs, u"TIPO_RET_PB"_qs, u"NOMRE"_qs},
         {u"21501|21881019900||N||PENSÃO ALIMENTÍCIA RETIDA"_qs, u"9101|21881010200|10000014|S|2|INSS RETIDO NA FONTE"_qs,
          u"9102|21881010200|10000014|S|2|INSS RETIDO NA FONTE"_qs, u"9103|21881010400|10000014|S|1|ISS RETIDO NA FONTE"_qs},
         {u"21881010200"_qs, u"21881010200"_qs, u"21881010400"_qs, u"21881019900"_qs}},
        {AbaRelacao::Despesa,
         u"Relacionamento da Despesa Extra Orçamentária"_qs,
         {u"FICHA"_qs, u"BALCOEMP"_qs, u"COD_TCE"_qs, u"EXP_TCE"_qs, u"CODLO"_qs},
         {u"19001|21881010200|20000017|S|0202001"_qs, u"19500|2XXXXXXXX00|||0203001"_qs,
          u"21501|21881019900||N|0202001"_qs,
          u"8001|2XXXXXXXX00|||0202001"_qs, u"9001|21881010200|20000017|S|0202001"_qs},
         {u"21881010200"_qs, u"21881010200"_qs, u"21881019900"_qs, u"2XXXXXXXX00"_qs, u"2XXXXXXXX00"_qs}},
        {AbaRelacao::Deducao,
         u"Relacionamento das Receitas de Dedução"_qs,
         {u"FICHA"_qs, u"CODRE_REF"_qs, u"CODRE"_qs, u"COD_TCE"_qs, u"NOMRE"_qs},
         {u"103|9510.1718.01.21|9718.01.21|95171801|COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"_qs,
          u"104|9510.1758.01.11|9758.01.11||TRANSFERÊNCIAS DO FUNDEB - PRINCIPAL"_qs},
         {}},
    };
    // A fresh TFM9 for each tab, rejected at the end, so no tab's state carries over to the next.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.legenda.toStdString());
        TFM9 outra;
        outra.MostraAba(caso.aba);
        outra.show();
        EXPECT_EQ(outra.windowTitle(), caso.legenda);
        data::DataSet &dados = outra.dados().Dados();
        EXPECT_EQ(linhas(dados, caso.campos), caso.esperadas);
        // The deduction case gives no account order, so only its sorted rows are compared.
        if (!caso.contas.isEmpty()) {
            EXPECT_EQ(valoresColuna(dados, u"BALCOEMP"_qs), caso.contas);
        }
        // Item 0 of the entity combo is the consolidated entry.
        EXPECT_EQ(outra.CboEnt->itemText(0), u"00 - CONSOLIDADO"_qs);
        EXPECT_EQ(outra.CboEnt->itemText(2), u"02 - FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_qs);
        outra.reject();
    }
}

TEST_F(TFM9Test, filterBindsTheEntityAndAddsTheFixedAccountBranches)
{
    // FICHA 8001 gets RPROC 'N', and a new revenue 21990 of entity 2 on account 323701 is added
    // for the account-3237 branch.
    executa(u"UPDATE DESDIS SET RPROC = 'N' WHERE FICHA = 8001"_qs);
    executa(u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, EXP_TCE) VALUES (21990, 2, '2188.01.02', 'S', '323701', 'N')"_qs);
    abre(AbaRelacao::Receita);
    data::DataSet &receitas = tela.dados().QRRECDIS;
    // Before Aplicar, the screen still shows the four rows it opened with.
    EXPECT_EQ(receitas.recordCount(), 4) << "the 3237 accounts wait for Filtrar";
    tela.CboEnt->setCurrentIndex(0);
    tela.BitAplicar->click();
    EXPECT_EQ(receitas.recordCount(), 5);
    vaiPara(receitas, 21990);
    // The grid shows a fixed account for the 3237 branch, not the stored 323701.
    EXPECT_EQ(receitas.fieldByName(u"BALCOEMP"_qs).asString(), u"45112020000"_qs);
    tela.CboEnt->setCurrentIndex(2);
    tela.BitAplicar->click();
    // Entity 2 keeps only its own two records and is bound as the EMPRESA parameter, not spliced
    // into the query text.
    EXPECT_EQ(linhas(receitas, {u"FICHA"_qs}), (QStringList{u"21990"_qs, u"9102"_qs}));
    EXPECT_TRUE(receitas.commandText().contains(u"RECDIS.EMPRESA = :EMPRESA"_qs));
    EXPECT_EQ(receitas.params().value(u"EMPRESA"_qs).toString(), u"2"_qs);
    tela.reject();

    TFM9 despesas;
    despesas.MostraAba(AbaRelacao::Despesa);
    despesas.show();
    // Aplicar with the entity the expense tab opens on; BALCO_TCE shows the account each record is
    // sent under.
    despesas.BitAplicar->click();
    EXPECT_EQ(linhas(despesas.dados().QRDESDIS, {u"FICHA"_qs, u"BALCO_TCE"_qs}),
              (QStringList{u"19001|218810102"_qs, u"19500|532200000"_qs, u"21501|218810199"_qs, u"8001|531200000"_qs, u"9001|218810102"_qs}));
    despesas.reject();
}

TEST_F(TFM9Test, anEntityItemThatIsNoNumberIsRefusedAndTheListStays)
{
    abre(AbaRelacao::Receita);
    // An item that is no number: Aplicar refuses it with the select-entity message, keeps the four
    // rows, and puts none of its text into the query.
    tela.CboEnt->addItem(u"1' OR 1=1 --"_qs);
    tela.CboEnt->setCurrentIndex(tela.CboEnt->count() - 1);
    tela.BitAplicar->click();
    EXPECT_EQ(interacao.lastText(), u"Selecione uma Entidade ..."_qs);
    EXPECT_EQ(tela.dados().QRRECDIS.recordCount(), 4);
    EXPECT_FALSE(tela.dados().QRRECDIS.commandText().contains(u"1'"_qs));
    tela.reject();
}

TEST_F(TFM9Test, f2AndF3RelateTheRevenueRecordAndSaveWritesIt)
{
    abre(AbaRelacao::Receita);
    data::DataSet &dados = tela.dados().QRRECDIS;
    vaiPara(dados, 21501);
    // F2 opens the extra-revenue list, which is answered with 10000014.
    escolhe<TFLista>(u"10000014"_qs);
    tecla(AbaRelacao::Receita, Qt::Key_F2);
    escolhe<TFListaRetencao>(u"5"_qs);
    // F3 opens the retention list, which is answered with type 5; both values reach the dataset,
    // but not the database until BtnOk.
    tecla(AbaRelacao::Receita, Qt::Key_F3);
    EXPECT_EQ(interacao.dialogsShown.size(), 2u) << "each key shows its list once";
    EXPECT_EQ(titulos, (QStringList{u"Código da Receita Extra"_qs, u"Código do Tipo de Retenção"_qs}));
    EXPECT_EQ(estados.last(), u"TIPO DE RETENÇÃO"_qs) << "the retention list keeps its own status line";
    EXPECT_EQ(dados.fieldByName(u"COD_TCE"_qs).asString(), u"10000014"_qs);
    EXPECT_EQ(dados.fieldByName(u"TIPO_RET_PB"_qs).asString(), u"5"_qs);
    EXPECT_EQ(leValor(u"SELECT COD_TCE FROM RECDIS WHERE FICHA = 21501"_qs), QString()) << "not before the save";
    tela.BtnOk->click();
    EXPECT_EQ(interacao.lastText(), sucesso);
    EXPECT_EQ(leValor(u"SELECT COD_TCE || '/' || TIPO_RET_PB FROM RECDIS WHERE FICHA = 21501"_qs), u"10000014/5"_qs);
    EXPECT_EQ(leValor(u"SELECT COALESCE(BALCO_TCE, 'nulo') FROM RECDIS WHERE FICHA = 21501"_qs), u"nulo"_qs)
        << "the account shown comes from the extra-budget record and is not written";
    tela.reject();
}

TEST_F(TFM9Test, theExpenseAndDeductionListsWriteTheirRecordsAndF3DoesNothingThere)
{
    abre(AbaRelacao::Despesa);
    vaiPara(tela.dados().QRDESDIS, 21501);
    // F3 on the expense tab opens no dialog.
    tecla(AbaRelacao::Despesa, Qt::Key_F3);
    EXPECT_TRUE(interacao.dialogsShown.empty());
    escolhe<TFLista>(u"20000018"_qs);
    tecla(AbaRelacao::Despesa, Qt::Key_F2);
    tela.BtnOk->click();
    EXPECT_EQ(leValor(u"SELECT COD_TCE FROM DESDIS WHERE FICHA = 21501"_qs), u"20000018"_qs);
    tela.reject();

    TFM9 deducoes;
    deducoes.MostraAba(AbaRelacao::Deducao);
    deducoes.show();
    // FICHA 104 is the deduction SetUp inserted without a court code.
    ASSERT_TRUE(deducoes.dados().QRDEDUS.locate(u"FICHA"_qs, fb::Value(104)));
    // The deduction list arrives with code 9 already typed and the box disabled, so it opens in
    // its deduction mode.
    interacao.onDialog = [](QDialog &dialogo) {
        auto &lista = dynamic_cast<TFListaOrc &>(dialogo);
        EXPECT_EQ(lista.edCodigo->text(), u"9"_qs);
        EXPECT_FALSE(lista.edCodigo->isEnabled());
        lista.show();
        EXPECT_TRUE(lista.dados().locate(u"CODIGO"_qs, fb::Value(u"91728011"_qs)));
        return 1;
    };
    QTest::keyClick(deducoes.Grade(AbaRelacao::Deducao), Qt::Key_F2);
    deducoes.BtnOk->click();
    EXPECT_EQ(leValor(u"SELECT COD_TCE FROM RECORC_DEDUCOES WHERE FICHA = 104"_qs), u"91728011"_qs);
    EXPECT_EQ(leValor(u"SELECT CODRE FROM RECORC_DEDUCOES WHERE FICHA = 104"_qs), u"1758.01.11"_qs)
        << "the reference shown is computed and never written";
    deducoes.reject();
}

TEST_F(TFM9Test, aClickFlipsTheExportMarkAndTheButtonsMarkEveryRecord)
{
    abre(AbaRelacao::Despesa);
    data::DataSet &dados = tela.dados().QRDESDIS;
    QTableView *grade = tela.Grade(AbaRelacao::Despesa);
    const auto marcas = [&] { return linhas(dados, {u"FICHA"_qs, u"EXP_TCE"_qs}); };
    vaiPara(dados, 21501);
    // Column 3 holds the export mark. The grid row is recNo() − 1 because recNo counts from 1.
    const QModelIndex celula = grade->model()->index(dados.recNo() - 1, 3);
    // A click on the empty mark of 21501 sets it to S.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    EXPECT_EQ(marcas(), (QStringList{u"19001|S"_qs, u"19500|"_qs, u"21501|S"_qs, u"8001|"_qs, u"9001|S"_qs}));
    // A second click sets N rather than returning to empty.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    EXPECT_EQ(marcas(), (QStringList{u"19001|S"_qs, u"19500|"_qs, u"21501|N"_qs, u"8001|"_qs, u"9001|S"_qs}));
    // Each tab may carry a button with the same caption, so only the one visible in this window is
    // clicked.
    for (QPushButton *botao : tela.findChildren<QPushButton *>())
        if (botao->text() == u"Marcar Todos"_qs && botao->isVisibleTo(&tela))
            botao->click();
    EXPECT_EQ(marcas(), (QStringList{u"19001|S"_qs, u"19500|S"_qs, u"21501|S"_qs, u"8001|S"_qs, u"9001|S"_qs}));
    tela.BtnOk->click();
    EXPECT_EQ(leValor(u"SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'S' AND EXP_TCE = 'S'"_qs), u"5"_qs);
    for (QPushButton *botao : tela.findChildren<QPushButton *>())
        if (botao->text() == u"Desmarcar Todos"_qs && botao->isVisibleTo(&tela))
            botao->click();
    EXPECT_EQ(marcas(), (QStringList{u"19001|N"_qs, u"19500|N"_qs, u"21501|N"_qs, u"8001|N"_qs, u"9001|N"_qs}));
    tela.reject();
    // The unmarking was never saved, and reject drops it, so all five marks remain in the database
    // and no transaction is left open.
    EXPECT_EQ(leValor(u"SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'S' AND EXP_TCE = 'S'"_qs), u"5"_qs)
        << "Voltar drops what was not saved";
    EXPECT_FALSE(modulo.Conexao.InTransaction());
}

TEST_F(TFM9Test, aRefusedSaveRollsBackWithoutTheSuccessMessageAndKeepsTheChanges)
{
    // A check constraint makes the database reject COD_TCE 10000017, so the save fails there.
    executa(u"ALTER TABLE RECDIS ADD CONSTRAINT CK_TESTE_REL CHECK (COD_TCE IS NULL OR COD_TCE <> '10000017')"_qs);
    abre(AbaRelacao::Receita);
    data::DataSet &dados = tela.dados().QRRECDIS;
    vaiPara(dados, 9103);
    // Flips the export mark of 9103 from S, making a second pending change next to the F2 choice.
    tela.dados().AlternaExportacao();
    vaiPara(dados, 21501);
    escolhe<TFLista>(u"10000017"_qs);
    tecla(AbaRelacao::Receita, Qt::Key_F2);
    // Cleared so that lastText is the save's own message.
    interacao.messages.clear();
    tela.BtnOk->click();
    ASSERT_FALSE(interacao.messages.empty());
    EXPECT_NE(interacao.lastText(), sucesso);
    EXPECT_TRUE(interacao.lastText().contains(u"CK_TESTE_REL"_qs)) << interacao.lastText().toStdString();
    EXPECT_EQ(leValor(u"SELECT EXP_TCE FROM RECDIS WHERE FICHA = 9103"_qs), u"S"_qs) << "rolled back as a whole";
    // Both edits stay pending in the dataset, so the user can correct them and save again.
    EXPECT_EQ(dados.changeCount(), 2) << "both changes wait to be corrected";
    EXPECT_FALSE(modulo.Conexao.InTransaction());
    tela.reject();
}

TEST_F(TFM9Test, ctrlDeleteNeverDeletesARevenueRecordOrADeduction)
{
    for (AbaRelacao aba : {AbaRelacao::Deducao, AbaRelacao::Orcamentaria, AbaRelacao::Receita}) {
        TFM9 outra;
        outra.MostraAba(aba);
        outra.show();
        data::DataSet &dados = outra.dados().Dados();
        const int antes = dados.recordCount();
        // Yes is queued as the answer to any question the key raises, so a kept record cannot come
        // from the user answering No.
        interacao.answers.push_back(ui::Answer::Yes);
        QTest::keyClick(outra.Grade(aba), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_THROW(dados.remove(), data::Abort);
        EXPECT_EQ(dados.recordCount(), antes);
        // Saving after the attempt still deletes nothing: 2 deductions and 10 revenue records
        // remain.
        outra.BtnOk->click();
        outra.reject();
    }
    EXPECT_EQ(leValor(u"SELECT COUNT(*) FROM RECORC_DEDUCOES"_qs), u"2"_qs);
    EXPECT_EQ(leValor(u"SELECT COUNT(*) FROM RECDIS"_qs), u"10"_qs);
}

TEST_F(TFM9Test, theHiddenBudgetRevenueTabCorrectsDottedCodesOnOpeningAndClassifies)
{
    // Three stored shapes: dotted with an extra trailing group, null, and empty.
    executa(u"UPDATE RECDIS SET COD_TCE = '1718.01.21.99' WHERE FICHA = 103"_qs);
    executa(u"UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = 104"_qs);
    executa(u"UPDATE RECDIS SET COD_TCE = '' WHERE FICHA = 101"_qs);
    abre(AbaRelacao::Orcamentaria);
    EXPECT_EQ(tela.windowTitle(), u"Relacionamento da Receita Orçamentária"_qs);
    EXPECT_TRUE(tela.lblCorrigido->isVisibleTo(&tela));
    // Opening the tab rewrites the dotted '1718.01.21.99' as 17180121 and the null of 104 as
    // 17580111, and saves both at once.
    EXPECT_EQ(leValor(u"SELECT COD_TCE FROM RECDIS WHERE FICHA = 103"_qs), u"17180121"_qs) << "saved on opening";
    EXPECT_EQ(leValor(u"SELECT COD_TCE FROM RECDIS WHERE FICHA = 104"_qs), u"17580111"_qs);
    data::DataSet &dados = tela.dados().QRRECDIS;
    EXPECT_EQ(valoresColuna(dados, u"CODRE"_qs).first(), u"1113.03.11"_qs) << "in order of the revenue code";
    // Classificar fills the empty code of 101 with 11180111, in the dataset only.
    tela.btnClassificar->click();
    EXPECT_EQ(interacao.lastText(), u"Relacionamento Automático Concluído com Sucesso!"_qs);
    vaiPara(dados, 101);
    EXPECT_EQ(dados.fieldByName(u"COD_TCE"_qs).asString(), u"11180111"_qs);
    EXPECT_EQ(leValor(u"SELECT COD_TCE FROM RECDIS WHERE FICHA = 101"_qs), QString()) << "written by the save only";
    tela.reject();
}

TEST_F(TFM9Test, eachMainWindowItemOpensItsTabWithItsRecords)
{
    struct Caso {
        const char *controle;
        QString titulo;
        QStringList abas;
        int registros;
    };
    const Caso casos[] = {
        {"mnRelacionamento5", u"   Relacionamento das Receitas de Deduções"_qs, {u"tabDeducao"_qs}, 2},
        {"mnRelacionamento6", u"   Relacionamento da Receita Extra"_qs, {u"tReceita"_qs}, 4},
        {"mnRelacionamento7", u"   Relacionamento da Despesa Extra"_qs, {u"tDespesa"_qs}, 5},
    };
    // The main window gets no-op callbacks for module creation and destruction; the fixture's own
    // Tdm is already in place.
    DependenciasPrincipal dependencias;
    dependencias.aoDestruir = [] {};
    dependencias.criaModulos = [] {};
    TFrmPrincipalPB2019 janela(std::move(dependencias));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.controle);
        QStringList abas;
        QString titulo;
        int registros = -1;
        interacao.onDialog = [&](QDialog &dialogo) {
            // A TFrmFundo opened along the way runs its own exec; only the TFM9 is inspected.
            if (qobject_cast<TFrmFundo *>(&dialogo))
                return dialogo.exec();
            auto &relacoes = dynamic_cast<TFM9 &>(dialogo);
            relacoes.show();
            // Only visible tabs are collected, so each menu item must show exactly its one tab.
            for (int i = 0; i < relacoes.Folhas->count(); ++i)
                if (relacoes.Folhas->isTabVisible(i))
                    abas << relacoes.Folhas->widget(i)->objectName();
            titulo = relacoes.pNome->text();
            registros = relacoes.dados().Dados().recordCount();
            relacoes.reject();
            // 2 is returned as the dialog result, matching the reject() just done.
            return 2;
        };
        janela.Executa(QLatin1String(caso.controle));
        EXPECT_EQ(abas, caso.abas);
        EXPECT_EQ(titulo, caso.titulo);
        EXPECT_EQ(registros, caso.registros);
    }
}

TEST_F(TFM9Test, theHelpButtonOpensTheTopicOfTheTabAndNothingForDeductions)
{
    // A placeholder help file in the bin folder, so opening a topic has a file to point at.
    testsupport::InstalacaoKova::escreve(instalacao.pastaBin() + u"KOVA9.chm"_qs, "ajuda");
    const std::pair<AbaRelacao, QString> topicos[] = {{AbaRelacao::Receita, u"::/IDH_Topic820.htm"_qs},
                                                      {AbaRelacao::Despesa, u"::/IDH_Topic830.htm"_qs},
                                                      {AbaRelacao::Orcamentaria, u"::/IDH_Topic810.htm"_qs},
                                                      {AbaRelacao::Deducao, QString()}};
    for (const auto &[aba, topico] : topicos) {
        TFM9 outra;
        outra.MostraAba(aba);
        outra.show();
        interacao.documentsOpened.clear();
        outra.btnAjuda->click();
        // The deduction tab opens no document, which gives the empty topic.
        EXPECT_EQ(interacao.documentsOpened.empty() ? QString() : interacao.documentsOpened.back().second, topico);
        outra.reject();
    }
    EXPECT_TRUE(interacao.messages.empty());
}

TEST_F(TFM9Test, theTabsOnTheDemoData)
{
    // TFM9 must be registered in the screen factory.
    ASSERT_TRUE(FabricaTelas::Programa().Registrada(u"TFM9"_qs)) << "the main window's relations items open it";
    for (AbaRelacao aba : {AbaRelacao::Receita, AbaRelacao::Despesa, AbaRelacao::Deducao, AbaRelacao::Orcamentaria}) {
        TFM9 outra;
        outra.MostraAba(aba);
        outra.show();
        EXPECT_GT(outra.dados().Dados().recordCount(), 0);
        testsupport::fotografaTela(outra, u"TFM9_"_qs + outra.Folhas->currentWidget()->objectName());
        outra.reject();
    }
}

} // namespace

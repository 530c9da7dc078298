/*
 * Tests the register of payroll groupings stored in TCEPB_TIPOFOLHA, through TFrmTipoFolha and its
 * data module. The screen switches between browse mode, where BitOk is disabled, and the insert or
 * edit mode opened by BitInserir or BitAlterar. BitOk validates and writes, while BitCancelar or
 * BitSair drop what was typed. Codes go through TDM_TipoFolha::CodigoGravado before writing. A
 * refusal from validation or from the database keeps the row open for correction.
 */
#include "registers/payroll/TFrmTipoFolha.h"

#include "core/dates/TEvDBDateEdit.h"
#include "core/app/FabricaTelas.h"
#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "platform/data/DataSetTableModel.h"
#include "platform/fb/Statement.h"
#include "registers/frame/EditDados.h"
#include "registers/frame/OrdenacaoTitulo.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/registers/ComoOutroUsuario.h"
#include "tests/registers/FotografaTela.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::valoresColuna;

namespace {

// The demo database's five groupings in code order.
const QStringList codigosDemo = {u"0000000001"_qs, u"0000000002"_qs, u"0000000003"_qs, u"0000000004"_qs,
                                 u"0000021001"_qs};

/// The demo installation, the database module and the payroll grouping register.
class TipoFolhaTest : public testing::Test {
protected:
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    /// The codes and descriptions another user reads, in code order.
    QStringList gravados()
    {
        // A separate connection sees only committed rows, so changes still pending in the screen
        // are not counted.
        fb::Connection outra = instalacao.conecta();
        fb::Statement consulta(outra, nullptr, u"SELECT CODIGO, DESCRICAO FROM TCEPB_TIPOFOLHA ORDER BY CODIGO"_qs);
        consulta.execute();
        QStringList linhas;
        while (consulta.fetch())
            linhas << consulta.value(0).toString() + u" "_qs + consulta.value(1).toString();
        return linhas;
    }
    static void digita(QLineEdit *campo, const QString &texto)
    {
        // Focusing and selecting all makes the typed keys replace the field's text instead of
        // appending to it.
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    /// "&Inserir", the code and description typed, "&Ok".
    void insere(TFrmTipoFolha &tela, const QString &codigo, const QString &descricao)
    {
        tela.BitInserir->click();
        digita(tela.DbEdit1, codigo);
        digita(tela.DBEdit3, descricao);
        tela.BitOk->click();
    }

    testsupport::ScriptedInteraction interacao;
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
};

TEST_F(TipoFolhaTest, theListShowsTheDemoGroupsAndSortsByATitleClick)
{
    TFrmTipoFolha tela;
    tela.show();
    EXPECT_EQ(valoresColuna(tela.dados().cds, u"CODIGO"_qs), codigosDemo);
    EXPECT_EQ(tela.DbGrid1->model()->headerData(1, Qt::Horizontal).toString(), u" DESCRIÇÃO"_qs);
    // Clicking the description title reorders the rows by description, so the codes come out of
    // numeric order.
    OrdenaPeloTitulo(dynamic_cast<data::DataSetTableModel &>(*tela.DbGrid1->model()), 1);
    EXPECT_EQ(valoresColuna(tela.dados().cds, u"CODIGO"_qs),
              (QStringList{u"0000021001"_qs, u"0000000003"_qs, u"0000000001"_qs, u"0000000002"_qs,
                           u"0000000004"_qs}));
    EXPECT_FALSE(tela.BitOk->isEnabled()) << "browse mode";
    EXPECT_TRUE(tela.BitInserir->isEnabled());
    tela.reject();
}

TEST_F(TipoFolhaTest, aTypedCodeIsPaddedWithZerosOrCutToTenCharacters)
{
    // Short codes are left-padded with zeros to ten characters, long ones keep their first ten,
    // and surrounding spaces are trimmed. An empty code stays empty.
    const std::pair<const char *, const char *> casos[] = {
        {"12", "0000000012"}, {"123456789012", "1234567890"}, {"", ""}, {" 7 ", "0000000007"}};
    for (const auto &[digitado, gravado] : casos)
        EXPECT_EQ(TDM_TipoFolha::CodigoGravado(QString::fromLatin1(digitado)), QString::fromLatin1(gravado)) << digitado;

    TFrmTipoFolha tela;
    tela.show();
    insere(tela, u"12"_qs, u"FOLHA DA ASSISTÊNCIA"_qs);
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
    EXPECT_TRUE(gravados().contains(u"0000000012 FOLHA DA ASSISTÊNCIA"_qs));
    EXPECT_FALSE(tela.BitOk->isEnabled()) << "back to browse mode";
    // Six rows, the five demo groups plus the new one, show the list was read again after the
    // write.
    EXPECT_EQ(tela.dados().cds.recordCount(), 6) << "the list is read again";
    EXPECT_FALSE(modulo.Conexao.InTransaction());
    tela.reject();
}

TEST_F(TipoFolhaTest, anEmptyCodeOrDescriptionIsRefusedWithItsMessageAndTheEditStaysOpen)
{
    struct Caso {
        const char *codigo;
        const char *descricao;
        const char16_t *mensagem;
    };
    // Each case leaves one field empty: the first triggers the code message, the second the
    // description message.
    const Caso casos[] = {{"", "SEM CÓDIGO", u"O Campo Código não pode Ficar Vázio!"},
                          {"5", "", u"O Campo Descrição não pode Ficar Vázio!"}};
    TFrmTipoFolha tela;
    tela.show();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        interacao.messages.clear();
        tela.BitInserir->click();
        digita(tela.DbEdit1, QString::fromUtf8(caso.codigo));
        digita(tela.DBEdit3, QString::fromUtf8(caso.descricao));
        tela.BitOk->click();
        ASSERT_EQ(interacao.messages.size(), 1u);
        EXPECT_EQ(interacao.lastText(), QString::fromUtf16(caso.mensagem));
        EXPECT_TRUE(tela.BitOk->isEnabled()) << "still editing";
        EXPECT_EQ(tela.dados().cds.state(), data::DataSetState::Insert);
        // Cancelling returns to browse mode before the next case opens a new insert.
        tela.BitCancelar->click();
    }
    EXPECT_EQ(gravados().size(), 5);
    tela.reject();
}

TEST_F(TipoFolhaTest, aDuplicateCodeIsReportedAndTheTypedRowStaysInEditMode)
{
    TFrmTipoFolha tela;
    tela.show();
    // "3" pads to 0000000003, which the demo already has, so the database refuses the row.
    insere(tela, u"3"_qs, u"OUTRA SAÚDE"_qs);
    EXPECT_FALSE(interacao.messages.empty()) << "the refusal is reported";
    EXPECT_EQ(gravados().size(), 5) << "nothing written";
    EXPECT_TRUE(tela.BitOk->isEnabled()) << "still editing";
    EXPECT_EQ(tela.dados().cds.changeCount(), 1) << "the typed row is kept";
    // The edit shows the padded code, so the padding was applied before the write was attempted.
    EXPECT_EQ(tela.DbEdit1->text(), u"0000000003"_qs);
    EXPECT_EQ(tela.DBEdit3->text(), u"OUTRA SAÚDE"_qs);
    EXPECT_FALSE(modulo.Conexao.InTransaction());

    // Correcting the code to 31 and saving again writes the row that was kept.
    digita(tela.DbEdit1, u"31"_qs);
    tela.BitOk->click();
    EXPECT_TRUE(gravados().contains(u"0000000031 OUTRA SAÚDE"_qs)) << gravados().join(u"; "_qs).toStdString();
    EXPECT_FALSE(tela.BitOk->isEnabled());
    tela.reject();
}

TEST_F(TipoFolhaTest, changingAndDeletingRows)
{
    TFrmTipoFolha tela;
    tela.show();
    ASSERT_TRUE(tela.dados().cds.locate(u"CODIGO"_qs, fb::Value(u"0000000004"_qs)));
    tela.BitAlterar->click();
    digita(tela.DBEdit3, u"CONSELHO TUTELAR"_qs);
    tela.EvDBDateEdit1->setFocus();
    tela.BitOk->click();
    EXPECT_TRUE(gravados().contains(u"0000000004 CONSELHO TUTELAR"_qs));

    ASSERT_TRUE(tela.dados().cds.locate(u"CODIGO"_qs, fb::Value(u"0000000001"_qs)));
    interacao.messages.clear();
    tela.BitExcluir->click();
    // 0000000001 is in use by liquidations, so the delete is refused and the row comes back into
    // the list.
    EXPECT_FALSE(interacao.messages.empty()) << "a group the liquidations use is refused";
    EXPECT_EQ(gravados().size(), 5);
    EXPECT_TRUE(tela.dados().cds.locate(u"CODIGO"_qs, fb::Value(u"0000000001"_qs))) << "the row comes back";
    EXPECT_FALSE(tela.BitOk->isEnabled());

    ASSERT_TRUE(tela.dados().cds.locate(u"CODIGO"_qs, fb::Value(u"0000021001"_qs)));
    // 0000021001 is unused, so it is deleted at once. The listing also confirms the earlier
    // description change.
    tela.BitExcluir->click();
    EXPECT_EQ(gravados(), (QStringList{u"0000000001 FOLHA DO GABINETE E DA ADMINISTRAÇÃO"_qs,
                                       u"0000000002 FOLHA DO MAGISTÉRIO - FUNDEB 60%"_qs,
                                       u"0000000003 FOLHA DA SAÚDE"_qs, u"0000000004 CONSELHO TUTELAR"_qs}));
    tela.reject();
}

TEST_F(TipoFolhaTest, cancelAndVoltarDiscardWhatWasTyped)
{
    TFrmTipoFolha tela;
    tela.show();
    tela.BitInserir->click();
    digita(tela.DbEdit1, u"44"_qs);
    tela.BitCancelar->click();
    EXPECT_EQ(tela.dados().cds.recordCount(), 5);
    EXPECT_FALSE(tela.BitOk->isEnabled());
    tela.BitAlterar->click();
    digita(tela.DBEdit3, u"MUDADA"_qs);
    // Leaving with the edit pending writes nothing that was typed.
    tela.BitSair->click();
    EXPECT_EQ(gravados().size(), 5);
    EXPECT_FALSE(gravados().contains(u"0000000001 MUDADA"_qs));
    EXPECT_FALSE(modulo.Conexao.InTransaction());
}

TEST_F(TipoFolhaTest, theScreenShowsTheDemoGroups)
{
    TFrmTipoFolha tela;
    tela.resize(1280, 720);
    tela.show();
    testsupport::fotografaTela(tela, u"TFrmTipoFolha"_qs);
    tela.reject();
}

TEST(TelasRegistradas, theMainWindowCommandsFindTheirScreens)
{
    // The screen name must be registered with FabricaTelas::Programa().
    for (const QString &tela : {u"TFrmTipoFolha"_qs})
        EXPECT_TRUE(FabricaTelas::Programa().Registrada(tela)) << tela.toStdString();
}

} // namespace

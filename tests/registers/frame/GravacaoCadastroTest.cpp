/*
 * Tests GravacaoCadastro, which saves a register's pending changes in one transaction and reports
 * the outcome through the interaction seam. Each Cadastro builds a temporary database from the SQL
 * script, then a TConexao, a ControleTransacao and a provider feeding the client dataset. leValor
 * reads through a second connection, so it sees only what was committed. The tests cover an empty
 * save, saving an open edit, refused changes rolling back the whole save, the two reconciliation
 * modes for a refused delete, cancel, and two dataset hooks.
 */
#include "registers/frame/GravacaoCadastro.h"

#include "core/db/ControleTransacao.h"
#include "core/db/ProvedorConexao.h"
#include "core/db/TConexao.h"
#include "platform/data/DataSet.h"
#include "platform/fb/Statement.h"
#include "tests/support/ScriptedInteraction.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;
using testsupport::TempDatabase;

namespace {

const QString sucesso = u"Informações Salvas Com Sucesso!"_qs;

/// A register on the test table: its connection, the shared-style
/// transaction handle, the provider and the client dataset.
struct Cadastro {
    explicit Cadastro(const QString &sql = u"SELECT ID, NOME, COD_TCE, PAI, VALOR FROM REG_CADASTRO ORDER BY ID"_qs)
        : banco({QStringLiteral(PRAVOLT_SOURCE_DIR "/tests/registers/frame/cadastro_teste.sql")}),
          conexao(u"Conexao"_qs, u"NONE"_qs), transacao(conexao), provedor(conexao, sql), cds(u"cdsCadastro"_qs)
    {
        conexao.Params = banco.options();
        cds.setProvider(&provedor);
        cds.open();
    }
    // Teardown goes in reverse: first the dataset, then the transaction handle, then the
    // connection, all before the temporary database member is destroyed.
    ~Cadastro()
    {
        cds.close();
        transacao.desliga();
        conexao.Close();
    }

    /// A column of a row as another user reads it now.
    QString leValor(const QString &coluna, int id) const
    {
        fb::Connection outra = banco.connect();
        fb::Statement consulta(outra, nullptr,
                               u"SELECT "_qs + coluna + u" FROM REG_CADASTRO WHERE ID = "_qs + QString::number(id));
        consulta.execute();
        return consulta.fetch() ? consulta.value(0).toString() : u"<none>"_qs;
    }
    void vaiPara(int id) { ASSERT_TRUE(cds.locate(u"ID"_qs, fb::Value(id))); }
    void altera(int id, const QString &campo, const fb::Value &valor)
    {
        vaiPara(id);
        cds.edit();
        cds.fieldByName(campo).setValue(valor);
        cds.post();
    }

    TempDatabase banco;
    TConexao conexao;
    ControleTransacao transacao;
    ProvedorConexao provedor;
    data::DataSet cds;
};

} // namespace

TEST(GravacaoCadastro, aSaveWithNoChangeCommitsAnEmptyTransactionAndSaysSo)
{
    ScriptedInteraction interacao;
    Cadastro cadastro;
    GravacaoCadastro gravacao(cadastro.cds, cadastro.conexao, cadastro.transacao);
    EXPECT_TRUE(gravacao.Salvar());
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].text, sucesso);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Warning);
    EXPECT_FALSE(cadastro.conexao.InTransaction());
}

TEST(GravacaoCadastro, aSavePostsTheEditStillOpenAndWritesIt)
{
    ScriptedInteraction interacao;
    Cadastro cadastro;
    GravacaoCadastro gravacao(cadastro.cds, cadastro.conexao, cadastro.transacao);
    cadastro.vaiPara(2);
    cadastro.cds.edit();
    cadastro.cds.fieldByName(u"COD_TCE"_qs).setAsString(u"1101"_qs);
    // The row is still in edit state; Salvar posts it before writing, so the other connection
    // reads 1101 and nothing stays pending.
    EXPECT_TRUE(gravacao.Salvar());
    EXPECT_EQ(cadastro.leValor(u"COD_TCE"_qs, 2), u"1101"_qs);
    EXPECT_EQ(cadastro.cds.changeCount(), 0);
    EXPECT_EQ(interacao.lastText(), sucesso);
}

TEST(GravacaoCadastro, aRefusedChangeRollsBackTheWholeSaveKeepsItPendingAndSucceedsOnceCorrected)
{
    struct Caso {
        const char *nome;
        const char *campo;
        fb::Value recusado;
        fb::Value corrigido;
        const char *textoMostrado; ///< a piece of the translated box
    };
    const Caso casos[] = {
        {"CHECK", "VALOR", fb::Value(-5), fb::Value(5), "CK_REG_CADASTRO_VALOR"},
        {"foreign key", "PAI", fb::Value(99), fb::Value(2), "Erro de chave estrangeira"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        ScriptedInteraction interacao;
        Cadastro cadastro;
        GravacaoCadastro gravacao(cadastro.cds, cadastro.conexao, cadastro.transacao);
        // Row 1 gets a change the database accepts and row 3 one it refuses: -5 against VALOR's
        // check constraint, or PAI 99 against a foreign key. The save is all or nothing, so the
        // other connection still reads 1001 for row 1, Recusas counts one refusal, and both
        // changes stay pending. Fixing only row 3 then lets the retry write both.
        cadastro.altera(1, u"COD_TCE"_qs, fb::Value(u"1002"_qs));
        cadastro.altera(3, QString::fromLatin1(caso.campo), caso.recusado);

        EXPECT_FALSE(gravacao.Salvar());
        EXPECT_EQ(gravacao.Recusas(), 1);
        EXPECT_EQ(cadastro.cds.changeCount(), 2) << "both changes stay pending";
        EXPECT_EQ(cadastro.leValor(u"COD_TCE"_qs, 1), u"1001"_qs) << "the accepted change was rolled back";
        EXPECT_FALSE(cadastro.conexao.InTransaction());
        ASSERT_EQ(interacao.messages.size(), 1u) << "the refusal is shown, no success";
        EXPECT_TRUE(interacao.messages[0].text.contains(QString::fromUtf8(caso.textoMostrado)))
            << interacao.messages[0].text.toStdString();

        cadastro.altera(3, QString::fromLatin1(caso.campo), caso.corrigido);
        EXPECT_TRUE(gravacao.Salvar());
        EXPECT_EQ(interacao.lastText(), sucesso);
        EXPECT_EQ(cadastro.leValor(u"COD_TCE"_qs, 1), u"1002"_qs);
        EXPECT_EQ(cadastro.leValor(QString::fromLatin1(caso.campo), 3), caso.corrigido.toString());
        EXPECT_EQ(cadastro.cds.changeCount(), 0);
    }
}

TEST(GravacaoCadastro, aRefusedDeleteComesBackOrStaysPendingByTheRegistersRule)
{
    struct Caso {
        Reconciliacao modo;
        int pendentes;
        int linhas;
    };
    // Deleting the first parent row breaks a foreign key. CancelaExclusao brings the row back with
    // nothing pending (2 rows, 0 changes). Pula keeps the delete pending and the row hidden (1
    // row, 1 change).
    for (const Caso &caso : {Caso{Reconciliacao::CancelaExclusao, 0, 2}, Caso{Reconciliacao::Pula, 1, 1}}) {
        ScriptedInteraction interacao;
        Cadastro cadastro(u"SELECT CODIGO, NOME FROM REG_PAI ORDER BY CODIGO"_qs);
        GravacaoCadastro gravacao(cadastro.cds, cadastro.conexao, cadastro.transacao, caso.modo);
        cadastro.cds.first();
        cadastro.cds.remove();
        EXPECT_FALSE(gravacao.Salvar());
        EXPECT_EQ(cadastro.cds.changeCount(), caso.pendentes);
        EXPECT_EQ(cadastro.cds.recordCount(), caso.linhas);
        EXPECT_TRUE(interacao.lastText().contains(u"Erro de chave estrangeira"_qs));
    }
}

TEST(GravacaoCadastro, cancelDiscardsEveryPendingChange)
{
    ScriptedInteraction interacao;
    Cadastro cadastro;
    GravacaoCadastro gravacao(cadastro.cds, cadastro.conexao, cadastro.transacao);
    cadastro.altera(1, u"COD_TCE"_qs, fb::Value(u"1999"_qs));
    cadastro.vaiPara(2);
    cadastro.cds.edit();
    cadastro.cds.fieldByName(u"NOME"_qs).setAsString(u"OUTRO"_qs);
    // A transaction is opened by hand so the test can see that Cancelar ends it as well.
    cadastro.transacao.Transacao(u"BEGIN"_qs);

    // Cancelar leaves edit mode, drops every logged change (row 1 reads 1001 again) and ends the
    // transaction, all without a message.
    gravacao.Cancelar();
    EXPECT_EQ(cadastro.cds.state(), data::DataSetState::Browse);
    EXPECT_EQ(cadastro.cds.changeCount(), 0);
    cadastro.vaiPara(1);
    EXPECT_EQ(cadastro.cds.fieldByName(u"COD_TCE"_qs).asString(), u"1001"_qs);
    EXPECT_FALSE(cadastro.conexao.InTransaction());
    EXPECT_TRUE(interacao.messages.empty());
}

TEST(GravacaoCadastro, postErrorsGoToTheErrorTranslatorAndThePostIsAbandonedSilently)
{
    ScriptedInteraction interacao;
    data::DataSet cds(u"cdsCadastro"_qs);
    cds.addField(data::FieldDef(u"CODIGO"_qs, data::FieldType::String, 8).setRequired());
    cds.createDataSet();
    // The hook sends post errors to the error translator, which shows the message, and then ends
    // the post with data::Abort.
    PostErroParaTrataErroBanco(cds);
    cds.append();
    EXPECT_THROW(cds.post(), data::Abort);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_TRUE(interacao.messages[0].text.contains(u"Campo de Preenchimento Obrigatório"_qs));
}

TEST(GravacaoCadastro, gridsThatOnlyEditRefuseNewRowsSilently)
{
    data::DataSet cds;
    cds.addField(data::FieldDef(u"CODIGO"_qs, data::FieldType::String, 8));
    cds.createDataSet();
    cds.appendRecord({fb::Value(u"1"_qs)});
    // RecusaInsercao makes append and insert throw data::Abort, leaving the row count and the
    // browse state unchanged.
    RecusaInsercao(cds);
    EXPECT_THROW(cds.append(), data::Abort);
    EXPECT_THROW(cds.insert(), data::Abort);
    EXPECT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.state(), data::DataSetState::Browse);
}

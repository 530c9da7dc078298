/*
 * Tests TrataErroBanco, which takes a database error text, shows boxes through the scripted
 * interaction, returns true and may request termination of the application. A table of error texts
 * gives the expected boxes in order, with their kind and text, and whether termination is
 * requested. Other tests provoke real errors on an installation with databases: a foreign key, a
 * primary key and a trigger exception. They also check behaviour that depends on rows the handler
 * reads: the lock columns of CADCLI and a CONTAS row of CONFIG_KOVA. The termination flag is
 * global, so it is cleared around every test.
 */
#include "core/errors/Aplicacao.h"
#include "core/db/TrataErroBanco.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// Prefix of most error boxes; the generic "Ocorreram Problemas" box and the deadlock warning go
// without it.
const QString atencao = QStringLiteral(u"Atenção!!! \r\r");

class TrataErroBancoTest : public testing::Test {
protected:
    // The termination request outlives the test that made it, so it is cleared before and after;
    // otherwise a leftover request would change the expected termina of the next case.
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    // Gathers the texts of the recorded boxes, only to show them in a failure message when the box
    // count is wrong.
    QStringList textos() const
    {
        QStringList t;
        for (const auto &m : interacao.messages)
            t << m.text;
        return t;
    }

    testsupport::ScriptedInteraction interacao;
};

TEST(ExtraiNomeEntreAspas, vaiAteAsAspasSeguintesInclusive)
{
    const QString erro = QStringLiteral("violation of FOREIGN KEY constraint \"FK_A\" on table \"X\"");
    // The position is 1-based. indexOf finds the F of FK_A, and the +1 makes the cut start there;
    // the cut runs through the next quote, so the result is "\nFK_A\"" with a leading newline.
    EXPECT_EQ(ExtraiNomeEntreAspas(erro, erro.indexOf(QStringLiteral("FK_")) + 1), QStringLiteral("\nFK_A\""));
    // With no closing quote the cut runs to the end of the text. Position 5 is the F in "abc FK_B
    // sem aspas", giving "\nFK_B sem aspas".
    EXPECT_EQ(ExtraiNomeEntreAspas(QStringLiteral("abc FK_B sem aspas"), 5), QStringLiteral("\nFK_B sem aspas"));
    // A position past the end gives only the newline, with no read outside the text.
    EXPECT_EQ(ExtraiNomeEntreAspas(QStringLiteral("x"), 10), QStringLiteral("\n"));
}

// One row of the table: nome names the generated test, caixas lists the boxes in the order shown,
// and termina is the expected TerminoPedido afterwards.
struct Caso {
    const char *nome;
    QString erro;
    std::vector<std::pair<ui::MessageKind, QString>> caixas;
    bool termina;
};

// Prints only the name, so gtest reports a failing row by it and not by the raw bytes of the
// struct.
void PrintTo(const Caso &caso, std::ostream *os)
{
    *os << caso.nome;
}

class TrataErroBancoTabela : public TrataErroBancoTest, public testing::WithParamInterface<Caso> {};

// Holds both a foreign key text and a PK_ name, so two boxes are expected. The foreign key box
// comes first; the primary key box follows, with the whole error uppercased.
const QString fkPk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\" and PK_Y");
// The mixed-case deadLock still matches. It gives a single warning box carrying the raw text and
// is the only row that requests termination.
const QString morto = QStringLiteral("deadLock update conflicts with concurrent update");

// In valorMenorAnulado, the cut after VALOR_MENOR_ANULADO stops at the next quote, keeping that
// quote and dropping the rest. In indiceUnico and colunaDesconhecida, the box ends with the
// uppercased error text.
const Caso casos[] = {
    {"chaveEstrangeiraEPrimaria", fkPk,
     {{ui::MessageKind::Error,
       atencao + QStringLiteral(u"Existem Registros que dependem do Registro que você está tentando alterar ou "
                                u"excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_X\"")},
      {ui::MessageKind::Error,
       atencao + QStringLiteral(u"Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r")
           + fkPk.toUpper()}},
     false},
    {"deadlockEmQualquerCaixa", morto,
     {{ui::MessageKind::Warning,
       QStringLiteral(u"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                      u"problema entre em contato com seu representante ou suporte técnico, informando o problema "
                      u"abaixo.\r\rDescrição do problema: \r")
           + morto}},
     true},
    {"valorMenorAnulado", QStringLiteral("exception 3\nVALOR_MENOR_ANULADO \"Anulado\" mais"),
     {{ui::MessageKind::Error,
       atencao
           + QStringLiteral(u"Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir "
                            u"uma anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO \"")}},
     false},
    {"indiceUnico", QStringLiteral("attempt to store duplicate value (visible to active transactions) in unique index \"RDB$1\""),
     {{ui::MessageKind::Error,
       atencao + QStringLiteral(u"Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r")
           + QStringLiteral("ATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE INDEX \"RDB$1\"")}},
     false},
    {"campoObrigatorio", QStringLiteral("Field 'NOME' must have a value"),
     {{ui::MessageKind::Error,
       atencao + QStringLiteral(u"Campo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor")}},
     false},
    {"colunaDesconhecida", QStringLiteral("Column unknown\nX.Y"),
     {{ui::MessageKind::Error,
       atencao
           + QStringLiteral(u"Campo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\r"
                            u"Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                            u"Encontrado:COLUMN UNKNOWN\nX.Y")}},
     false},
    {"qualquerOutro", QStringLiteral("lock conflict"),
     {{ui::MessageKind::Error, QStringLiteral("Ocorreram Problemas...\rlock conflict")}}, false},
};

TEST_P(TrataErroBancoTabela, mostraAsCaixasDosPadroesQueCasam)
{
    const Caso &caso = GetParam();
    // Every row expects true, including the unmatched text that falls to the generic box.
    EXPECT_TRUE(TrataErroBanco(caso.erro));
    // ASSERT so the loop below never indexes past the recorded boxes.
    ASSERT_EQ(interacao.messages.size(), caso.caixas.size()) << textos().join(" | ").toStdString();
    for (std::size_t i = 0; i < caso.caixas.size(); ++i) {
        EXPECT_EQ(interacao.messages[i].kind, caso.caixas[i].first);
        EXPECT_EQ(interacao.messages[i].title,
                  caso.caixas[i].first == ui::MessageKind::Error ? QStringLiteral("Erro") : QStringLiteral(u"Atenção"));
        // Compared as std::string, so a mismatch prints readable text.
        EXPECT_EQ(interacao.messages[i].text.toStdString(), caso.caixas[i].second.toStdString());
    }
    EXPECT_EQ(TerminoPedido(), caso.termina);
}

INSTANTIATE_TEST_SUITE_P(Padroes, TrataErroBancoTabela, testing::ValuesIn(casos),
                         [](const testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

/// The real error text the database gives for a statement.
QString erroDe(fb::Connection &conexao, const QString &sql)
{
    // The statement is expected to fail; the engine's own message is returned, so the handler sees
    // the exact text the database produces.
    try {
        fb::Statement::executeOnce(conexao, nullptr, sql);
    } catch (const fb::Exception &e) {
        return e.message();
    }
    // If the statement succeeds, the test fails here, and the empty text makes the later checks
    // fail too.
    ADD_FAILURE() << "no error from " << sql.toStdString();
    return QString();
}

class TrataErroBancoReal : public TrataErroBancoTest {
protected:
    void executa(const QString &sql) { fb::Statement::executeOnce(conexao, nullptr, sql); }

    testsupport::InstalacaoComBancos instalacao;
    // Declared after instalacao so that the installation exists when conecta runs.
    fb::Connection conexao = instalacao.conecta();
};

TEST_F(TrataErroBancoReal, chaveEstrangeiraDoBancoMostraONomeDaRestricao)
{
    const QString ficha = fb::Statement::queryScalar(conexao, nullptr, QStringLiteral("SELECT FIRST 1 FICHA FROM DESPES"))
                              ->toString();
    // Deleting a DESDIS row that a DESPES row still references makes the database refuse with
    // FK_DESPES_DESDIS. A single box is expected, ending with the name cut up to its closing
    // quote.
    const QString erro = erroDe(conexao, QStringLiteral("DELETE FROM DESDIS WHERE FICHA = ") + ficha);
    TrataErroBanco(erro);
    ASSERT_EQ(interacao.messages.size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_TRUE(interacao.lastText().endsWith(QStringLiteral(u"Erro de chave estrangeira:\nFK_DESPES_DESDIS\"")))
        << interacao.lastText().toStdString();
}

TEST_F(TrataErroBancoReal, chavePrimariaDoBancoMostraOTextoEmMaiusculas)
{
    // Copying an existing TABEMPRESA row onto itself repeats its key and raises the PK_TABEMPRESA
    // violation.
    const QString erro = erroDe(conexao, QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) SELECT FIRST 1 "
                                                        "EMPRESA, NOME FROM TABEMPRESA"));
    TrataErroBanco(erro);
    ASSERT_EQ(interacao.messages.size(), 1u) << textos().join(" | ").toStdString();
    EXPECT_TRUE(interacao.lastText().contains(QStringLiteral("\"PK_TABEMPRESA\""))) << interacao.lastText().toStdString();
    EXPECT_TRUE(interacao.lastText().startsWith(atencao + QStringLiteral(u"Violação de Chave Primária!")));
}

TEST_F(TrataErroBancoReal, excecaoDeGatilhoDoBloqueioComCedilhaLeOResponsavel)
{
    executa(QStringLiteral(u"CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'"));
    executa(QStringLiteral("CREATE TRIGGER T_BLOQUEIO FOR TCEPB_TIPOFOLHA BEFORE INSERT AS BEGIN "
                           "EXCEPTION E_BLOQUEIO; END"));
    const QString erro = erroDe(conexao, QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA (CODIGO) VALUES ('X')"));
    // Confirms the accented exception text survives the round trip through the engine before the
    // handler is judged on it.
    ASSERT_TRUE(erro.contains(QStringLiteral(u"Operação não permitida"))) << erro.toStdString();

    TrataErroBanco(erro);
    ASSERT_EQ(interacao.messages.size(), 1u);
    // While the database is not marked as locked, the trigger's message is shown as the bare error
    // text.
    EXPECT_EQ(interacao.lastText(), erro) << "not locked: the error text alone";

    // Marks the database as locked, with a responsible user and a message. The next box must carry
    // both, followed by the error.
    executa(QStringLiteral(u"UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'João', BLOQMSG = 'Fechamento do mês'"));
    // Clears the first call's box so the count and lastText refer only to the second call.
    interacao.messages.clear();
    TrataErroBanco(erro);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.lastText(),
              atencao
                  + QStringLiteral(u"Operação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
                                   u"será cancelada.\r\rUsuário responsável pelo bloqueio: João\rMensagem do usuário: "
                                   u"Fechamento do mês\r\rErro:")
                  + erro);
}

TEST_F(TrataErroBancoReal, detalheDeDescontoSoAvisaQuandoOProdutoNaoControla)
{
    const QString erro = QStringLiteral("UNQ1_DESCON_DETALHE FK_RECEIT_DESCON_DETALHE FK_DESCSUB FK_SUBORD");
    TrataErroBanco(erro);
    // With the default configuration, the first box is not the unique-detail warning.
    EXPECT_FALSE(interacao.messages.front().text.startsWith(QStringLiteral(u"Violação de Chave Única")));

    // Removes every CONTAS row, so the single inserted row decides the setting.
    executa(QStringLiteral("DELETE FROM CONFIG_KOVA WHERE MODULO = 'CONTAS'"));
    // The value has blanks around N, and the warning is still expected, so the blanks do not stop
    // it from counting as N.
    executa(QStringLiteral("INSERT INTO CONFIG_KOVA (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'RECEITA_DETALHE', "
                           "' N ')"));
    interacao.messages.clear();
    TrataErroBanco(erro);
    ASSERT_GE(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages.front().kind, ui::MessageKind::Warning);
    EXPECT_TRUE(interacao.messages.front().text.startsWith(
        QStringLiteral(u"Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!")));
    // The warning ends with the raw error after "Descrição do problema:".
    EXPECT_TRUE(interacao.messages.front().text.endsWith(QStringLiteral("Descrição do problema: \r") + erro));
}

TEST_F(TrataErroBancoReal, falhaNaConsultaPropriaContaComoNenhumaMensagem)
{
    // Points the data path at a folder that does not exist, so the handler's own lookup of the
    // lock state fails.
    instalacao.escreveIni("Ano=2019\r\nCaminho_Base_Dados=/nao/existe/\r\n");
    TrataErroBanco(QStringLiteral(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"));
    ASSERT_EQ(interacao.messages.size(), 1u);
    // The failed lookup yields only the generic box, as if no pattern had matched.
    EXPECT_TRUE(interacao.lastText().startsWith(QStringLiteral("Ocorreram Problemas...\r")));
}

} // namespace

/*
 * Tests the application-wide exception handler. InstalaTratamentoExcecao creates the global
 * frmAppException, Protegido runs a callable and hands any exception to it, and the text it
 * chooses is recorded by ScriptedInteraction. Covered here are the translation per error class,
 * context wrappers that keep their prefix over a translated cause, silent aborts, the reconnection
 * hook set with DefineReconexao, non-standard exceptions, the plain fallback with no handler
 * installed, and the termination request that ends modal loops.
 */
#include "core/errors/Aplicacao.h"
#include "core/errors/ErroComContexto.h"
#include "core/errors/TfrmAppException.h"
#include "platform/data/DatabaseError.h"
#include "platform/fb/Exception.h"
#include "platform/text/Conversion.h"
#include "tests/support/ScriptedInteraction.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class AppExceptionTest : public testing::Test {
protected:
    void SetUp() override { InstalaTratamentoExcecao(); }
    void TearDown() override
    {
        // Resets the hook, because some tests install lambdas that capture local counters, and
        // these must not be called after the test ends.
        TfrmAppException::DefineReconexao({});
        // Deleting the handler also sets the global back to null, as
        // instalarDuasVezesMantemUmSoTratador shows. Later tests that assert no handler depend on
        // this.
        delete frmAppException;
    }

    testsupport::ScriptedInteraction interacao;
};

TEST_F(AppExceptionTest, excecaoDeUmTratadorDeEventoViraUmaCaixaDeMensagem)
{
    Protegido([] { throw std::runtime_error("lock conflict on no wait transaction"); });
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(interacao.messages[0].title, QStringLiteral(u"Atenção"));
    // An untranslated std::runtime_error becomes an Information box titled "Atenção", with the
    // generic prefix before the raw text.
    EXPECT_EQ(interacao.lastText(), QStringLiteral("O seguinte erro ocorreu...\rErro:lock conflict on no wait transaction"));
}

TEST_F(AppExceptionTest, cadaCamadaTemSuaClasseDeErro)
{
    struct Caso {
        std::function<void()> lanca;
        QString inicio;
    };
    // One case per layer. Dataset errors use the dataset phrases and engine errors the generic
    // prefix. Both ConversionError and std::invalid_argument reach the conversion message.
    const Caso casos[] = {
        {[] { throw data::DatabaseError(QStringLiteral("Field 'NOME' must have a value")); },
         QStringLiteral("O Campo 'NOME' deve ser preenchido!!")},
        {[] { throw fb::Exception(QStringLiteral("Key violation."), QStringLiteral("execute")); },
         QStringLiteral("O seguinte erro ocorreu...\rErro:Key violation.")},
        {[] { throw text::ConversionError(QStringLiteral(u"'x' não é um valor inteiro válido")); },
         QStringLiteral(u"Data ou Número Inválido.")},
        {[] { throw std::invalid_argument("'y' não é um valor inteiro válido"); },
         QStringLiteral(u"Data ou Número Inválido.")},
    };
    for (const Caso &caso : casos) {
        Protegido(caso.lanca);
        EXPECT_TRUE(interacao.lastText().startsWith(caso.inicio)) << interacao.lastText().toStdString();
    }
    // One box per case, so no case produced a second box or none.
    EXPECT_EQ(interacao.messages.size(), std::size(casos));
}

TEST_F(AppExceptionTest, umErroComContextoMantemOContextoQualquerQueSejaATraducaoDaCausa)
{
    const QString contexto = QStringLiteral(u"Erro do banco de dados ao gerar o arquivo \"/saida/a.txt\" (03. Ações)");
    struct Caso {
        std::exception_ptr causa;
        QString textoCausa;
        QString traducao;
    };
    const auto doMotor = [](const char *texto) {
        return std::make_exception_ptr(fb::Exception(QString::fromLatin1(texto), QStringLiteral("execute")));
    };
    const Caso casos[] = {
        {doMotor("Dynamic SQL Error\nTable unknown\nNAO_EXISTE\nAt line 1"), {},
         QStringLiteral(u"A Tabela \"NAO_EXISTE\" não foi encontrada no banco de dados !! \r")},
        {doMotor("Dynamic SQL Error\nColumn unknown\nX.COD_TCE\nAt line 1"), {},
         QStringLiteral(u"O Campo \"X.COD_TCE\" não foi encontrado na tabela !! \r")},
        {doMotor("arithmetic exception, numeric overflow"), {},
         QStringLiteral("O seguinte erro ocorreu...\rErro:arithmetic exception, numeric overflow")},
        {std::make_exception_ptr(data::DatabaseError(QStringLiteral("Field 'NOME' must have a value"))), {},
         QStringLiteral("O Campo 'NOME' deve ser preenchido!!")},
    };
    for (const Caso &caso : casos) {
        // The context comes first, then ":\r", then the translation of the stored cause. The
        // "texto da causa" text passed alongside does not appear in what is expected.
        Protegido([&] { throw ErroComContexto(contexto, caso.causa, QStringLiteral("texto da causa")); });
        EXPECT_TRUE(interacao.lastText().startsWith(contexto + QStringLiteral(":\r") + caso.traducao))
            << interacao.lastText().toStdString();
    }
    EXPECT_EQ(interacao.messages.size(), std::size(casos));
}

TEST_F(AppExceptionTest, abortoSilenciosoNaoMostraNada)
{
    Protegido([] { throw data::Abort(); });
    // An abort is swallowed with no box at all.
    EXPECT_TRUE(interacao.messages.empty());
}

TEST_F(AppExceptionTest, conexaoPerdidaReabreAConexao)
{
    int reconexoes = 0;
    TfrmAppException::DefineReconexao([&] { ++reconexoes; });
    // A lost-connection text calls the hook once and still shows one box.
    Protegido([] { throw std::runtime_error("Unable to complete network request to host"); });
    EXPECT_EQ(reconexoes, 1);
    ASSERT_EQ(interacao.messages.size(), 1u);
}

TEST_F(AppExceptionTest, reconexaoQueFalhaMostraOErroUmaVezSemInsistir)
{
    int reconexoes = 0;
    // The hook fails with the same network error.
    TfrmAppException::DefineReconexao([&] {
        ++reconexoes;
        throw std::runtime_error("Unable to complete network request to host");
    });
    Protegido([] { throw std::runtime_error("Unable to complete network request to host"); });
    // The failure inside the hook does not start another reconnection, so the count stays at 1.
    // The two boxes are the original error and the failed reconnection.
    EXPECT_EQ(reconexoes, 1);
    EXPECT_EQ(interacao.messages.size(), 2u);
}

TEST_F(AppExceptionTest, excecaoQueNaoEhStdTambemEhMostrada)
{
    // Even a thrown int reaches the handler and produces a box.
    Protegido([] { throw 42; });
    EXPECT_EQ(interacao.messages.size(), 1u);
}

TEST(TrataExcecao, semTratadorInstaladoMostraOTextoNumaCaixaDeErro)
{
    testsupport::ScriptedInteraction interacao;
    // Holds only if earlier tests in this process deleted their handler.
    ASSERT_EQ(frmAppException, nullptr);
    Protegido([] { throw std::runtime_error("falhou"); });
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Error);
    // Without a handler, the raw text goes out in an Error box with no translation or prefix.
    EXPECT_EQ(interacao.lastText(), QStringLiteral("falhou"));
}

TEST(TrataExcecao, instalarDuasVezesMantemUmSoTratador)
{
    InstalaTratamentoExcecao();
    TfrmAppException *primeiro = frmAppException;
    InstalaTratamentoExcecao();
    // A second install keeps the existing handler instead of creating another.
    EXPECT_EQ(frmAppException, primeiro);
    delete frmAppException;
    EXPECT_EQ(frmAppException, nullptr);
}

TEST(PedeTermino, ficaRegistradoAteSerEsquecido)
{
    EsqueceTerminoPedido();
    EXPECT_FALSE(TerminoPedido());
    PedeTerminoAplicacao();
    EXPECT_TRUE(TerminoPedido());
    EsqueceTerminoPedido();
    EXPECT_FALSE(TerminoPedido());
}

} // namespace

namespace {

TEST(PedeTermino, encerraOLacoEmCursoEOsQueSeAbremDepois)
{
    EsqueceTerminoPedido();
    QDialog emCurso;
    // The request is made from inside the dialog's running loop; exec returning shows that the
    // loop in progress was ended.
    QTimer::singleShot(0, &emCurso, [] { PedeTerminoAplicacao(); });
    emCurso.exec();
    EXPECT_TRUE(TerminoPedido());
    QDialog depois;
    QTimer::singleShot(10, &depois, [&] { depois.done(5); });
    // A dialog opened after the request does not run until done(5), so its result is something
    // else.
    EXPECT_NE(depois.exec(), 5);
    // The application's own loop clears the ending state when it returns;
    // later tests of this process need their modal loops to run.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    // Running and quitting the application's loop clears the ending state, so modal loops in later
    // tests of this process run normally.
    QCoreApplication::exec();
    EsqueceTerminoPedido();
}

} // namespace

#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"

namespace {

/// What the handler shows for the error a statement raises on a real database.
QString mensagemDoBanco(fb::Connection &conexao, const QString &sql)
{
    testsupport::ScriptedInteraction interacao;
    // Installs its own handler and deletes it before returning, so each call starts from a fresh
    // handler.
    InstalaTratamentoExcecao();
    Protegido([&] { fb::Statement::executeOnce(conexao, nullptr, sql); });
    delete frmAppException;
    return interacao.lastText();
}

TEST(AppExceptionReal, tabelaEColunaDesconhecidasNomeiamOQueFalta)
{
    testsupport::TempDatabase banco;
    fb::Connection conexao = banco.connect();
    fb::Statement::executeOnce(conexao, nullptr, QStringLiteral("CREATE TABLE T (A INTEGER)"));
    // The names come from the engine's own message: the table after "Table unknown", and the
    // qualified column after "Column unknown".
    EXPECT_TRUE(mensagemDoBanco(conexao, QStringLiteral("SELECT * FROM NAO_EXISTE"))
                    .startsWith(QStringLiteral(u"A Tabela \"NAO_EXISTE\" não foi encontrada no banco de dados !! \r")));
    EXPECT_TRUE(mensagemDoBanco(conexao, QStringLiteral("SELECT X.COD_TCE FROM T X"))
                    .startsWith(QStringLiteral(u"O Campo \"X.COD_TCE\" não foi encontrado na tabela !! \r")));
    // A conversion failure inside the engine gets no specific phrase, so the generic prefix is
    // shown.
    EXPECT_TRUE(mensagemDoBanco(conexao, QStringLiteral("INSERT INTO T (A) VALUES ('x')"))
                    .startsWith(QStringLiteral("O seguinte erro ocorreu...\rErro:")));
}

} // namespace

/*
 * Runs the Tdm data module against database files the installation helper prepares for each test.
 * It covers startup connecting and opening client and company data, and the single message and end
 * request for the startup failures provoked here. It also covers the shared transaction driven by
 * BEGIN, COMMIT and ROLLBACK words, and recovery after a lost connection. A separate connection
 * counts committed rows to show what other sessions see. OrdenadorTest adds one saved row and
 * triggers that make the database refuse deletes or updates, to check how the dataset handles
 * rejected changes.
 */
#include "core/errors/Aplicacao.h"
#include "core/db/ControleTransacao.h"
#include "core/config/Configuracao.h"
#include "core/db/Tdm.h"
#include "core/errors/CodigosSaida.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/core/support/QtPrinters.h"
#include "tests/support/ScriptedInteraction.h"

#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Title expected on startup error messages.
const QString erroNaBase = QStringLiteral("Erro na Base de Dados");

class TdmTest : public testing::Test {
protected:
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    // Joins every shown message as "title: text". It is used only in failure notes, so an
    // unexpected message is visible in the output.
    QString mensagens() const
    {
        QStringList textos;
        for (const auto &m : interacao.messages)
            textos << m.title + ": " + m.text;
        return textos.join(QStringLiteral(" | "));
    }

    testsupport::ScriptedInteraction interacao;
};

/// Rows of TCEPB_TIPOFOLHA another connection sees, in a transaction of its own.
int linhasVistasPorOutro(const testsupport::InstalacaoComBancos &instalacao)
{
    // A connection of its own, outside the module's transaction, so the count includes only
    // committed rows.
    fb::Connection outro = instalacao.conecta();
    return int(fb::Statement::queryScalar(outro, nullptr, QStringLiteral("SELECT COUNT(*) FROM TCEPB_TIPOFOLHA"))
                   ->toInt64());
}

// Inserts through qrAux, which runs inside whatever transaction the module has open. The
// transaction tests decide through Transacao whether these rows are committed or rolled back.
void insereFolha(Tdm &modulo, const QString &codigo)
{
    modulo.qrAux.SQL = QStringLiteral("INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO) VALUES (?, ?)");
    modulo.qrAux.ExecSQL({fb::Value(codigo), fb::Value(QStringLiteral(u"Folha ç"))});
}

TEST_F(TdmTest, criarConectaAbreOClienteEMontaOServicoPCASP)
{
    testsupport::InstalacaoComBancos instalacao;
    {
        Tdm modulo;
        EXPECT_TRUE(interacao.messages.empty()) << mensagens().toStdString();
        EXPECT_EQ(dm, &modulo);
        EXPECT_TRUE(modulo.Conexao.Connected());
        ASSERT_TRUE(modulo.CdsCliente.isActive());
        EXPECT_FALSE(modulo.CdsCliente.fieldByName(QStringLiteral("clnt1")).asString().isEmpty());
        EXPECT_EQ(modulo.CdsCliente.fieldByName(QStringLiteral("mexer")).asString(), QStringLiteral("2019"));
        ASSERT_NE(modulo.PCASP_OBJ, nullptr);
        EXPECT_FALSE(modulo.ConexaoPCASP.Connected()) << "the service attaches for each question only";
        EXPECT_FALSE(TerminoPedido());
        modulo.cdsempresa.open();
        EXPECT_GT(modulo.cdsempresa.recordCount(), 0);
    }
    EXPECT_EQ(dm, nullptr);
}

TEST_F(TdmTest, semABaseDoAnoAvisaEPedeOFimDoPrograma)
{
    // Startup stops at the missing year database before the PCASP service exists, which is why
    // PCASP_OBJ stays null afterwards.
    testsupport::InstalacaoComBancos instalacao({.base = false});
    Tdm modulo;
    ASSERT_GE(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(interacao.messages[0].title, erroNaBase);
    // The system's text first, then the file the program looked for.
    EXPECT_EQ(interacao.messages[0].text,
              QStringLiteral(u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\rArquivo: "
                             u"%1\rMotivo: Arquivo ou diretório inexistente")
                  .arg(instalacao.arquivoBase()));
    EXPECT_TRUE(TerminoPedido());
    EXPECT_EQ(modulo.PCASP_OBJ, nullptr);
    EXPECT_FALSE(modulo.Conexao.Connected());
}

TEST_F(TdmTest, semABaseDoPCASPAvisaComONomeDoArquivo)
{
    // The year database exists here but the PCASP file does not. The client dataset is still open,
    // showing startup got past the main connection before failing.
    testsupport::InstalacaoComBancos instalacao({.pcasp = false});
    Tdm modulo;
    ASSERT_GE(interacao.messages.size(), 1u) << mensagens().toStdString();
    EXPECT_EQ(interacao.messages[0].title, erroNaBase);
    EXPECT_EQ(interacao.messages[0].text,
              QStringLiteral(u"Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."
                             u"\r\rArquivo: %1\rMotivo: Arquivo ou diretório inexistente")
                  .arg(instalacao.arquivoPCASP()));
    EXPECT_TRUE(TerminoPedido());
    EXPECT_TRUE(modulo.CdsCliente.isActive());
}

// A KOVA.INI the program cannot work from gives one message naming the file
// and what is wrong, and the program ends; a byte-order mark is no fault.
TEST_F(TdmTest, umKovaIniInutilizavelDaUmaMensagemComOArquivoEEncerra)
{
    struct Caso {
        QByteArray conteudo; ///< nothing: no file at all
        QString problema;
    };
    // An empty QByteArray() is null and means no file is written. QByteArray("") is empty but not
    // null and writes a zero-byte file; isNull, not isEmpty, tells them apart. The last case has a
    // [KOVA] section without Ano, reported as an empty quoted year.
    const Caso casos[] = {
        {QByteArray(), QStringLiteral(u"não encontrado.")},
        {QByteArray(""), QStringLiteral(u"está vazio.")},
        {QByteArray("[OUTRA]\r\nAno=2019\r\n"), QStringLiteral(u"não tem a seção [KOVA].")},
        {QByteArray("[KOVA]\r\nAno=dois mil\r\n"),
         QStringLiteral(u"a chave Ano da seção [KOVA] deve ser o ano do exercício (por exemplo 2019), não \"dois mil\".")},
        {QByteArray("[KOVA]\r\nServidor=\r\n"),
         QStringLiteral(u"a chave Ano da seção [KOVA] deve ser o ano do exercício (por exemplo 2019), não \"\".")},
    };
    for (const Caso &caso : casos) {
        // A fresh installation for each case, since each case removes or replaces the INI.
        testsupport::InstalacaoComBancos instalacao;
        const QString ini = instalacao.pastaBin() + QStringLiteral("KOVA.INI");
        QFile::remove(ini);
        if (!caso.conteudo.isNull())
            testsupport::InstalacaoKova::escreve(ini, caso.conteudo);
        interacao.messages.clear();
        // Each case must start with no pending end request, or the TerminoPedido check would pass
        // on the previous case's request.
        EsqueceTerminoPedido();
        {
            Tdm modulo;
            EXPECT_FALSE(modulo.Conexao.Connected());
        }
        ASSERT_EQ(interacao.messages.size(), 1u) << mensagens().toStdString();
        EXPECT_EQ(interacao.messages[0].text, QStringLiteral(u"Arquivo de configuração \"%1\": %2\r\rO Sistema será "
                                                             u"finalizado.")
                                                  .arg(ArquivoIniProduto(), caso.problema));
        EXPECT_TRUE(TerminoPedido());
        // Every unusable INI ends the program with the startup-failure exit code.
        EXPECT_EQ(CodigoTermino(), CodigoSaida::InicioFalhou);
    }
}

TEST_F(TdmTest, umKovaIniComMarcaDeOrdemDeBytesFunciona)
{
    testsupport::InstalacaoComBancos instalacao;
    const QString ini = instalacao.pastaBin() + QStringLiteral("KOVA.INI");
    const QByteArray conteudo = testsupport::InstalacaoKova::le(ini);
    // Prepends the UTF-8 byte-order mark to a working INI. The module must still find its settings
    // and connect.
    testsupport::InstalacaoKova::escreve(ini, "\xEF\xBB\xBF" + conteudo);
    Tdm modulo;
    EXPECT_TRUE(interacao.messages.empty()) << mensagens().toStdString();
    EXPECT_TRUE(modulo.Conexao.Connected());
}

// A database another program holds is not "not found": the message says it
// is in use and names the file.
TEST_F(TdmTest, umaBaseQueNaoAbreEDitaComONomeDoArquivo)
{
    testsupport::InstalacaoComBancos instalacao;
    // Replaces the database with 8192 bytes of 'x', which the engine rejects as not a database of
    // its format.
    testsupport::InstalacaoKova::escreve(instalacao.arquivoBase(), QByteArray(8192, 'x'));
    Tdm modulo;
    ASSERT_EQ(interacao.messages.size(), 1u) << mensagens().toStdString();
    EXPECT_EQ(interacao.messages[0].text,
              QStringLiteral(u"A Base de Dados \"%1\" não pôde ser aberta:\rO arquivo não é uma base de dados do "
                             u"Firebird desta versão, ou está danificado\r\rO Sistema será finalizado.")
                  .arg(instalacao.arquivoBase()));
    EXPECT_TRUE(TerminoPedido());
}

TEST_F(TdmTest, umaBaseAbertaPorOutroProgramaEDitaEmUsoComONomeDoArquivo)
{
    testsupport::InstalacaoComBancos instalacao;
    // Another program (here the database's own console) holds the file.
    QProcess outro;
    outro.setProcessChannelMode(QProcess::MergedChannels);
    // The console keeps the database attached while it runs. A timeout of -1 waits with no limit,
    // and failing to start means the tool is absent, so the test is skipped.
    outro.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), instalacao.arquivoBase()});
    if (!outro.waitForStarted(-1))
        GTEST_SKIP() << "isql-fb is not installed";
    // Waiting for the query's marker shows the console has attached before the module tries the
    // same file.
    outro.write("SELECT 'PRONTO' FROM RDB$DATABASE;\n");
    QByteArray saida;
    // Stops when the marker arrives or when waitForReadyRead returns false because the process
    // ended.
    while (!saida.contains("PRONTO") && outro.waitForReadyRead(-1))
        saida += outro.readAll();
    ASSERT_TRUE(saida.contains("PRONTO")) << saida.toStdString();

    {
        Tdm modulo;
        EXPECT_FALSE(modulo.Conexao.Connected());
    }
    // Closing its input ends the console session, so it exits and releases the file before the
    // test returns.
    outro.closeWriteChannel();
    outro.waitForFinished(-1);
    ASSERT_EQ(interacao.messages.size(), 1u) << mensagens().toStdString();
    EXPECT_EQ(interacao.messages[0].text,
              QStringLiteral(u"A Base de Dados \"%1\" está em uso por outro programa.\rFeche o outro programa e entre "
                             u"novamente no sistema.\r\rO Sistema será finalizado.")
                  .arg(instalacao.arquivoBase()));
    EXPECT_EQ(CodigoTermino(), CodigoSaida::InicioFalhou);
}

TEST_F(TdmTest, transacaoCompartilhadaSegueAsPalavras)
{
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
    const int antes = linhasVistasPorOutro(instalacao);

    // Each step: the word, then whether a transaction is open and how many
    // new rows another connection sees.
    struct Passo {
        const char *palavra;
        const char *insere;
        bool aberta;
        int vistas;
    };
    // Trace: BEGIN with A and a second BEGIN with B share one transaction, and nothing is seen.
    // The first COMMIT shows both (2), and the extra COMMIT and ROLLBACK change nothing. Lowercase
    // "begin" opens nothing, yet C is seen at once (3), so words match case-sensitively and an
    // insert with nothing open is committed alone. D is rolled back, and "Commit" and "XYZ" do
    // nothing.
    const Passo passos[] = {
        {"BEGIN", "A", true, 0},   {"BEGIN", "B", true, 0},    {"COMMIT", nullptr, false, 2},
        {"COMMIT", nullptr, false, 2}, {"ROLLBACK", nullptr, false, 2}, {"begin", "C", false, 3},
        {"BEGIN", "D", true, 3},   {"ROLLBACK", nullptr, false, 3}, {"Commit", nullptr, false, 3},
        {"XYZ", nullptr, false, 3},
    };
    fb::Transaction *primeira = nullptr;
    for (const Passo &passo : passos) {
        modulo.Transacao(QLatin1String(passo.palavra));
        if (passo.insere)
            insereFolha(modulo, QLatin1String(passo.insere));
        SCOPED_TRACE(passo.palavra);
        EXPECT_EQ(modulo.TransacaoBanco.Ativa() != nullptr, passo.aberta);
        EXPECT_EQ(linhasVistasPorOutro(instalacao) - antes, passo.vistas);
        // Keeps the transaction from the first BEGIN. The step that inserts B, after the second
        // BEGIN, must still report that same one.
        if (std::string_view(passo.palavra) == "BEGIN" && !primeira) {
            primeira = modulo.TransacaoBanco.Ativa();
        } else if (std::string_view(passo.insere ? passo.insere : "") == "B") {
            EXPECT_EQ(modulo.TransacaoBanco.Ativa(), primeira) << "a second BEGIN joins the first";
        }
    }
}

TEST_F(TdmTest, umControleProprioNaMesmaConexaoEntraNaTransacaoAberta)
{
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
    const int antes = linhasVistasPorOutro(instalacao);
    // A second controller on the same connection. Its BEGIN, made while the module's transaction
    // is open, leaves it with no transaction of its own, so its later COMMIT leaves row P
    // uncommitted.
    ControleTransacao proprio(modulo.Conexao);
    modulo.Transacao(QStringLiteral("BEGIN"));
    proprio.Transacao(QStringLiteral("BEGIN"));
    EXPECT_EQ(proprio.Ativa(), nullptr);
    insereFolha(modulo, QStringLiteral("P"));
    proprio.Transacao(QStringLiteral("COMMIT"));
    EXPECT_EQ(linhasVistasPorOutro(instalacao), antes) << "its COMMIT had nothing to commit";
    modulo.Transacao(QStringLiteral("COMMIT"));
    EXPECT_EQ(linhasVistasPorOutro(instalacao), antes + 1);
}

TEST_F(TdmTest, reconexaoEsqueceATransacaoDaConexaoPerdida)
{
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
    const int antes = linhasVistasPorOutro(instalacao);
    modulo.Transacao(QStringLiteral("BEGIN"));
    insereFolha(modulo, QStringLiteral("R"));
    // A network-failure text makes Protegido show the connection-failure message and reconnect.
    // The open transaction holding row R is dropped, not committed.
    Protegido([] { throw std::runtime_error("Unable to complete network request to host \"srv\""); });
    EXPECT_TRUE(interacao.lastText().startsWith(QStringLiteral(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
    EXPECT_TRUE(modulo.Conexao.Connected());
    EXPECT_EQ(modulo.TransacaoBanco.Ativa(), nullptr);
    // With nothing open after the reconnect, ROLLBACK and COMMIT must do nothing, and row R never
    // reaches the database.
    modulo.Transacao(QStringLiteral("ROLLBACK"));
    modulo.Transacao(QStringLiteral("COMMIT"));
    EXPECT_EQ(linhasVistasPorOutro(instalacao), antes);
    modulo.Transacao(QStringLiteral("BEGIN"));
    insereFolha(modulo, QStringLiteral("S"));
    modulo.Transacao(QStringLiteral("COMMIT"));
    EXPECT_EQ(linhasVistasPorOutro(instalacao), antes + 1);
    // Reopening the client dataset shows datasets work over the new connection.
    modulo.CdsCliente.close();
    modulo.CdsCliente.open();
    EXPECT_TRUE(modulo.CdsCliente.isActive());
}

class OrdenadorTest : public TdmTest {
protected:
    void SetUp() override
    {
        TdmTest::SetUp();
        modulo = std::make_unique<Tdm>();
        // Each test starts with its own module and one ORDENADOR row. cdsORDENADOR is then opened
        // with CPF and UNIDADE parameters matching that row, so it holds exactly one record.
        modulo->qrAux.SQL = QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, NOME) VALUES (?, ?, ?)");
        modulo->qrAux.ExecSQL({fb::Value("11111111111"), fb::Value("1"), fb::Value(u8"José")});
        modulo->cdsORDENADOR.params().setValue(QStringLiteral("CPF"), fb::Value("11111111111"));
        modulo->cdsORDENADOR.params().setValue(QStringLiteral("UNIDADE"), fb::Value("1"));
        modulo->cdsORDENADOR.open();
    }
    void TearDown() override
    {
        modulo.reset();
        TdmTest::TearDown();
    }
    void recusa(const char *momento)
    {
        // Adds a trigger, firing at the given moment, that raises E_RECUSA, so the database
        // refuses every such change to the table. The exception must already exist, and each test
        // creates it first.
        modulo->qrAux.SQL = QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEPB_ORDENADOR %1 AS BEGIN "
                                           "EXCEPTION E_RECUSA; END").arg(QLatin1String(momento));
        modulo->qrAux.ExecSQL();
    }

    testsupport::InstalacaoComBancos instalacao;
    std::unique_ptr<Tdm> modulo;
};

TEST_F(OrdenadorTest, exclusaoRecusadaPeloBancoVoltaParaODataset)
{
    modulo->qrAux.SQL = QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusado'");
    modulo->qrAux.ExecSQL();
    recusa("BEFORE DELETE");
    ASSERT_EQ(modulo->cdsORDENADOR.recordCount(), 1);
    // remove drops the row from the dataset at once. applyUpdates(-1) then returns 1 for the
    // refused delete, and the row comes back with no change left pending.
    modulo->cdsORDENADOR.remove();
    EXPECT_EQ(modulo->cdsORDENADOR.recordCount(), 0);
    EXPECT_EQ(modulo->cdsORDENADOR.applyUpdates(-1), 1);
    EXPECT_EQ(modulo->cdsORDENADOR.recordCount(), 1);
    EXPECT_EQ(modulo->cdsORDENADOR.changeCount(), 0);
}

TEST_F(OrdenadorTest, alteracaoRecusadaFicaPendenteParaSerCorrigida)
{
    modulo->qrAux.SQL = QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusado'");
    modulo->qrAux.ExecSQL();
    recusa("BEFORE UPDATE");
    // Unlike a refused delete, a refused update stays pending with the edited name kept, so it can
    // be corrected and applied again.
    modulo->cdsORDENADOR.edit();
    modulo->cdsORDENADOR.fieldByName(QStringLiteral("NOME")).setValue(fb::Value("Maria"));
    modulo->cdsORDENADOR.post();
    EXPECT_EQ(modulo->cdsORDENADOR.applyUpdates(-1), 1);
    EXPECT_EQ(modulo->cdsORDENADOR.changeCount(), 1);
    EXPECT_EQ(modulo->cdsORDENADOR.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Maria"));
}

TEST_F(OrdenadorTest, erroAoGravarPassaPeloTradutorEContinuaParaOChamador)
{
    // A blank appended row lacks required fields, so post fails. The error first yields one
    // Portuguese message titled Erro, then still reaches the caller as DatabaseError.
    modulo->cdsORDENADOR.append();
    EXPECT_THROW(modulo->cdsORDENADOR.post(), data::DatabaseError);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].title, QStringLiteral("Erro"));
    EXPECT_EQ(interacao.lastText(),
              QStringLiteral(u"Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
}

} // namespace

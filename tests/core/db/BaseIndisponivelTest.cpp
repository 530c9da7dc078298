// A database that does not open: the system's "não encontrada" text comes
// first and is followed by what the program tried (the file; on a server the
// server, the port and the engine's reason, in Portuguese), never the password.
#include "core/config/CredenciaisBanco.h"
#include "core/config/ParametrosTCEPB.h"
#include "core/config/TempoConexaoBanco.h"
#include "core/db/FalhaConexao.h"
#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "platform/fb/Exception.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/core/support/QtPrinters.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/ScriptedInteraction.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <cerrno>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed opening of every not-found message. esperada appends the server details after it.
const QString naoEncontrada = u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_s;

TEST(EnderecoBanco, tellsAServerItsPortAndItsFileFromAFileOfThisMachine)
{
    struct Caso {
        QString banco;
        EnderecoBanco endereco;
    };
    // Local paths keep server and port empty, including one with a colon after a slash and one
    // starting with a Windows drive letter. "SRV:/..." gives a server with no port.
    // "LOCALHOST/3055:C:\..." gives server LOCALHOST, port 3055 and the Windows path intact.
    const Caso casos[] = {
        {u"/dados/KOVA_8/ARQ2019/KOVA2019.FDB"_s, {QString(), QString(), u"/dados/KOVA_8/ARQ2019/KOVA2019.FDB"_s}},
        {u"/dados/a:b/KOVA2019.FDB"_s, {QString(), QString(), u"/dados/a:b/KOVA2019.FDB"_s}},
        {u"C:\\KOVA_8\\ARQ2019\\KOVA2019.FDB"_s, {QString(), QString(), u"C:\\KOVA_8\\ARQ2019\\KOVA2019.FDB"_s}},
        {u"SRV:/dados/KOVA2019.FDB"_s, {u"SRV"_s, QString(), u"/dados/KOVA2019.FDB"_s}},
        {u"LOCALHOST/3055:C:\\KOVA_8\\ARQ2019\\KOVA2019.FDB"_s,
         {u"LOCALHOST"_s, u"3055"_s, u"C:\\KOVA_8\\ARQ2019\\KOVA2019.FDB"_s}},
    };
    for (const Caso &caso : casos) {
        const EnderecoBanco e = EnderecoBanco::de(caso.banco);
        // The streamed text names the input being split, which the field comparison alone would
        // not show.
        EXPECT_EQ(e.servidor, caso.endereco.servidor) << caso.banco.toStdString();
        EXPECT_EQ(e.porta, caso.endereco.porta) << caso.banco.toStdString();
        EXPECT_EQ(e.arquivo, caso.endereco.arquivo) << caso.banco.toStdString();
    }
}

TEST(MotivoFalhaConexao, saysTheEnginesReasonInPortuguese)
{
    // String arguments in a status vector are stored as pointers cast to ISC_STATUS. The literals
    // live for the whole program, so the pointers stay valid.
    const auto texto = [](const char *t) { return reinterpret_cast<ISC_STATUS>(t); };
    struct Caso {
        std::vector<ISC_STATUS> status;
        QString motivo;
    };
    // Each vector alternates an argument type with its value. The cases cover name lookup and
    // connect failures, and an OS error given as errno or as Linux or Windows text, all mapped to
    // the same Portuguese reason. A code with no mapping falls back to the engine's English text
    // after an "Erro do Firebird:" prefix.
    const Caso casos[] = {
        {{isc_arg_gds, isc_network_error, isc_arg_string, texto("srv"), isc_arg_gds, isc_net_lookup_err,
          isc_arg_gds, isc_host_unknown},
         u"Servidor não encontrado na rede: o nome ou o endereço do servidor é desconhecido"_s},
        {{isc_arg_gds, isc_network_error, isc_arg_string, texto("srv"), isc_arg_gds, isc_net_connect_err},
         u"O servidor recusou ou não respondeu à conexão: verifique se o serviço do Firebird está ativo no "
         u"servidor, nessa porta"_s},
        {{isc_arg_gds, isc_io_error, isc_arg_string, texto("open"), isc_arg_string, texto("/x/KOVA2019.FDB"),
          isc_arg_gds, isc_io_open_err, isc_arg_unix, EACCES},
         u"Permissão negada"_s},
        // A server tells its system's error as text, Linux or Windows.
        {{isc_arg_gds, isc_io_error, isc_arg_string, texto("open"), isc_arg_string, texto("/x/KOVA2019.FDB"),
          isc_arg_gds, isc_io_open_err, isc_arg_interpreted, texto("Permission denied")},
         u"Permissão negada"_s},
        {{isc_arg_gds, isc_io_error, isc_arg_string, texto("open"), isc_arg_string, texto("C:\\X\\KOVA2019.FDB"),
          isc_arg_gds, isc_io_open_err, isc_arg_interpreted, texto("Access is denied.")},
         u"Permissão negada"_s},
        {{isc_arg_gds, isc_login}, u"O servidor não aceitou o usuário e a senha do banco de dados"_s},
        {{isc_arg_gds, isc_no_priv, isc_arg_string, texto("SELECT"), isc_arg_string, texto("TABLE"), isc_arg_string,
          texto("X")},
         u"Sem permissão de acesso à base de dados"_s},
        {{isc_arg_gds, isc_bad_db_format, isc_arg_string, texto("/x/KOVA2019.FDB")},
         u"O arquivo não é uma base de dados do Firebird desta versão, ou está danificado"_s},
        {{isc_arg_gds, isc_lock_conflict}, u"Erro do Firebird: lock conflict on no wait transaction"_s},
    };
    for (const Caso &caso : casos) {
        // Copied so isc_arg_end can be appended; the status reader stops at that terminator, which
        // the table leaves out.
        std::vector<ISC_STATUS> status = caso.status;
        status.push_back(isc_arg_end);
        EXPECT_EQ(MotivoFalhaConexao(fb::Exception::fromStatus(status.data(), u"attach"_s)), caso.motivo);
    }
}

/// A stand-alone installation whose KOVA.INI names a server instead.
class BaseNoServidor : public ::testing::Test {
protected:
    // The end-of-program request is shared state. Clearing it before and after each test keeps one
    // test's request from satisfying another test's TerminoPedido check.
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    /// The message the database module shows when `servidor` holds the year's
    /// database in `caminho` (a folder ending with "/").
    QString mensagemCom(const QString &servidor, const QString &caminho)
    {
        escreveIni(servidor, caminho);
        // Cleared so the first message is the one this module shows, not one left by an earlier
        // call in the same test.
        interacao.messages.clear();
        {
            // The module is built and destroyed inside this block, so its failed startup has fully
            // run before the end request is checked.
            Tdm modulo;
            EXPECT_FALSE(modulo.Conexao.Connected());
        }
        // A failed connection must also ask the program to end.
        EXPECT_TRUE(TerminoPedido());
        // Returns an empty string instead of indexing when nothing was shown, so a missing message
        // becomes a mismatch rather than a crash.
        return interacao.messages.empty() ? QString() : interacao.messages[0].text;
    }
    void escreveIni(const QString &servidor, const QString &caminho)
    {
        // The year 2019 written here is why every expected path is the folder followed by
        // ARQ2019/KOVA2019.FDB. Lines end with carriage return and line feed.
        instalacao.escreveIni("Ano=2019\r\nServidor=" + servidor.toUtf8() + "\r\nSO_Servidor=LINUX\r\n"
                              + "Caminho_Base_Dados=" + caminho.toUtf8() + "\r\nDiretorio_Servidor="
                              + instalacao.pasta(u"KOVA_8/"_s).toUtf8() + "\r\n");
    }
    static QString esperada(const QString &servidor, const QString &porta, const QString &arquivo, const QString &motivo)
    {
        // Message lines are separated by a lone carriage return, with a blank line after the fixed
        // text. For example, server s, port 3050, file f and reason m give the fixed text, then
        // "\r\rServidor: s\rPorta: 3050\rArquivo no servidor: f\rMotivo: m".
        return naoEncontrada + u"\r\rServidor: %1\rPorta: %2\rArquivo no servidor: %3\rMotivo: %4"_s.arg(
                                   servidor, porta, arquivo, motivo);
    }

    // Built without the year's database, so the module finds the database only through the server
    // setting in the INI.
    testsupport::InstalacaoComBancos instalacao{{.base = false}};
    testsupport::ScriptedInteraction interacao;
};

TEST_F(BaseNoServidor, aRefusedConnectionNamesTheServerThePortAndTheReason)
{
    quint16 porta = 0;
    {
        // Listening on port 0 lets the system pick a free port. Closing the listener at the end of
        // the block leaves a port nobody listens on, so the attach is refused.
        QTcpServer livre;
        ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
        porta = livre.serverPort();
    }
    // Written as host/port, the form EnderecoBanco splits into server and port.
    const QString servidor = u"127.0.0.1/"_s + QString::number(porta);
    EXPECT_EQ(mensagemCom(servidor, u"/srv/kova/"_s),
              esperada(u"127.0.0.1"_s, QString::number(porta), u"/srv/kova/ARQ2019/KOVA2019.FDB"_s,
                       u"O servidor recusou ou não respondeu à conexão: verifique se o serviço do Firebird está "
                       u"ativo no servidor, nessa porta"_s));
}

// A server that takes the connection and never answers: the attach gives up
// after the configured time-out, not the client's three minutes, and says so.
TEST_F(BaseNoServidor, aServerThatNeverAnswersIsGivenUpAfterTheConnectTimeOut)
{
    // Kept open for the whole test, so the TCP connection succeeds but no engine ever replies, and
    // only the connect time-out can end the attach.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    const QString servidor = u"127.0.0.1/"_s + QString::number(mudo.serverPort());
    escreveIni(servidor, u"/srv/kova/"_s);
    // Stores a one-second connect time-out before the module is built. The next check reads it
    // back, so a failure there points at storage rather than at the attach.
    ParametrosTCEPB::grava(ParametrosTCEPB::BANCO, ParametrosTCEPB::TEMPO_CONEXAO, u"1"_s);
    EXPECT_EQ(TempoConexaoBanco(), 1);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(mensagemCom(servidor, u"/srv/kova/"_s),
              esperada(u"127.0.0.1"_s, QString::number(mudo.serverPort()), u"/srv/kova/ARQ2019/KOVA2019.FDB"_s,
                       u"O servidor não respondeu à conexão em 1 segundos (tempo limite de conexão): verifique se "
                       u"o servidor está ligado, se o serviço do Firebird responde nessa porta e se a rede está "
                       u"normal"_s));
    // Thirty seconds is far above the one-second setting and far below the client's own wait. The
    // check fails only if the setting was not applied.
    EXPECT_LT(relogio.elapsed(), 30000) << "waited for the client's own time-out";
}

TEST_F(BaseNoServidor, anUnknownServerIsSaidToBeNotFound)
{
    // The .invalid domain never resolves, so the lookup fails on any network. With no port in the
    // INI, the message shows the default 3050, marked as the default.
    EXPECT_EQ(mensagemCom(u"servidor-inexistente.invalid"_s, u"/srv/kova/"_s),
              esperada(u"servidor-inexistente.invalid"_s, u"3050 (padrão)"_s, u"/srv/kova/ARQ2019/KOVA2019.FDB"_s,
                       u"Servidor não encontrado na rede: o nome ou o endereço do servidor é desconhecido"_s));
}

// On a real server: a file that is not there, and a login the server does
// not accept (the password in use never appears).
TEST_F(BaseNoServidor, aServerThatAnswersGivesItsReasonAndNeverThePassword)
{
    // Skipped, with the reason, when no server can be run on this machine.
    testsupport::FirebirdServer servidor;
    if (!servidor.isRunning())
        GTEST_SKIP() << servidor.failure().toStdString();
    // Saved so the loop at the end can put the credential variables back, or remove them if they
    // were unset.
    const QByteArray usuario = qgetenv("PRAVOLT_DB_USER");
    const QByteArray senha = qgetenv("PRAVOLT_DB_PASSWORD");
    // Dropping the last character of the empty-path connection string leaves the host/port prefix.
    // That prefix is then split at the slash into address and port for the expected message.
    const QString prefixo = servidor.databaseString(QString()).chopped(1);
    const QString endereco = prefixo.section(u'/', 0, 0);
    const QString porta = prefixo.section(u'/', 1);
    const QString pasta = servidor.dir() + u"/"_s;

    qputenv("PRAVOLT_DB_USER", servidor.user().toUtf8());
    qputenv("PRAVOLT_DB_PASSWORD", servidor.password().toUtf8());
    // The server folder holds no ARQ2019 database, so the server itself reports the missing file,
    // given in Portuguese as the reason.
    EXPECT_EQ(mensagemCom(prefixo, pasta),
              esperada(endereco, porta, pasta + u"ARQ2019/KOVA2019.FDB"_s, u"Arquivo ou diretório inexistente"_s));

    const QString errada = u"senha-errada-123"_s;
    qputenv("PRAVOLT_DB_PASSWORD", errada.toUtf8());
    const QString mensagem = mensagemCom(prefixo, pasta);
    EXPECT_EQ(mensagem, esperada(endereco, porta, pasta + u"ARQ2019/KOVA2019.FDB"_s,
                                 u"O servidor não aceitou o usuário e a senha do banco de dados"_s));
    // Neither the wrong password nor the server's real one may appear anywhere in the shown text.
    EXPECT_FALSE(mensagem.contains(errada));
    EXPECT_FALSE(mensagem.contains(servidor.password()));

    // qgetenv returns a null array for a variable that was not set. Such a variable is unset again
    // rather than left set to an empty value.
    for (const auto &[nome, valor] : {std::pair{"PRAVOLT_DB_USER", usuario}, std::pair{"PRAVOLT_DB_PASSWORD", senha}})
        valor.isNull() ? qunsetenv(nome) : qputenv(nome, valor);
}

} // namespace

/*
 * Turns a Firebird connect failure into a Portuguese message for the user. The database string is
 * split into server, port and file; the error's codes pick a reason, a network code is refined by
 * its sub-codes, and an I/O error uses the operating system's reason when one can be found. For a
 * file of this machine, the message then depends on whether the file exists and whether the
 * engine's text mentions a lock.
 */
#include "core/db/FalhaConexao.h"

#include "platform/fb/Exception.h"
#include "platform/io/SystemReason.h"

#include <QFileInfo>
#include <cerrno>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

/// The operating system's error the engine reported, as its number: this
/// machine's engine gives the number, a server's the text of its own system
/// (Linux or Windows), read here for the errors a user can act on.
std::optional<int> erroSistema(const fb::Exception &erro)
{
    // Maps the start of a system message, from either server platform, to the matching errno
    // value.
    static const std::pair<QLatin1StringView, int> textos[] = {
        {QLatin1StringView("No such file or directory"), ENOENT},
        {QLatin1StringView("The system cannot find the file specified"), ENOENT},
        {QLatin1StringView("The system cannot find the path specified"), ENOENT},
        {QLatin1StringView("Permission denied"), EACCES},
        {QLatin1StringView("Access is denied"), EACCES},
        {QLatin1StringView("Read-only file system"), EROFS},
    };
    // The status vector is read as pairs of argument type and value; the "i + 1 < size" test skips
    // an unpaired last element.
    const std::vector<intptr_t> &status = erro.status();
    for (std::size_t i = 0; i + 1 < status.size(); i += 2) {
        // A Unix argument carries the error number itself; an interpreted one carries a pointer to
        // a C string, whose start is matched against the table ignoring case.
        if (status[i] == isc_arg_unix)
            return int(status[i + 1]);
        if (status[i] != isc_arg_interpreted)
            continue;
        const QString texto = QString::fromLocal8Bit(reinterpret_cast<const char *>(status[i + 1]));
        for (const auto &[sistema, numero] : textos)
            if (texto.startsWith(sistema, Qt::CaseInsensitive))
                return numero;
    }
    return std::nullopt;
}

QString motivoRede(const fb::Exception &erro)
{
    // Lookup failures are checked before connect failures, so an unknown host never gets the
    // refused-or-unanswered text.
    if (erro.hasCode(isc_net_lookup_err) || erro.hasCode(isc_host_unknown))
        return u"Servidor não encontrado na rede: o nome ou o endereço do servidor é desconhecido"_s;
    // The client gives no system error for a refused or unanswered connection.
    if (erro.hasCode(isc_net_connect_err))
        return u"O servidor recusou ou não respondeu à conexão: verifique se o serviço do Firebird está ativo no "
               u"servidor, nessa porta"_s;
    if (erro.hasCode(isc_net_read_err) || erro.hasCode(isc_net_write_err))
        return u"A comunicação com o servidor foi interrompida"_s;
    return u"Não foi possível se comunicar com o servidor"_s;
}

} // namespace

// Examples: "srv:/d/x.fdb" has its colon at 3, gives server "srv" and file "/d/x.fdb";
// "srv/3051:x.fdb" gives port "3051"; "C:\x.fdb" has its colon at 1 and stays local; with no colon
// indexOf gives -1, also local.
EnderecoBanco EnderecoBanco::de(const QString &banco)
{
    // A one-letter prefix is a Windows drive ("C:\..."); a path of this
    // machine starts with "/" before any colon.
    const qsizetype doisPontos = banco.indexOf(u':');
    if (doisPontos <= 1 || banco.startsWith(u'/') || banco.startsWith(u'\\'))
        return {QString(), QString(), banco};
    const QString servidor = banco.left(doisPontos);
    // The port is what follows the last "/" before the colon; a server part without "/" leaves the
    // port empty.
    const qsizetype barra = servidor.lastIndexOf(u'/');
    if (barra < 0)
        return {servidor, QString(), banco.mid(doisPontos + 1)};
    return {servidor.left(barra), servidor.mid(barra + 1), banco.mid(doisPontos + 1)};
}

QString MotivoFalhaConexao(const fb::Exception &erro)
{
    // A timeout is checked first: that connect never got an answer, so no code of the server can
    // explain it.
    if (erro.timedOutAfter() > 0)
        return u"O servidor não respondeu à conexão em %1 segundos (tempo limite de conexão): verifique se o "
               u"servidor está ligado, se o serviço do Firebird responde nessa porta e se a rede está normal"_s
            .arg(erro.timedOutAfter());
    if (erro.hasCode(isc_network_error))
        return motivoRede(erro);
    if (erro.hasCode(isc_login))
        return u"O servidor não aceitou o usuário e a senha do banco de dados"_s;
    if (erro.hasCode(isc_no_priv))
        return u"Sem permissão de acesso à base de dados"_s;
    if (erro.hasCode(isc_bad_db_format) || erro.hasCode(isc_wrong_ods))
        return u"O arquivo não é uma base de dados do Firebird desta versão, ou está danificado"_s;
    if (erro.hasCode(isc_unavailable))
        return u"O servidor de banco de dados não está disponível"_s;
    // erroSistema runs in every case, but its number is used only for an I/O error; an I/O error
    // without one falls through to the engine's own text.
    if (const std::optional<int> sistema = erroSistema(erro); erro.hasCode(isc_io_error) && sistema)
        return io::systemReason(*sistema);
    // Line breaks in the engine's message become spaces, keeping the reason on one line of the
    // message.
    return u"Erro do Firebird: "_s + QString(erro.message()).replace(u'\n', u' ');
}

QString TextoBaseIndisponivel(const QString &banco, const fb::Exception &erro, const QString &naoEncontrada)
{
    const EnderecoBanco endereco = EnderecoBanco::de(banco);
    const QString motivo = MotivoFalhaConexao(erro);
    // Messages use "\r" as their line break. An empty port is shown as the engine's default 3050.
    if (!endereco.servidor.isEmpty())
        return naoEncontrada
               + u"\r\rServidor: %1\rPorta: %2\rArquivo no servidor: %3\rMotivo: %4"_s.arg(
                   endereco.servidor, endereco.porta.isEmpty() ? u"3050 (padrão)"_s : endereco.porta,
                   endereco.arquivo, motivo);
    // A local path that is not an existing file gets the caller's not-found text, because the file
    // itself is missing.
    if (!QFileInfo(banco).isFile())
        return naoEncontrada + u"\r\rArquivo: %1\rMotivo: %2"_s.arg(banco, motivo);
    const QString engine = erro.message();
    // The engine's raw message, not the translated reason, is searched for "lock" or "in use",
    // ignoring case, to tell a file held by another program.
    if (engine.contains(u"lock"_s, Qt::CaseInsensitive) || engine.contains(u"in use"_s, Qt::CaseInsensitive))
        return u"A Base de Dados \"%1\" está em uso por outro programa.\rFeche o outro programa e entre novamente "
               u"no sistema.\r\rO Sistema será finalizado."_s.arg(banco);
    return u"A Base de Dados \"%1\" não pôde ser aberta:\r%2\r\rO Sistema será finalizado."_s.arg(banco, motivo);
}

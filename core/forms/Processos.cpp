#include "core/forms/Processos.h"

#include "core/helpers/TextoDelphi.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The comparable form of an executable name or path: ASCII upper case,
/// without a trailing ".EXE".
QString normaliza(QString nome)
{
    nome = MaiusculasAscii(nome);
    if (nome.endsWith(QLatin1String(".EXE")))
        nome.chop(4);
    return nome;
}

/// The executable of a process as the system records it; empty when it cannot
/// be read (another user's process, a kernel thread, one that just ended).
QString executavelDe(const QString &pastaProcesso)
{
    QString alvo = QFileInfo(pastaProcesso + QStringLiteral("/exe")).symLinkTarget();
    if (alvo.endsWith(QLatin1String(" (deleted)")))
        alvo.chop(10);
    return alvo;
}

bool mesmoUsuario(const QString &pastaProcesso)
{
    struct stat info {};
    return ::stat(QFile::encodeName(pastaProcesso).constData(), &info) == 0 && info.st_uid == ::getuid();
}

} // namespace

// Ended at once, as a terminated process is: the database engine catches the
// polite SIGTERM and the program would go on.
bool FinalizaProcesso(const QString &nomeExecutavel, const std::function<bool(qint64)> &encerravel)
{
    const bool porCaminho = nomeExecutavel.contains(u'/') || nomeExecutavel.contains(u'\\');
    const QString procurado = normaliza(nomeExecutavel);
    const QString proprio = QString::number(::getpid());
    bool terminou = false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const int id = pid.toInt(&numero);
        if (!numero || pid == proprio)
            continue;
        const QString pasta = proc.filePath(pid);
        const QString executavel = executavelDe(pasta);
        if (executavel.isEmpty() || !mesmoUsuario(pasta))
            continue;
        const QString comparado = porCaminho ? executavel : QFileInfo(executavel).fileName();
        if (normaliza(comparado) == procurado && (!encerravel || encerravel(id)) && ::kill(id, SIGKILL) == 0)
            terminou = true;
    }
    return terminou;
}

bool ExecutaComando(const QString &programa, const QStringList &argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}

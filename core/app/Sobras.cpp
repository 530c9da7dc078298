#include "core/app/Sobras.h"

#include "core/app/InstanciaUnica.h"
#include "core/forms/Processos.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/prctl.h>
#include <sys/stat.h>

namespace {

// The system keeps 15 characters of a process's name.
constexpr char marcaEncerrada[] = "pravolt2019-fim";

QByteArray pastaProcesso(qint64 pid)
{
    return QByteArrayLiteral("/proc/") + QByteArray::number(pid);
}

bool declarouEncerramento(qint64 pid)
{
    QFile nome(QString::fromLatin1(pastaProcesso(pid) + "/comm"));
    return nome.open(QIODevice::ReadOnly) && nome.readAll().trimmed() == marcaEncerrada;
}

/// The same file (device and inode), not just the same name: a copy in another
/// folder, or a program rebuilt since, is another installation's.
bool mesmoExecutavel(qint64 pid)
{
    struct stat proprio {};
    struct stat outro {};
    return ::stat("/proc/self/exe", &proprio) == 0 && ::stat((pastaProcesso(pid) + "/exe").constData(), &outro) == 0
           && proprio.st_dev == outro.st_dev && proprio.st_ino == outro.st_ino;
}

} // namespace

void DeclaraEncerramento()
{
    ::prctl(PR_SET_NAME, marcaEncerrada);
}

bool FinalizaSobras()
{
    const QList<qint64> travadas = InstanciaUnica::DonosTravas();
    return FinalizaProcesso(QCoreApplication::applicationFilePath(), [&travadas](qint64 pid) {
        return mesmoExecutavel(pid) && declarouEncerramento(pid) && !travadas.contains(pid);
    });
}

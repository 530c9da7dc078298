#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

/// Watches a folder for names that arrive by a rename (a file put in place
/// under its final name arrives so), from construction on.
class NomesChegados {
public:
    explicit NomesChegados(const QString &pasta) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(m_fd, QFile::encodeName(pasta).constData(), IN_MOVED_TO);
    }
    ~NomesChegados() { ::close(m_fd); }
    NomesChegados(const NomesChegados &) = delete;
    NomesChegados &operator=(const NomesChegados &) = delete;

    /// The names that arrived since the last call.
    QStringList nomes()
    {
        QStringList chegados;
        alignas(inotify_event) char eventos[16 * 1024];
        ssize_t lidos;
        while ((lidos = ::read(m_fd, eventos, sizeof eventos)) > 0) {
            for (char *p = eventos; p < eventos + lidos;) {
                const auto *evento = reinterpret_cast<const inotify_event *>(p);
                if (evento->len > 0)
                    chegados << QFile::decodeName(evento->name);
                p += sizeof(inotify_event) + evento->len;
            }
        }
        return chegados;
    }

private:
    int m_fd;
};

} // namespace testsupport

#pragma once

#include "platform/io/Disk.h"

#include <QByteArray>
#include <QString>

#include <ctime>
#include <optional>
#include <sys/types.h>

namespace io {

/// The file a final name held when a writer began, and its removal when that
/// writer gives its own file up: the name then holds no file of this writer's
/// period, while a file another writer put in place since is left to it.
///
/// No call removes a name only while it holds a given file; a rename takes
/// whatever the name holds at that instant, in one step. So the file under
/// the final name is moved aside ("parked") and looked at there: the earlier
/// file is removed, one put in place since goes back. The parking name
/// "<name>.<token>.retirado" is no partial file's, so no writer's leftover
/// cleaning ever takes it; a writer killed between the two steps leaves the
/// file there, under that name, for the user to see.
class EarlierFile {
public:
    static inline const QString parkedSuffix = QStringLiteral(".retirado");

    /// Records what `finalPath` holds now, if anything.
    explicit EarlierFile(const QString &finalPath);

    /// Removes the recorded file if the name still holds it. Throws IoError
    /// ("remover") when it cannot be moved aside, and NotPutBack when a file
    /// put in place since cannot go back under the name (it stays parked).
    void remove(const Disk &disk) const;

private:
    /// What tells the file under a name from one put there later: the same
    /// inode, and the same kind, size and time of last write (an inode number
    /// can be given again to a new file once the old one is gone).
    struct Identity {
        dev_t device;
        ino_t inode;
        mode_t kind;
        off_t size;
        timespec modified;

        /// The file under `name` itself (a link is not followed), if any.
        static std::optional<Identity> of(const QByteArray &name);
        bool operator==(const Identity &other) const;
    };

    QString m_path;
    std::optional<Identity> m_identity;
};

} // namespace io

#pragma once

#include <QString>

namespace io {

/// Removes the partial files of `finalPath` that writers which were killed
/// left behind: those whose lock nobody holds (see PartialFile). A live
/// writer's file is never touched, nor `own`, nor anything but a regular
/// file named as a partial file of that name. A file that cannot be tested
/// (no lock on that file system, no right to read it) is left as it is.
void removeStaleLeftovers(const QString &finalPath, const QString &own);

} // namespace io

#pragma once

#include "platform/io/Disk.h"

#include <QString>

namespace io {

class PartialFile;
class Writeback;

/// Puts a whole partial file in place under `finalPath`. Its bytes reach the
/// disk before its name does, so that after a crash the final name holds the
/// earlier file or the whole new one; the folder is flushed after the
/// rename, so that the name survives a power cut too. Throws IoError
/// ("gravar" for a failed flush of the file, "renomear") with the partial
/// file still there for the caller to drop, and FolderNotFlushed once the
/// file is in place.
void commitPartial(PartialFile &partial, Writeback &writeback, const QString &finalPath, const Disk &disk);

} // namespace io

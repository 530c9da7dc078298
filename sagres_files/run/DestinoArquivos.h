#pragma once

#include "platform/io/Disk.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

/// Where a run's files go: the calls to the disk, the system's unless a test
/// passes failing or slow ones, and who is told each record as its writer
/// hands it over, before it is buffered (tests read so every record a writer
/// made, of a file given up too; empty when nobody is).
struct DestinoArquivos {
    io::Disk disco;
    std::function<void(const QString &caminho, QByteArrayView registro)> registroEntregue;
};

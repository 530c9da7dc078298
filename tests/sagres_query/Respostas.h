#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

/// The stand-in's fixture folder: one reply "<kind>.json" per kind.
inline QString pastaRespostas()
{
    return QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/sagres");
}

/// The fixture reply of a resource path ("/api/v1/empenhos").
inline QByteArray respostaDe(const QString &recurso)
{
    QFile arquivo(pastaRespostas() + "/" + recurso.section('/', -1) + ".json");
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace testsupport

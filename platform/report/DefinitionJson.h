#pragma once

#include "platform/report/Definition.h"

#include <QByteArray>
#include <QString>

namespace report {

/// Report definitions as versioned JSON:
///     {"format": "pravolt-report", "version": 1, "report": {...}}
/// Saving writes every attribute of each element's kind with sorted keys, so
/// that loading and saving again gives the same bytes. Loading refuses, with
/// a ReportError that says where, any text that is not such a document: bad
/// JSON, a truncated file, another format or version, an unknown key or
/// value, a value of the wrong type. Attributes left out take their defaults.
class DefinitionJson {
public:
    static constexpr int version = 1;

    static QByteArray save(const Definition &definition);
    static Definition load(const QByteArray &json);

    /// save() into a file; throws ReportError when it cannot be written.
    static void saveFile(const Definition &definition, const QString &path);
    /// load() of a file; throws ReportError when it cannot be read.
    static Definition loadFile(const QString &path);
};

} // namespace report

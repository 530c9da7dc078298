#pragma once

#include "tools/makedb/BuildRequest.h"

namespace makedb {

/// Builds a database file from scripts with the embedded engine. The file is
/// made under a temporary name beside the target and moved into place only
/// when every script has run, so a failed build leaves neither a half-built
/// database nor a damaged previous one.
class DatabaseBuilder {
public:
    explicit DatabaseBuilder(BuildRequest request);

    /// Builds the database; returns the number of statements run. Throws
    /// std::runtime_error for a refused target or a missing script and
    /// fb::Exception (script, line and statement in its context) for a
    /// failing statement.
    int build() const;

private:
    void checkInputs() const;
    int runScripts(const QString &path) const;
    void moveIntoPlace(const QString &built) const;

    BuildRequest m_request;
};

} // namespace makedb

#pragma once

#include <firebird/Interface.h>

#include <QByteArray>

namespace fb {

/// Reads and writes whole BLOBs (internal to this layer). Errors are thrown
/// as fb::Exception.
class Blob {
public:
    static QByteArray read(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                           ISC_QUAD id);
    /// Stores `data` as a new BLOB and returns its id.
    static ISC_QUAD write(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                          const QByteArray &data);
};

} // namespace fb

#pragma once

namespace fb {

/// How a Transaction isolates itself. The default is the product's own:
/// read committed, record version, wait on locks, read-write.
struct TransactionOptions {
    enum class Isolation {
        ReadCommitted,            ///< read committed, record version
        Snapshot,                 ///< concurrency
        ReadCommittedNoRecVersion ///< read committed, no record version
    };

    Isolation isolation = Isolation::ReadCommitted;
    bool wait = true;
    /// Seconds to wait for a lock before failing; 0 waits without limit.
    int lockTimeout = 0;
    bool readOnly = false;

    TransactionOptions &setIsolation(Isolation value) { isolation = value; return *this; }
    TransactionOptions &setWait(bool value) { wait = value; return *this; }
    TransactionOptions &setLockTimeout(int seconds) { lockTimeout = seconds; return *this; }
    TransactionOptions &setReadOnly(bool value) { readOnly = value; return *this; }
};

} // namespace fb

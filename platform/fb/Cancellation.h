#pragma once

#include <string>

namespace Firebird {
class IAttachment;
}

namespace fb {

/// Stopping the engine's work from another thread. A statement's execute or
/// fetch can run for seconds inside the engine (a big query's first fetch);
/// the thread that must end the program meanwhile asks the engine to cancel
/// it, and the statement then fails with isc_cancelled. The engine forbids
/// doing this from a signal handler: the caller is a thread of its own.
///
/// A server that has stopped answering (a frozen machine, a cut network)
/// never acts on a cancel: its connections can only be abandoned, which
/// closes this side of them at once (see abandonServerOf).
///
/// Only operations marked by RunningOperation inside a Cancellable scope are
/// cancelled; an attach cannot be cancelled at all, so AttachUnderWay counts
/// them for whoever must decide whether to wait.
namespace cancellation {

/// Cancels every operation under way (fb_cancel_raise). Safe from any thread
/// but the one running the operations; never throws.
void cancelRunningOperations() noexcept;

/// Cancels the operation under way on `attachment` alone, as
/// cancelRunningOperations would; nothing when none is. For an owner that
/// gives up work a thread of its own does on that attachment.
void cancelOperationOn(Firebird::IAttachment *attachment) noexcept;

/// Abandons every connection this process has to the server `attachment`
/// is connected to (fb_cancel_abort): this side of each is closed at once, so
/// every call waiting on them, in any thread, fails, and so does every later
/// call on them; the server rolls their transactions back when it sees them
/// gone. For a server that has not acted on a cancel: the one that answers
/// none of them answers its other connections neither, and a detach from it
/// would wait as long. Nothing for the embedded engine, whose cancel always
/// arrives. Safe from any thread; never throws.
void abandonServerOf(Firebird::IAttachment *attachment) noexcept;

/// Abandons the one connection of `attachment`, as abandonServerOf does with
/// all of its server's: for a connection the program is done with while a
/// call it gave up still waits on it (see operationUnderWayOn). Nothing when
/// it is no connection to a server. Safe from any thread; never throws.
void abandonConnection(Firebird::IAttachment *attachment) noexcept;

/// Whether a call is under way on `attachment` (see RunningOperation), in
/// any thread.
bool operationUnderWayOn(Firebird::IAttachment *attachment) noexcept;

/// Abandons every connection of this process to a server, as
/// abandonServerOf does: the program is ending and must not wait for one.
void abandonServers() noexcept;

/// The server `attachment` was connected to ("host/port") when its
/// connection was abandoned; empty when it was not.
std::string abandonedServer(Firebird::IAttachment *attachment);

/// Whether an operation that was under way when its connection was
/// abandoned has still not come back.
bool abandonedOperationUnderWay() noexcept;

/// Whether the calling thread is inside a Cancellable scope: work it hands
/// to a thread of its own is made cancellable alike.
bool inCancellableScope() noexcept;

/// Whether an attach or a database creation is under way in some thread.
bool attachUnderWay() noexcept;

/// Makes the statements the calling thread runs while it lives cancellable:
/// reads whose loss costs nothing but the run they serve (a report's query,
/// a check). Outside one, work such as a batch of changes being saved always
/// runs to its end, whatever is cancelled meanwhile, unless its server stops
/// answering and is abandoned.
class Cancellable {
public:
    Cancellable() noexcept;
    ~Cancellable();
    Cancellable(const Cancellable &) = delete;
    Cancellable &operator=(const Cancellable &) = delete;
};

/// Marks a call on `attachment` that may wait for the engine (a prepare,
/// execute or fetch) as under way for its lifetime: cancelRunningOperations
/// reaches it when it runs in a Cancellable scope, and an abandon of its
/// connection marks it. A cancel that reaches the engine just after the
/// operation ended is lost: the attachment's next call runs as usual, so
/// whoever cancels also stops asking for work.
class RunningOperation {
public:
    explicit RunningOperation(Firebird::IAttachment *attachment);
    ~RunningOperation();
    RunningOperation(const RunningOperation &) = delete;
    RunningOperation &operator=(const RunningOperation &) = delete;

    /// Whether its connection was abandoned while it was under way: its
    /// failure is then the program's giving up, not an error of the engine.
    bool abandoned() const noexcept;

    Firebird::IAttachment *attachment() const { return m_attachment; }
    bool cancellable() const { return m_cancellable; }

private:
    friend struct Registry;
    Firebird::IAttachment *m_attachment;
    bool m_cancellable;
    bool m_abandoned = false; ///< written and read under the registry's lock
};

/// Counts an attach or a creation for its lifetime (see attachUnderWay).
class AttachUnderWay {
public:
    AttachUnderWay() noexcept;
    ~AttachUnderWay();
    AttachUnderWay(const AttachUnderWay &) = delete;
    AttachUnderWay &operator=(const AttachUnderWay &) = delete;
};

/// Makes a connection to a server known while it lives, so that it can be
/// abandoned; `server` names the server ("host/port"). Held by the
/// connection from its attach to its detach.
class ServerConnection {
public:
    ServerConnection(Firebird::IAttachment *attachment, const char *server);
    ~ServerConnection();
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;

private:
    Firebird::IAttachment *m_attachment;
};

} // namespace cancellation

} // namespace fb

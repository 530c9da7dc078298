#pragma once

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

/// Whether the calling thread is inside a Cancellable scope: work it hands
/// to a thread of its own is made cancellable alike.
bool inCancellableScope() noexcept;

/// Whether an attach or a database creation is under way in some thread.
bool attachUnderWay() noexcept;

/// Makes the statements the calling thread runs while it lives cancellable:
/// reads whose loss costs nothing but the run they serve (a report's query,
/// a check). Outside one, work such as a batch of changes being saved always
/// runs to its end, whatever is cancelled meanwhile.
class Cancellable {
public:
    Cancellable() noexcept;
    ~Cancellable();
    Cancellable(const Cancellable &) = delete;
    Cancellable &operator=(const Cancellable &) = delete;
};

/// Marks an execute or fetch on `attachment` as under way for its lifetime,
/// so cancelRunningOperations reaches it when it runs in a Cancellable scope. A cancel that reaches the engine
/// just after the operation ended is lost: the attachment's next call runs
/// as usual, so whoever cancels also stops asking for work.
class RunningOperation {
public:
    explicit RunningOperation(Firebird::IAttachment *attachment);
    ~RunningOperation();
    RunningOperation(const RunningOperation &) = delete;
    RunningOperation &operator=(const RunningOperation &) = delete;

private:
    Firebird::IAttachment *m_attachment;
};

/// Counts an attach or a creation for its lifetime (see attachUnderWay).
class AttachUnderWay {
public:
    AttachUnderWay() noexcept;
    ~AttachUnderWay();
    AttachUnderWay(const AttachUnderWay &) = delete;
    AttachUnderWay &operator=(const AttachUnderWay &) = delete;
};

} // namespace cancellation

} // namespace fb

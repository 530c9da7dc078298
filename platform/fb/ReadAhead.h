#pragma once

#include "platform/fb/Column.h"
#include "platform/fb/Value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fb {

class Statement;

/// Reads a statement's rows on a thread of its own, a few blocks ahead of
/// the caller. The embedded engine works only while its caller waits in a
/// fetch: reading ahead lets it find the next rows while the caller is busy
/// with this one. Where no thread can be started the rows are read on the
/// caller's thread, one fetch() at a time, as the statement does.
///
/// While it lives the statement is the reading thread's: the caller reads
/// the rows here, in the statement's order. The reading thread is
/// cancellable when the thread that made it was (see Cancellable). An error
/// of a fetch is thrown by the fetch() here that reaches its row, after the
/// rows read before it. Destroying it before the end stops the reading
/// thread: one waiting in the engine for a cancellable reader is cancelled,
/// so a caller leaving on an error of its own does not wait for the engine's
/// next row (its statement then fails with isc_cancelled, which goes
/// unseen). A server may not act on the cancel for seconds (a long sort);
/// one that does not act on it in a moment is asked, over a fresh
/// connection, whether it still answers (see ServerProbe):
/// - one that answers is left alone: the reading thread is left to end on
///   its own, when the server acts on the cancel, and the statement, shared
///   with it, is let go then, its own transaction rolled back. Meanwhile
///   other calls on that connection wait for it, and closing the connection
///   drops it (see Connection::close);
/// - one that does not answer within a second of the asking has stopped:
///   its connections are abandoned (see cancellation::abandonServerOf).
/// The statement's cursor stays for its owner to close.
class ReadAhead {
public:
    /// Starts a thread running the function it is given (std::thread's
    /// constructor); throws std::system_error when none can be started.
    using ThreadStart = std::function<std::thread(std::function<void()>)>;

    /// How the caller waits for its rows.
    struct Options {
        /// Executes the statement on the reading thread before its first
        /// fetch, so that the caller never waits inside the engine itself.
        bool execute = false;
        /// Runs on the caller's thread while a fetch() waits for the reading
        /// thread, after a first moment and then every moment until the rows
        /// come (a screen's repaint and its cancel button). It may throw: the
        /// exception leaves that fetch(), and the reading is given up.
        std::function<void()> whileWaiting;
    };

    /// Starts reading `statement`, which must have been executed.
    explicit ReadAhead(Statement &statement, const ThreadStart &start = startThread);
    /// Starts reading `statement` as `options` say (executed by now unless
    /// they execute it).
    ReadAhead(Statement &statement, Options options, const ThreadStart &start = startThread);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    /// Moves to the next row; false at the end.
    bool fetch();
    /// A value of the current row, 0-based; valid until the next fetch().
    /// Throws std::logic_error with no current row, std::out_of_range for a
    /// column the statement does not have.
    const Value &value(int column) const;
    const std::vector<Column> &columns() const { return m_columns; }

private:
    /// Rows go back and forth in blocks: a block the caller is done with is
    /// read into again, so its values' text buffers serve row after row.
    struct Block {
        std::vector<std::vector<Value>> rows;
        std::size_t count = 0;
    };
    /// Blocks read ahead of the caller's.
    static constexpr std::size_t blocksAhead = 4;
    /// What the reading thread uses, which it keeps when it is left to end
    /// on its own.
    struct Shared;

    static std::thread startThread(std::function<void()> run);

    /// fetch() without a reading thread.
    bool fetchHere();
    /// Waits until a block is ready or the reading ended, running
    /// m_options.whileWaiting meanwhile.
    void waitForRows(std::unique_lock<std::mutex> &guard);
    /// Stops the reading thread, cancelling what it waits for, and waits for
    /// it unless its server is busy but answers (see the class).
    void stopReader();
    /// Leaves the reading thread to end on its own.
    void leaveReader();

    Statement &m_statement;
    const std::vector<Column> m_columns;
    Options m_options;
    bool m_executed = false; ///< on the caller's thread, when it reads
    std::shared_ptr<Shared> m_shared;

    Block m_block; ///< the caller's block
    std::size_t m_row = 0;

    std::thread m_reader; ///< not joinable when the rows are read on the caller's thread
};

} // namespace fb

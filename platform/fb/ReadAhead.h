#pragma once

#include "platform/fb/Column.h"
#include "platform/fb/Value.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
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
/// unseen). A server that does not act on the cancel within a second has
/// stopped answering: its connections are abandoned (see
/// cancellation::abandonServerOf). The statement's cursor stays for its
/// owner to close.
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

    static std::thread startThread(std::function<void()> run);

    void read(bool cancellable) noexcept;
    /// Hands a full block over, waiting while the caller is far enough
    /// behind, and takes one to read into. False when the caller has gone.
    bool handOver(Block &block);
    /// Hands over the last rows and what ended the reading; allocates
    /// nothing, so that it also serves an allocation failure.
    void handOverLast(Block &block, std::exception_ptr error) noexcept;
    /// Waits for room among the ready blocks; false when the caller has gone.
    bool waitForRoom(std::unique_lock<std::mutex> &guard);
    /// fetch() without a reading thread.
    bool fetchHere();
    /// Waits until a block is ready or the reading ended, running
    /// m_options.whileWaiting meanwhile.
    void waitForRows(std::unique_lock<std::mutex> &guard);

    Statement &m_statement;
    const std::vector<Column> m_columns;
    Options m_options;
    bool m_executed = false; ///< on the caller's thread, when it reads

    std::mutex m_lock;
    std::condition_variable m_changed;
    /// Blocks read, oldest first from m_first: a ring of fixed size, so a
    /// hand-over never allocates.
    std::array<Block, blocksAhead> m_ready;
    std::size_t m_first = 0;
    std::size_t m_readyCount = 0;
    std::vector<Block> m_spare;    ///< blocks the caller is done with (room reserved)
    bool m_ended = false;          ///< the reading thread has handed over its last block
    bool m_stop = false;           ///< the caller has gone
    bool m_readerGone = false;     ///< the reading thread does nothing more
    std::exception_ptr m_error;    ///< what ended the reading, thrown after the rows before it

    Block m_block; ///< the caller's block
    std::size_t m_row = 0;

    std::thread m_reader; ///< not joinable when the rows are read on the caller's thread
};

} // namespace fb

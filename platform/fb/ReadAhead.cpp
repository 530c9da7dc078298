#include "platform/fb/ReadAhead.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/ServerProbe.h"
#include "platform/fb/Statement.h"
#include "platform/fb/ThreadsLeft.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace fb {

namespace {

// Rows per block: enough for the engine to run on while a block is written,
// little enough that wide rows stay a few megabytes.
constexpr std::size_t rowsPerBlock = 256;

// How often a caller that has gone cancels the fetch its reader waits in.
constexpr std::chrono::milliseconds cancelStep{20};
// How long a server may take to act on that cancel before it is asked
// whether it still answers, and how long it has to answer, from the moment it
// is asked (a loaded server's attach takes a while), before it is taken as
// one that has stopped, and abandoned.
constexpr std::chrono::milliseconds askAfter{200};
constexpr std::chrono::milliseconds cancelGrace{1000};
// When a waiting caller is first told, and then how often: a fetch that takes
// less never leaves the caller.
constexpr std::chrono::milliseconds firstWait{100};
constexpr std::chrono::milliseconds waitStep{50};

} // namespace

struct ReadAhead::Shared {
    Shared(Statement handle, bool execute) : statement(std::move(handle)), execute(execute) {}

    void read(bool cancellable) noexcept;
    /// Hands a full block over, waiting while the caller is far enough
    /// behind, and takes one to read into. False when the caller has gone.
    bool handOver(Block &block);
    /// Hands over the last rows and what ended the reading; allocates
    /// nothing, so that it also serves an allocation failure.
    void handOverLast(Block &block, std::exception_ptr error) noexcept;
    /// Waits for room among the ready blocks; false when the caller has gone.
    bool waitForRoom(std::unique_lock<std::mutex> &guard);

    /// The reading thread's handle on the statement, let go as it ends.
    std::optional<Statement> statement;
    const bool execute;

    std::mutex lock;
    std::condition_variable changed;
    /// Blocks read, oldest first from first: a ring of fixed size, so a
    /// hand-over never allocates.
    std::array<Block, blocksAhead> ready;
    std::size_t first = 0;
    std::size_t readyCount = 0;
    std::vector<Block> spare;    ///< blocks the caller is done with (room reserved)
    bool ended = false;          ///< the reading thread has handed over its last block
    bool stop = false;           ///< the caller has gone
    bool readerGone = false;     ///< the reading thread reads nothing more
    bool finished = false;       ///< ... and has let the statement go
    std::exception_ptr error;    ///< what ended the reading, thrown after the rows before it
};

ReadAhead::ReadAhead(Statement &statement, const ThreadStart &start) : ReadAhead(statement, Options(), start)
{
}

ReadAhead::ReadAhead(Statement &statement, Options options, const ThreadStart &start)
    : m_statement(statement),
      m_columns(statement.columns()),
      m_options(std::move(options)),
      m_shared(std::make_shared<Shared>(statement.sharedHandle(), m_options.execute))
{
    // Every block there is: one per ready slot, the reader's and the caller's.
    m_shared->spare.reserve(blocksAhead + 2);
    try {
        m_reader = start([shared = m_shared, cancellable = cancellation::inCancellableScope()] {
            shared->read(cancellable);
        });
    } catch (const std::system_error &) {
        // No thread to spare: fetch() reads on the caller's thread.
    }
}

ReadAhead::~ReadAhead()
{
    if (m_reader.joinable())
        stopReader();
}

void ReadAhead::stopReader()
{
    Shared &s = *m_shared;
    std::unique_lock guard(s.lock);
    s.stop = true;
    s.changed.notify_all();
    // A reader waiting for room leaves at once; one in a fetch may wait for
    // minutes on the engine's next row. It is cancelled, again at every step
    // until it has gone: a cancel that comes between two fetches is lost.
    // The embedded engine always acts on it; a server may be too busy to, or
    // have stopped answering altogether.
    const bool onServer = m_statement.connectionOptions().isRemote();
    const auto start = std::chrono::steady_clock::now();
    std::optional<ServerProbe> probe;
    std::chrono::steady_clock::time_point asked;
    while (!s.changed.wait_for(guard, cancelStep, [&s] { return s.readerGone; })) {
        guard.unlock();
        m_statement.cancel();
        const auto now = std::chrono::steady_clock::now();
        if (onServer && !probe && now - start >= askAfter) {
            probe.emplace(m_statement.connectionOptions());
            asked = now;
        }
        const auto answer = probe ? probe->answer() : ServerProbe::Answer::Pending;
        if (answer == ServerProbe::Answer::Answers) {
            guard.lock();
            if (!s.readerGone) {
                guard.unlock();
                leaveReader();
                return;
            }
            break;
        }
        if (probe && (answer == ServerProbe::Answer::Silent || now - asked >= cancelGrace))
            m_statement.abandonServer();
        guard.lock();
    }
    guard.unlock();
    m_reader.join();
}

void ReadAhead::leaveReader()
{
    // Told to hurry as the program ends: its connection goes with it. Until
    // it has let its statement go it calls on the statement's connection,
    // which waits for it before closing (see Connection).
    threadsleft::keep(
        std::move(m_reader),
        [shared = m_shared] {
            const std::lock_guard guard(shared->lock);
            return shared->finished;
        },
        [shared = m_shared] {
            const std::lock_guard guard(shared->lock);
            if (!shared->readerGone)
                shared->statement->abandonServer();
        },
        m_statement.connection());
}

std::thread ReadAhead::startThread(std::function<void()> run)
{
    return std::thread(std::move(run));
}

bool ReadAhead::fetch()
{
    if (m_row + 1 < m_block.count) {
        ++m_row;
        return true;
    }
    if (!m_reader.joinable())
        return fetchHere();
    Shared &s = *m_shared;
    std::unique_lock guard(s.lock);
    if (!m_block.rows.empty())
        s.spare.push_back(std::exchange(m_block, Block()));
    waitForRows(guard);
    if (s.readyCount == 0) {
        if (s.error)
            std::rethrow_exception(std::exchange(s.error, nullptr));
        return false;
    }
    m_block = std::move(s.ready[s.first]);
    s.first = (s.first + 1) % blocksAhead;
    --s.readyCount;
    guard.unlock();
    s.changed.notify_all();
    m_row = 0;
    return true;
}

void ReadAhead::waitForRows(std::unique_lock<std::mutex> &guard)
{
    Shared &s = *m_shared;
    const auto ready = [&s] { return s.readyCount > 0 || s.ended; };
    if (!m_options.whileWaiting) {
        s.changed.wait(guard, ready);
        return;
    }
    std::chrono::milliseconds step = firstWait;
    while (!s.changed.wait_for(guard, step, ready)) {
        guard.unlock();
        m_options.whileWaiting();
        guard.lock();
        step = waitStep;
    }
}

bool ReadAhead::fetchHere()
{
    m_row = 0;
    m_block.count = 0;
    if (m_options.execute && !std::exchange(m_executed, true))
        m_statement.execute();
    if (!m_statement.fetch())
        return false;
    m_block.rows.resize(1);
    m_statement.swapRow(m_block.rows.front());
    m_block.count = 1;
    return true;
}

const Value &ReadAhead::value(int column) const
{
    if (m_row >= m_block.count)
        throw std::logic_error("no current row: fetch() first");
    const std::vector<Value> &row = m_block.rows[m_row];
    if (column < 0 || std::size_t(column) >= row.size())
        throw std::out_of_range("column " + std::to_string(column) + " out of range");
    return row[std::size_t(column)];
}

void ReadAhead::Shared::read(bool cancellable) noexcept
{
    {
        std::optional<cancellation::Cancellable> scope;
        if (cancellable)
            scope.emplace();
        Block block;
        std::exception_ptr failure;
        try {
            block.rows.resize(rowsPerBlock);
            if (execute)
                statement->execute();
            while (statement->fetch()) {
                statement->swapRow(block.rows[block.count]);
                if (++block.count == rowsPerBlock && !handOver(block))
                    break;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        handOverLast(block, std::move(failure));
    }
    // Only this thread uses its handle. Left on its own, it holds the last
    // one: the statement is let go here, and a failed fetch has rolled its
    // own transaction back.
    statement.reset();
    const std::lock_guard guard(lock);
    finished = true;
}

bool ReadAhead::Shared::waitForRoom(std::unique_lock<std::mutex> &guard)
{
    changed.wait(guard, [this] { return readyCount < blocksAhead || stop; });
    return !stop;
}

bool ReadAhead::Shared::handOver(Block &block)
{
    {
        std::unique_lock guard(lock);
        if (!waitForRoom(guard))
            return false;
        ready[(first + readyCount++) % blocksAhead] = std::move(block);
        if (!spare.empty()) {
            block = std::move(spare.back());
            spare.pop_back();
        } else {
            block = Block();
        }
    }
    changed.notify_all();
    block.count = 0;
    block.rows.resize(rowsPerBlock);
    return true;
}

void ReadAhead::Shared::handOverLast(Block &block, std::exception_ptr failure) noexcept
{
    {
        std::unique_lock guard(lock);
        if (waitForRoom(guard)) {
            if (block.count > 0)
                ready[(first + readyCount++) % blocksAhead] = std::move(block);
            error = std::move(failure);
            ended = true;
        }
        readerGone = true;
    }
    changed.notify_all();
}

} // namespace fb

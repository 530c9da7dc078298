#include "platform/fb/ReadAhead.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/Statement.h"

#include <chrono>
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
// How long a server has to act on that cancel before it is taken as one that
// has stopped answering, and abandoned.
constexpr std::chrono::milliseconds cancelGrace{1000};
// When a waiting caller is first told, and then how often: a fetch that takes
// less never leaves the caller.
constexpr std::chrono::milliseconds firstWait{100};
constexpr std::chrono::milliseconds waitStep{50};

} // namespace

ReadAhead::ReadAhead(Statement &statement, const ThreadStart &start) : ReadAhead(statement, Options(), start)
{
}

ReadAhead::ReadAhead(Statement &statement, Options options, const ThreadStart &start)
    : m_statement(statement), m_columns(statement.columns()), m_options(std::move(options))
{
    // Every block there is: one per ready slot, the reader's and the caller's.
    m_spare.reserve(blocksAhead + 2);
    try {
        m_reader = start([this, cancellable = cancellation::inCancellableScope()] { read(cancellable); });
    } catch (const std::system_error &) {
        // No thread to spare: fetch() reads on the caller's thread.
    }
}

ReadAhead::~ReadAhead()
{
    if (!m_reader.joinable())
        return;
    std::unique_lock guard(m_lock);
    m_stop = true;
    m_changed.notify_all();
    // A reader waiting for room leaves at once; one in a fetch may wait for
    // minutes on the engine's next row. It is cancelled, again at every step
    // until it has gone: a cancel that comes between two fetches is lost. A
    // server that has not acted on it within the grace never will.
    const auto abandonAt = std::chrono::steady_clock::now() + cancelGrace;
    while (!m_changed.wait_for(guard, cancelStep, [this] { return m_readerGone; })) {
        guard.unlock();
        m_statement.cancel();
        if (std::chrono::steady_clock::now() >= abandonAt)
            m_statement.abandonServer();
        guard.lock();
    }
    guard.unlock();
    m_reader.join();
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
    std::unique_lock guard(m_lock);
    if (!m_block.rows.empty())
        m_spare.push_back(std::exchange(m_block, Block()));
    waitForRows(guard);
    if (m_readyCount == 0) {
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
        return false;
    }
    m_block = std::move(m_ready[m_first]);
    m_first = (m_first + 1) % blocksAhead;
    --m_readyCount;
    guard.unlock();
    m_changed.notify_all();
    m_row = 0;
    return true;
}

void ReadAhead::waitForRows(std::unique_lock<std::mutex> &guard)
{
    const auto ready = [this] { return m_readyCount > 0 || m_ended; };
    if (!m_options.whileWaiting) {
        m_changed.wait(guard, ready);
        return;
    }
    std::chrono::milliseconds step = firstWait;
    while (!m_changed.wait_for(guard, step, ready)) {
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

void ReadAhead::read(bool cancellable) noexcept
{
    std::optional<cancellation::Cancellable> scope;
    if (cancellable)
        scope.emplace();
    Block block;
    std::exception_ptr error;
    try {
        block.rows.resize(rowsPerBlock);
        if (m_options.execute)
            m_statement.execute();
        while (m_statement.fetch()) {
            m_statement.swapRow(block.rows[block.count]);
            if (++block.count == rowsPerBlock && !handOver(block))
                break;
        }
    } catch (...) {
        error = std::current_exception();
    }
    handOverLast(block, std::move(error));
}

bool ReadAhead::waitForRoom(std::unique_lock<std::mutex> &guard)
{
    m_changed.wait(guard, [this] { return m_readyCount < blocksAhead || m_stop; });
    return !m_stop;
}

bool ReadAhead::handOver(Block &block)
{
    {
        std::unique_lock guard(m_lock);
        if (!waitForRoom(guard))
            return false;
        m_ready[(m_first + m_readyCount++) % blocksAhead] = std::move(block);
        if (!m_spare.empty()) {
            block = std::move(m_spare.back());
            m_spare.pop_back();
        } else {
            block = Block();
        }
    }
    m_changed.notify_all();
    block.count = 0;
    block.rows.resize(rowsPerBlock);
    return true;
}

void ReadAhead::handOverLast(Block &block, std::exception_ptr error) noexcept
{
    {
        std::unique_lock guard(m_lock);
        if (waitForRoom(guard)) {
            if (block.count > 0)
                m_ready[(m_first + m_readyCount++) % blocksAhead] = std::move(block);
            m_error = std::move(error);
            m_ended = true;
        }
        m_readerGone = true;
    }
    m_changed.notify_all();
}

} // namespace fb

#include "platform/fb/ReadAhead.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/Statement.h"

#include <optional>
#include <utility>

namespace fb {

namespace {

// Rows per block and blocks read ahead: enough for the engine to run on
// while a block is written, little enough that wide rows stay a few
// megabytes.
constexpr std::size_t rowsPerBlock = 256;
constexpr std::size_t blocksAhead = 4;

} // namespace

ReadAhead::ReadAhead(Statement &statement)
    : m_statement(statement), m_columns(statement.columns()),
      m_reader(&ReadAhead::read, this, cancellation::inCancellableScope())
{
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard guard(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

bool ReadAhead::fetch()
{
    if (m_row + 1 < m_block.count) {
        ++m_row;
        return true;
    }
    std::unique_lock guard(m_lock);
    if (!m_block.rows.empty())
        m_spare.push_back(std::exchange(m_block, Block()));
    m_changed.wait(guard, [this] { return !m_ready.empty() || m_ended; });
    if (m_ready.empty()) {
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
        return false;
    }
    m_block = std::move(m_ready.front());
    m_ready.pop_front();
    guard.unlock();
    m_changed.notify_all();
    m_row = 0;
    return true;
}

void ReadAhead::read(bool cancellable)
{
    std::optional<cancellation::Cancellable> scope;
    if (cancellable)
        scope.emplace();
    Block block;
    block.rows.resize(rowsPerBlock);
    try {
        while (m_statement.fetch()) {
            m_statement.swapRow(block.rows[block.count++]);
            if (block.count == rowsPerBlock && !handOver(block, false))
                return;
        }
        handOver(block, true);
    } catch (...) {
        handOver(block, true, std::current_exception());
    }
}

bool ReadAhead::handOver(Block &block, bool last, std::exception_ptr error)
{
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [this] { return m_ready.size() < blocksAhead || m_stop; });
        if (m_stop)
            return false;
        if (block.count > 0)
            m_ready.push_back(std::move(block));
        m_ended = last;
        m_error = std::move(error);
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

} // namespace fb

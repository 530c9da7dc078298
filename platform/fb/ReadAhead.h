#pragma once

#include "platform/fb/Column.h"
#include "platform/fb/Value.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace fb {

class Statement;

/// Reads an executed statement's rows on a thread of its own, a few blocks
/// ahead of the caller. The embedded engine works only while its caller
/// waits in a fetch: reading ahead lets it find the next rows while the
/// caller is busy with this one.
///
/// While it lives the statement is the reading thread's: the caller reads
/// the rows here, in the statement's order. The reading thread is
/// cancellable when the thread that made it was (see Cancellable). An error
/// of a fetch is thrown by the fetch() here that reaches its row, after the
/// rows read before it. Destroying it before the end stops the reading
/// thread at its next row and waits for it; the statement's cursor stays
/// open for its owner to close.
class ReadAhead {
public:
    /// Starts reading `statement`, which must have been executed.
    explicit ReadAhead(Statement &statement);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    /// Moves to the next row; false at the end.
    bool fetch();
    /// A value of the current row, 0-based; valid until the next fetch().
    const Value &value(int column) const { return m_block.rows[m_row][std::size_t(column)]; }
    const std::vector<Column> &columns() const { return m_columns; }

private:
    /// Rows go back and forth in blocks: a block the caller is done with is
    /// read into again, so its values' text buffers serve row after row.
    struct Block {
        std::vector<std::vector<Value>> rows;
        std::size_t count = 0;
    };

    void read(bool cancellable);
    /// Hands a block over, waiting while the caller is far enough behind,
    /// and takes one to read into. False when the caller has gone.
    bool handOver(Block &block, bool last, std::exception_ptr error = {});

    Statement &m_statement;
    const std::vector<Column> m_columns;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Block> m_ready;
    std::vector<Block> m_spare;    ///< blocks the caller is done with
    bool m_ended = false;          ///< the reading thread has handed over its last block
    bool m_stop = false;           ///< the caller has gone
    std::exception_ptr m_error;    ///< what ended the reading, thrown after the rows before it

    Block m_block; ///< the caller's block
    std::size_t m_row = 0;

    std::thread m_reader; ///< last: it starts once everything above is set
};

} // namespace fb

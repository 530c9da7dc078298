#pragma once

#include "platform/fb/Column.h"
#include "platform/fb/Value.h"

#include <firebird/Interface.h>

#include <cstdint>
#include <vector>

namespace fb {

/// The result row of a statement (internal to this layer): the message
/// buffer the engine fills, its column descriptions, and the decoded values,
/// which are refilled in place from row to row so that fetching allocates
/// little.
class OutputMessage {
public:
    /// Takes its own reference to `metadata` (which may be null: no columns).
    explicit OutputMessage(Firebird::IMessageMetadata *metadata);
    ~OutputMessage();
    OutputMessage(const OutputMessage &) = delete;
    OutputMessage &operator=(const OutputMessage &) = delete;

    Firebird::IMessageMetadata *metadata() const { return m_metadata; }
    unsigned char *buffer() { return reinterpret_cast<unsigned char *>(m_buffer.data()); }
    const std::vector<Column> &columns() const { return m_columns; }
    const std::vector<Value> &values() const { return m_values; }
    /// Gives the decoded values to `row` and takes its values to decode the
    /// next row into (made as many as the columns): a row handed back after
    /// use lends its text buffers to the next one.
    void swapValues(std::vector<Value> &row)
    {
        row.resize(m_values.size());
        m_values.swap(row);
    }

    /// Turns the buffer into values; BLOBs are read through the attachment
    /// and transaction the row came from.
    void decode(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);

private:
    enum class Kind { Int16, Int32, Int64, Float, Double, Date, Time, Timestamp, Text, Varying, Blob, Boolean, Null };
    enum class Text { Win1252, Utf8, Bytes };
    struct Field {
        Kind kind;
        Text text;
        unsigned offset;
        unsigned nullOffset;
        unsigned length;
        int scale;
        bool textBlob;
    };

    void describe(unsigned index);
    void decodeText(Value &value, Text text, const char *data, unsigned length);

    Firebird::IMessageMetadata *m_metadata = nullptr;
    std::vector<std::int64_t> m_buffer; // 8-byte aligned, as the offsets assume
    std::vector<Field> m_fields;
    std::vector<Column> m_columns;
    std::vector<Value> m_values;
};

} // namespace fb

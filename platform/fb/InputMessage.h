#pragma once

#include "platform/fb/Value.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace fb {

/// The parameters of a statement (internal to this layer). Each value is sent
/// in the type closest to its own kind (an integer as BIGINT, a Decimal as a
/// scaled BIGINT, text as VARCHAR...), so the engine does the conversion to
/// the parameter's type, with its own rules and errors, exactly as it would
/// for a literal. The message layout is rebuilt only when the kinds change,
/// so a statement executed row after row with like values reuses it.
class InputMessage {
public:
    /// Takes its own reference to `described` (may be null: no parameters).
    explicit InputMessage(Firebird::IMessageMetadata *described);
    ~InputMessage();
    InputMessage(const InputMessage &) = delete;
    InputMessage &operator=(const InputMessage &) = delete;

    int count() const { return int(m_values.size()); }
    /// Throws std::out_of_range for an index that is not a parameter.
    void set(int index, const Value &value);
    /// Lays the values out (BLOB parameters are written in `transaction`) and
    /// returns the metadata of the buffer.
    Firebird::IMessageMetadata *bind(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);
    unsigned char *buffer() { return reinterpret_cast<unsigned char *>(m_buffer.data()); }

private:
    // How one parameter travels.
    struct Slot {
        unsigned type = 0;
        int subType = 0;
        unsigned length = 0;
        unsigned charSet = 0;
        int scale = 0;
        bool operator==(const Slot &) const = default;
    };
    struct Place {
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };

    Slot slotFor(std::size_t index, const Value &value);
    QByteArray encodeText(const Value &value, unsigned charSet) const;
    void rebuild();
    void write(std::size_t index, Firebird::IAttachment *attachment, Firebird::ITransaction *transaction);

    Firebird::IMessageMetadata *m_described = nullptr;
    Firebird::IMessageMetadata *m_current = nullptr;
    std::vector<Slot> m_describedSlots;
    std::vector<Slot> m_slots;
    std::vector<Place> m_places;
    std::vector<Value> m_values;
    std::vector<QByteArray> m_text; // encoded text of the current values
    std::vector<std::int64_t> m_buffer;
};

} // namespace fb

#pragma once

#include "platform/data/DataPacket.h"

#include <QByteArray>

namespace data {

/// Reads XML data packets as other programs write them, leniently: the
/// declared encoding, else UTF-8 when the bytes are valid UTF-8, else
/// Windows-1252; character references; any layout whitespace; unknown
/// attributes ignored; a missing attribute is NULL, and so is an empty value
/// of a non-text field. Field types: string,
/// string.uni, i1/ui1/i2/ui2/i4/ui4/i8, r8, fixed, fixedFMT, date, dateTime,
/// SQLdateTime, time, boolean, bin.hex (memos as text, other blobs base64),
/// nested.
///
/// A malformed or truncated packet, or a value that is not of its field's
/// type, throws DatabaseError "Invalid data packet: <reason> (line L)".
class DataPacketReader {
public:
    static Packet read(const QByteArray &bytes);
};

} // namespace data

#pragma once

#include "platform/data/FieldDef.h"
#include "platform/fb/Value.h"

#include <QString>
#include <utility>
#include <vector>

namespace data {

/// RowState bits of a packet row.
namespace rowstate {
constexpr int Original = 1;      ///< a version superseded by a later one
constexpr int Deleted = 2;
constexpr int Inserted = 4;
constexpr int Modified = 8;
constexpr int DetailUpdates = 64; ///< only its nested rows changed
} // namespace rowstate

/// The metadata of a packet (or of one nested field): its fields, its PARAMS
/// attributes other than CHANGE_LOG, its change log as a flat list of
/// (row, previous row, flags) triples, and the metadata of each nested field
/// in field order.
struct PacketMeta {
    std::vector<FieldDef> fields;
    std::vector<std::pair<QString, QString>> params;
    std::vector<int> changeLog;
    std::vector<PacketMeta> nested;
};

/// One physical ROW: its RowState, one value per field (NULL where the
/// attribute is missing, NULL for nested fields), and for each nested field
/// the detail rows it holds.
struct PacketRow {
    int rowState = 0;
    std::vector<fb::Value> values;
    std::vector<std::vector<PacketRow>> nested;
};

/// A whole XML data packet as read or to be written, change log unresolved.
struct Packet {
    PacketMeta meta;
    std::vector<PacketRow> rows;
};

} // namespace data

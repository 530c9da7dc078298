#pragma once

#include "platform/data/DataPacket.h"

#include <cstdint>
#include <map>
#include <memory>

namespace data {

class DataSet;

/// Moves a DataSet's fields, rows and change log to and from the packet
/// form. Reading resolves the packet's change log (superseded versions,
/// deletes, inserted rows) into the dataset's own change log, so a loaded
/// dataset applies and saves what the packet held; writing lays the change
/// log out again in one fixed form, so save, load and save give the same bytes.
///
/// Written layout of a level: one row per record in natural order (an
/// unchanged record plain, an inserted one RowState 4, a deleted one 2, the
/// original version of a modified one 1), then the current versions of the
/// modified records (8, or 10 when deleted afterwards) in change order;
/// CHANGE_LOG lists each changed record's triples in change order.
class DataSetPacketIo {
public:
    static Packet toPacket(const DataSet &dataSet);
    /// Loads everything into `dataSet`; it is left as it was when the packet
    /// does not fit its persistent fields.
    static void load(DataSet &dataSet, const Packet &packet);

    using NestedMap = std::map<std::pair<std::uint32_t, int>, std::unique_ptr<DataSet>>;
};

} // namespace data

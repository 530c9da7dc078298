#pragma once

#include "platform/data/FieldDef.h"
#include "platform/data/Provider.h"
#include "platform/data/RecordStore.h"

#include <vector>

namespace data {

class DataSet;

/// Receives a provider's rows for a DataSet into a store of its own, and hands
/// them over only when everything was read and converted, so a failed open
/// leaves the dataset as it was. Persistent fields are bound to the columns by
/// name; without any, one field is made per column.
class DataSetLoader : public RowSink {
public:
    explicit DataSetLoader(DataSet &dataSet);

    std::vector<int> begin(const std::vector<FieldDef> &columns) override;
    fb::Value *appendRow() override;
    /// Converts what needs it and gives fields and rows to the dataset.
    void install();

private:
    DataSet &m_dataSet;
    std::vector<FieldDef> m_defs;
    bool m_dynamic = false;
    bool m_begun = false;
    RecordStore m_store;
    std::vector<int> m_convert; ///< fields whose column values need converting
};

/// The alternative of fb::Value a field of `type` keeps its values in.
fb::Value::Kind canonicalKind(FieldType type);

} // namespace data

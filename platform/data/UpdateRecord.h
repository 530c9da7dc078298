#pragma once

#include "platform/data/FieldDef.h"
#include "platform/fb/Value.h"

#include <vector>

namespace data {

/// The three kinds of pending change.
enum class UpdateKind { Modify, Insert, Delete };

/// One pending change as a provider writes it: the dataset's field
/// definitions, the values before the change (for the WHERE) and after it,
/// and which fields the change touched. For an insert the old values are NULL;
/// for a delete the new values equal the old ones.
struct UpdateRecord {
    UpdateKind kind = UpdateKind::Modify;
    const std::vector<FieldDef> *fields = nullptr;
    std::vector<fb::Value> oldValues;
    std::vector<fb::Value> newValues;
    std::vector<bool> changed;
};

} // namespace data

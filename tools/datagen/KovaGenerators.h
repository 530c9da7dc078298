#pragma once

#include "tools/datagen/TableGenerator.h"

#include <vector>

namespace datagen {

/// The generators for the accounting database, in the order they run.
/// A new table is a new entry here.
const std::vector<TableGenerator> &kovaGenerators();

} // namespace datagen

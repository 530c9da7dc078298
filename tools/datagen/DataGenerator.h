#pragma once

#include "tools/datagen/GenerationSettings.h"
#include "tools/datagen/TableGenerator.h"

namespace fb {
class Connection;
}

namespace datagen {

/// Fills an existing accounting database with generated rows: one prepared
/// INSERT per table, all rows of a run in one transaction (nothing is kept
/// when a row fails), then the indexes' statistics taken afresh. The
/// connection must outlive the generator.
class DataGenerator {
public:
    explicit DataGenerator(fb::Connection &connection);

    /// Generates settings.rows[g.sizeOption] rows for each generator (none
    /// when the count is absent); returns the rows inserted per table.
    QMap<QString, int> run(const std::vector<TableGenerator> &generators, const GenerationSettings &settings);

private:
    fb::Connection &m_connection;
};

} // namespace datagen

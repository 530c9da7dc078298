#pragma once

#include <QMap>
#include <QString>
#include <cstdint>

namespace datagen {

/// What to generate: the period, the municipality's size and the row counts
/// per table generator (keyed by the generator's size option).
struct GenerationSettings {
    int year = 2019;
    int month = 1;
    int units = 3;             ///< managing units (UG) the rows spread over
    std::uint64_t seed = 2019; ///< the same seed gives the same rows
    QMap<QString, int> rows;   ///< e.g. "journal-lines" -> 50000
};

} // namespace datagen

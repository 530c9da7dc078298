#pragma once

#include "platform/fb/Value.h"
#include "tools/datagen/GenerationSettings.h"

#include <QString>
#include <functional>
#include <random>
#include <vector>

namespace datagen {

/// What a column generator knows about the row it makes.
struct RowContext {
    int row;          ///< 0-based among the rows of this run
    std::int64_t key; ///< the row's key: one past the table's highest, counting up
    const GenerationSettings &settings;
    std::mt19937_64 &random;

    /// A whole number in [low, high].
    std::int64_t between(std::int64_t low, std::int64_t high) const
    {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    }
};

/// One column and how its values are made.
struct ColumnGenerator {
    QString column;
    std::function<fb::Value(const RowContext &)> value;
};

/// How rows of one table are generated. Columns the database does not have
/// are left out, so a generator works on older and newer schemas alike; text
/// is cut to the column's width.
struct TableGenerator {
    QString table;
    QString sizeOption;  ///< the command-line option giving the row count
    QString description; ///< for the option's help
    QString keyColumn;   ///< numbered on from the table's highest value
    std::vector<ColumnGenerator> columns;
};

} // namespace datagen

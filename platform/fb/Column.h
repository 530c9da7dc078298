#pragma once

#include <QString>

namespace fb {

/// How a result column is described by the engine.
struct Column {
    enum class Type {
        SmallInt,
        Integer,
        BigInt,
        Numeric, ///< also DECIMAL: any integer type with a scale
        Float,
        Double,
        Date,
        Time,
        Timestamp,
        Char,
        VarChar,
        TextBlob,
        BinaryBlob,
        Boolean
    };

    QString name;     ///< the field name
    QString alias;    ///< the label in the select list
    QString relation; ///< the table or view, empty for expressions
    Type type = Type::VarChar;
    int scale = 0;     ///< decimals of a Numeric (positive: 2 for NUMERIC(15,2))
    int length = 0;    ///< characters of a Char/VarChar; bytes of other types
    bool nullable = true;
    int charSet = 0;   ///< the engine's character-set id (0 NONE, 1 OCTETS, 53 WIN1252)
};

} // namespace fb

#pragma once

#include <QString>

namespace data {

/// The kind of value a field holds. Every kind keeps its values in one
/// alternative of fb::Value (shown after each), so comparisons and packets
/// never guess: NULL is always the empty alternative.
enum class FieldType {
    String,     ///< QString of up to size characters (packet "string")
    FixedChar,  ///< QString, a CHAR column (packet "string" SUBTYPE="FixedChar")
    WideString, ///< QString (packet "string.uni")
    ShortInt,   ///< int64 (packet "i1")
    Byte,       ///< int64 (packet "ui1")
    SmallInt,   ///< int64 (packet "i2")
    Word,       ///< int64 (packet "ui2")
    Integer,    ///< int64 (packet "i4")
    LongWord,   ///< int64 (packet "ui4")
    LargeInt,   ///< int64 (packet "i8")
    AutoInc,    ///< int64 (packet "i4" SUBTYPE="Autoinc")
    Boolean,    ///< bool (packet "boolean")
    Float,      ///< double (packet "r8")
    Currency,   ///< double (packet "r8" SUBTYPE="Money")
    Bcd,        ///< text::Decimal (packet "fixed")
    FmtBcd,     ///< text::Decimal, a NUMERIC/DECIMAL column (packet "fixedFMT")
    Date,       ///< QDate (packet "date")
    Time,       ///< QTime (packet "time")
    DateTime,   ///< QDateTime (packet "dateTime")
    TimeStamp,  ///< QDateTime, a TIMESTAMP column (packet "SQLdateTime")
    Memo,       ///< QString (packet "bin.hex" SUBTYPE="Text")
    WideMemo,   ///< QString (packet "bin.hex" SUBTYPE="WideText")
    Blob,       ///< QByteArray (packet "bin.hex", SUBTYPE from FieldDef::blobSubtype)
    Nested      ///< rows of a detail dataset (packet "nested"); see DataSet::nestedDataSet
};

bool isTextType(FieldType type);    ///< String, FixedChar, WideString, Memo, WideMemo
bool isIntegerType(FieldType type); ///< the integer kinds and AutoInc
bool isDecimalType(FieldType type); ///< Bcd, FmtBcd
bool isFloatType(FieldType type);   ///< Float, Currency
bool isBlobType(FieldType type);    ///< Memo, WideMemo, Blob
bool isDateTimeType(FieldType type); ///< Date, Time, DateTime, TimeStamp
/// The type's name as the dataset's error texts give it ("String", "Integer" ...).
QString fieldTypeName(FieldType type);

} // namespace data

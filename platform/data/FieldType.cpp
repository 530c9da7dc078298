/*
 * Sorts field kinds into the groups the codec and dataset branch on, and gives each kind its name
 * for error texts. The groups overlap: Memo and WideMemo are both text and blob, so a caller that
 * tests isTextType first treats them as text. Boolean and Nested belong to none of the groups.
 */
#include "platform/data/FieldType.h"

namespace data {

bool isTextType(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::Memo:
    case FieldType::WideMemo:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(FieldType type)
{
    switch (type) {
    case FieldType::ShortInt:
    case FieldType::Byte:
    case FieldType::SmallInt:
    case FieldType::Word:
    case FieldType::Integer:
    case FieldType::LongWord:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

bool isDecimalType(FieldType type) { return type == FieldType::Bcd || type == FieldType::FmtBcd; }

bool isFloatType(FieldType type) { return type == FieldType::Float || type == FieldType::Currency; }

bool isBlobType(FieldType type)
{
    return type == FieldType::Memo || type == FieldType::WideMemo || type == FieldType::Blob;
}

bool isDateTimeType(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime
        || type == FieldType::TimeStamp;
}

QString fieldTypeName(FieldType type)
{
    // One name per enumerator in declaration order, looked up by the enum's integer value, so a
    // kind added to or moved in FieldType must be added or moved here at the same position.
    static const char *const names[] = {"String",   "FixedChar", "WideString", "ShortInt", "Byte",
                                        "SmallInt", "Word",      "Integer",    "LongWord", "LargeInt",
                                        "AutoInc",  "Boolean",   "Float",      "Currency", "BCD",
                                        "FMTBcd",   "Date",      "Time",       "DateTime", "TimeStamp",
                                        "Memo",     "WideMemo",  "Blob",       "DataSet"};
    return QString::fromLatin1(names[int(type)]);
}

} // namespace data

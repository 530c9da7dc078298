/*
 * Builds a decimal field definition, size left at 0, with the given precision and scale.
 */
#include "platform/data/FieldDef.h"

namespace data {

FieldDef FieldDef::decimal(QString name, int precision, int scale, FieldType type)
{
    FieldDef def(std::move(name), type);
    def.precision = precision;
    def.scale = scale;
    return def;
}

} // namespace data

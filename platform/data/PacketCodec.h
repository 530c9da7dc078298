#pragma once

#include "platform/data/FieldDef.h"
#include "platform/fb/Value.h"

#include <QString>
#include <optional>

namespace data {

/// The data packet's spelling of field types and values.
class PacketCodec {
public:
    /// The FIELD attributes of a type: fieldtype and SUBTYPE (empty for none).
    struct TypeSpelling {
        QString fieldType;
        QString subtype;
    };
    static TypeSpelling spell(const FieldDef &def);
    /// A field definition from the FIELD attributes (width as written:
    /// characters, or bytes for string.uni); nothing for an unknown fieldtype.
    static std::optional<FieldDef> fieldFrom(const QString &name, const QString &fieldType, const QString &subtype,
                                             int width, int decimals);
    /// The WIDTH attribute a field is written with (0: none).
    static int width(const FieldDef &def);

    /// A value as its attribute text (the value is in the field's alternative).
    static QString format(const FieldDef &def, const fb::Value &value);
    /// An attribute text as a value of the field; an empty text of a
    /// non-text field is NULL; nothing when the text does not parse.
    static std::optional<fb::Value> parse(const FieldDef &def, const QString &text);
};

} // namespace data

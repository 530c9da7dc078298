#pragma once

#include "platform/data/DataPacket.h"

#include <QByteArray>

namespace data {

/// Writes the plain XML data packet the product's platform writes: one line,
/// no byte-order mark, `<?xml version="1.0" standalone="yes"?>` and two blanks
/// before `<DATAPACKET Version="2.0">`, no encoding declaration, text as raw
/// Windows-1252 bytes (a character Windows-1252 lacks as a character
/// reference, so nothing is lost), control characters and backslash as
/// three-digit references (`&#013;`), the five XML specials as entities, NULL
/// as a missing attribute. Attribute order of FIELD: attrname, fieldname
/// (only when the name needed changing), fieldtype, readonly, required,
/// SUBTYPE, DECIMALS, WIDTH. Pending changes are written as the packet's
/// change log (RowState and CHANGE_LOG), as the product's platform does.
class DataPacketWriter {
public:
    static QByteArray write(const Packet &packet);
    /// The XML name a field is written under: its name with every character
    /// that may not stand in an XML name made "_" (the FIELD then also carries
    /// the real name as `fieldname`).
    static QString attributeName(const QString &fieldName);
};

} // namespace data

#pragma once

#include "platform/data/FieldType.h"
#include "platform/fb/Value.h"

#include <QString>
#include <optional>
#include <vector>

namespace data {

/// How the provider treats a field when it writes changes back. Fields read
/// from the table being updated default to inUpdate + inWhere; the key fields
/// add inKey; joined or computed columns get none of them and are never written.
struct ProviderFlags {
    bool inUpdate = true; ///< written by INSERT and UPDATE
    bool inWhere = true;  ///< part of the WHERE of a where-all / where-changed update
    bool inKey = false;   ///< part of the WHERE of every update and delete
    bool hidden = false;  ///< kept out of packets sent to a client (unused here)

    static ProviderFlags none() { return {false, false, false, false}; }
    static ProviderFlags key() { return {true, true, true, false}; }
    bool operator==(const ProviderFlags &) const = default;
};

/// Whether a field holds stored data or a value computed by the dataset's
/// onCalcFields event for every record.
enum class FieldKind { Data, Calculated };

/// The definition of one field: what the dataset keeps, checks and shows.
/// Chainable setters make definitions read as one line:
///
///     ds.addField(FieldDef("CODIGO", FieldType::String, 11).setRequired().setKey());
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    /// Characters of a text field; 0 for the other kinds.
    int size = 0;
    /// Total digits and decimals of a Bcd/FmtBcd field.
    int precision = 0;
    int scale = 0;
    bool required = false;
    bool readOnly = false;
    FieldKind kind = FieldKind::Data;
    ProviderFlags providerFlags;
    /// Range checked on every assignment when either is set (numbers only).
    std::optional<fb::Value> minValue;
    std::optional<fb::Value> maxValue;
    QString displayLabel;
    /// Number pattern ("#,##0.00", "0.00") or date pattern ("dd/mm/yyyy").
    QString displayFormat;
    int displayWidth = 0;
    bool visible = true;
    /// SUBTYPE of a Blob field in packets: "Binary" (default), "Graphics",
    /// "TypedBinary", "Formatted" ...
    QString blobSubtype;
    /// The table column the value came from ("TABLE.COLUMN"), set by providers.
    QString origin;
    /// The fields of a Nested field's detail rows.
    std::vector<FieldDef> children;

    FieldDef() = default;
    FieldDef(QString name, FieldType type, int size = 0) : name(std::move(name)), type(type), size(size) {}
    /// A Bcd/FmtBcd field with its precision and scale.
    static FieldDef decimal(QString name, int precision, int scale, FieldType type = FieldType::FmtBcd);

    FieldDef &setRequired(bool on = true) { required = on; return *this; }
    FieldDef &setReadOnly(bool on = true) { readOnly = on; return *this; }
    /// Marks the field as part of the update key (inKey, and inWhere/inUpdate kept).
    FieldDef &setKey(bool on = true) { providerFlags.inKey = on; return *this; }
    FieldDef &setProviderFlags(ProviderFlags flags) { providerFlags = flags; return *this; }
    FieldDef &setCalculated() { kind = FieldKind::Calculated; providerFlags = ProviderFlags::none(); return *this; }
    FieldDef &setRange(fb::Value min, fb::Value max) { minValue = std::move(min); maxValue = std::move(max); return *this; }
    FieldDef &setDisplayLabel(QString label) { displayLabel = std::move(label); return *this; }
    FieldDef &setDisplayFormat(QString format) { displayFormat = std::move(format); return *this; }
    FieldDef &setDisplayWidth(int width) { displayWidth = width; return *this; }
    FieldDef &setVisible(bool on) { visible = on; return *this; }
    FieldDef &setBlobSubtype(QString subtype) { blobSubtype = std::move(subtype); return *this; }
    FieldDef &setChildren(std::vector<FieldDef> fields) { children = std::move(fields); return *this; }

    /// The label when set, else the name: what error texts and grids show.
    QString displayName() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

} // namespace data

#pragma once

#include "platform/data/FieldDef.h"
#include "platform/fb/Value.h"
#include "platform/text/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>

namespace data {

class DataSet;

/// One field of a DataSet, owned by it (references stay valid until the
/// dataset's fields are cleared). Reading gives the value of the record the
/// dataset is on (its edit buffer while editing); writing needs the dataset in
/// edit or insert state and checks the field's rules at once (read-only,
/// range, conversion); "must have a value" is checked when the record is posted.
///
/// Conversions follow the product's platform with the Brazilian formats fixed:
/// asString() of a NULL is "", of numbers "1234,5" (decimal comma, no
/// thousands, no trailing zeros), of dates "dd/MM/yyyy", of timestamps
/// "dd/MM/yyyy hh:mm:ss" (the time left out at midnight), of times "hh:mm:ss",
/// of booleans "True"/"False". Errors are DatabaseError (or
/// text::ConversionError for a text that is not a date or time).
class Field {
public:
    /// A field of `dataSet` whose definition is the dataset's fieldDefs()[index].
    Field(DataSet &dataSet, int index);

    const FieldDef &def() const;
    const QString &fieldName() const { return def().name; }
    FieldType dataType() const { return def().type; }
    int size() const { return def().size; }
    int index() const { return m_index; }
    QString displayName() const { return def().displayName(); }
    bool isCalculated() const { return def().kind == FieldKind::Calculated; }
    bool isKey() const { return def().providerFlags.inKey; }
    DataSet &dataSet() const { return *m_dataSet; }

    void setRequired(bool on) { mutableDef().required = on; }
    void setReadOnly(bool on) { mutableDef().readOnly = on; }
    void setProviderFlags(ProviderFlags flags) { mutableDef().providerFlags = flags; }
    void setDisplayLabel(const QString &label) { mutableDef().displayLabel = label; }
    void setDisplayFormat(const QString &format) { mutableDef().displayFormat = format; }
    void setDisplayWidth(int width) { mutableDef().displayWidth = width; }
    void setVisible(bool on) { mutableDef().visible = on; }
    void setRange(const fb::Value &min, const fb::Value &max);

    bool isNull() const;
    /// The value in the field's own alternative (see FieldType), or NULL.
    const fb::Value &value() const;
    QString asString() const;
    /// Integer value; fractional numbers round half to even; a text that is
    /// no integer raises.
    std::int64_t asInteger() const;
    text::Decimal asDecimal() const;
    double asFloat() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    /// The value formatted for a grid: displayFormat when set, else asString().
    QString displayText() const;
    /// displayText() of any value of this field's type.
    QString displayTextOf(const fb::Value &value) const;

    /// Stores a value converted to the field's type. Text wider than the field
    /// is cut to its size, as the product's platform does.
    void setValue(const fb::Value &value);
    void setAsString(const QString &value);
    void setAsInteger(std::int64_t value) { setValue(fb::Value(value)); }
    void setAsDecimal(const text::Decimal &value) { setValue(fb::Value(value)); }
    void setAsFloat(double value) { setValue(fb::Value(value)); }
    void setAsDate(const QDate &value) { setValue(fb::Value(value)); }
    void setAsTime(const QTime &value) { setValue(fb::Value(value)); }
    void setAsDateTime(const QDateTime &value) { setValue(fb::Value(value)); }
    void setAsBoolean(bool value) { setValue(fb::Value(value)); }
    void setAsBytes(const QByteArray &value) { setValue(fb::Value(value)); }
    /// Sets NULL.
    void clear();

    /// The value before the record's pending change (the current value when
    /// the record has none); NULL for a record inserted since the last merge.
    fb::Value oldValue() const;

    /// `value` converted to this field's alternative; throws as setValue does.
    /// NULL stays NULL.
    fb::Value convert(const fb::Value &value) const;
    /// `value` converted for a field defined as `def`.
    static fb::Value convertValue(const FieldDef &def, const fb::Value &value);

private:
    FieldDef &mutableDef();
    fb::Value convertTo(FieldType type) const;
    void checkRange(const fb::Value &value) const;
    static fb::Value toInteger(const fb::Value &value, const QString &name);
    static fb::Value toBoolean(const fb::Value &value, const QString &name);
    static fb::Value toDecimal(const fb::Value &value, const FieldDef &def);
    static fb::Value toDate(const fb::Value &value);
    static fb::Value toTime(const fb::Value &value);
    static fb::Value toDateTime(const fb::Value &value);

    DataSet *m_dataSet;
    int m_index;
};

} // namespace data

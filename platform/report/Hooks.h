#pragma once

#include "platform/fb/Value.h"
#include "platform/report/Definition.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace report {

class RowTable;

/// A row of a report's source as a hook sees it.
class RowView {
public:
    RowView() = default;
    RowView(const RowTable *table, int row) : m_table(table), m_row(row) {}

    bool isValid() const;
    /// The row's index in its source, counted from 0; -1 for no row.
    int row() const { return m_row; }
    /// The value of a column of this row, named case-insensitively; NULL when
    /// there is no such column or no row.
    fb::Value value(const QString &field) const;

private:
    const RowTable *m_table = nullptr;
    int m_row = -1;
};

enum class BandKind { PageHeader, Title, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

/// What a band hook sees before its band prints; it may hide the band.
struct BandPrint {
    const Band &band;
    BandKind kind;
    RowView row;
    int page = 1;            ///< the page being filled, counted from 1
    bool visible = true;
};

/// What an element hook sees before its element prints; it may change the
/// text (or the value an aggregate or field formats) and hide the element.
struct ElementPrint {
    const Element &element;
    RowView row;
    int page = 1;
    fb::Value value;         ///< the field's or aggregate's value (NULL for other kinds)
    QString text;            ///< what prints; set after the value is formatted
    bool visible = true;
};

/// The print-time code of a report, registered in C++ by band and element
/// name (names compare case-insensitively). Hooks run in the order their
/// elements stand in the band's definition, so one element's hook may prepare
/// values for the elements after it.
class Hooks {
public:
    using ElementHook = std::function<void(ElementPrint &)>;
    using BandHook = std::function<void(BandPrint &)>;

    void onElement(const QString &name, ElementHook hook);
    void onBand(const QString &name, BandHook hook);

    /// The hooks of an element name, or nullptr when it has none.
    const std::vector<ElementHook> *elementHooks(const QString &name) const;
    const std::vector<BandHook> *bandHooks(const QString &name) const;

private:
    QHash<QString, std::vector<ElementHook>> m_elements;
    QHash<QString, std::vector<BandHook>> m_bands;
};

} // namespace report

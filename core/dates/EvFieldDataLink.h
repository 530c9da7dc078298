#pragma once

#include "platform/data/DataSetObserver.h"
#include "platform/fb/Value.h"

#include <QString>
#include <functional>

namespace data {
class DataSet;
class Field;
}

/// The link between a data-aware control and one field of a dataset. It
/// follows the dataset's cursor and state and tells the control when to show
/// the field again (onDataChange), when it may or may not edit
/// (onEditingChange) and when to write its value back (onUpdateData, from
/// updateRecord() while the control holds a change). It puts the dataset
/// into edit state for the control when the source allows it (AutoEdit).
///
/// The dataset is not owned; it must outlive the link or be unlinked first.
class EvFieldDataLink : private data::DataSetObserver {
public:
    EvFieldDataLink() = default;
    ~EvFieldDataLink() override;
    EvFieldDataLink(const EvFieldDataLink &) = delete;
    EvFieldDataLink &operator=(const EvFieldDataLink &) = delete;

    /// Links to `dataSet` (nullptr unlinks). With `autoEdit` the control may
    /// put a browsing dataset into edit state.
    void setDataSource(data::DataSet *dataSet, bool autoEdit = true);
    data::DataSet *dataSet() const { return m_dataSet; }
    bool autoEdit() const { return m_autoEdit; }
    void setFieldName(const QString &name);
    const QString &fieldName() const { return m_fieldName; }
    /// The linked field; null while the dataset is closed or lacks it.
    data::Field *field() const;

    /// A read-only link never edits.
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    /// Whether the control may change the field: not read-only, field writable.
    bool canModify() const;
    /// Whether the dataset is in edit or insert state and the field may change.
    bool editing() const;
    /// Whether the dataset is already editing, or browsing with AutoEdit.
    bool canEdit() const;
    /// Puts the dataset into edit state when allowed; returns editing().
    bool edit();

    /// The control changed the shown value.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    /// Shows the field again, forgetting the control's change.
    void reset();
    /// Writes the control's change into the field (onUpdateData).
    void updateRecord();

    std::function<void()> onDataChange;
    std::function<void()> onEditingChange;
    std::function<void()> onUpdateData;

private:
    void dataSetEvent(data::DataSet &dataSet, data::DataEvent event) override;
    void recordChanged();
    void editingChanged();
    fb::Value fieldValue() const;

    data::DataSet *m_dataSet = nullptr;
    bool m_autoEdit = true;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_editing = false;
    bool m_dataSetEditing = false;
    fb::Value m_shown;
};

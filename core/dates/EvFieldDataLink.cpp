/*
 * A link's view of one field is kept in step with the dataset it observes. Each dataset event
 * refreshes whether the dataset is editing and decides whether onDataChange runs. Each setter ends
 * in editingChanged(), which fires onEditingChange only when the editable state flips. m_shown
 * keeps the value last shown, so record changes that leave this field alone can be ignored.
 */
#include "core/dates/EvFieldDataLink.h"

#include "platform/data/DataSet.h"

namespace {

bool isEditState(data::DataSetState state)
{
    return state == data::DataSetState::Edit || state == data::DataSetState::Insert;
}

} // namespace

EvFieldDataLink::~EvFieldDataLink()
{
    // Unregisters the link so the dataset never notifies a link that has been destroyed.
    if (m_dataSet)
        m_dataSet->removeObserver(this);
}

void EvFieldDataLink::setDataSource(data::DataSet *dataSet, bool autoEdit)
{
    m_autoEdit = autoEdit;
    if (dataSet != m_dataSet) {
        if (m_dataSet)
            m_dataSet->removeObserver(this);
        m_dataSet = dataSet;
        if (m_dataSet)
            m_dataSet->addObserver(this);
    }
    // These run even when the dataset is unchanged, so a new autoEdit value and the current record
    // take effect at once.
    recordChanged();
    editingChanged();
}

void EvFieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    recordChanged();
    editingChanged();
}

data::Field *EvFieldDataLink::field() const
{
    if (!m_dataSet || !m_dataSet->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return m_dataSet->findField(m_fieldName);
}

void EvFieldDataLink::setReadOnly(bool on)
{
    m_readOnly = on;
    editingChanged();
}

bool EvFieldDataLink::canModify() const
{
    const data::Field *f = field();
    return !m_readOnly && f && !f->def().readOnly && !f->isCalculated();
}

bool EvFieldDataLink::editing() const
{
    // canModify() is true only when there is a field, and a field needs a dataset, so m_dataSet is
    // not null here.
    return canModify() && isEditState(m_dataSet->state());
}

bool EvFieldDataLink::canEdit() const
{
    return m_dataSet && m_dataSet->isActive() && (m_autoEdit || isEditState(m_dataSet->state()));
}

bool EvFieldDataLink::edit()
{
    // Only a browsing dataset is switched to edit; one already in edit or insert state is left as
    // it is.
    if (canModify() && m_autoEdit && m_dataSet->state() == data::DataSetState::Browse)
        m_dataSet->edit();
    editingChanged();
    return editing();
}

void EvFieldDataLink::reset()
{
    recordChanged();
}

void EvFieldDataLink::updateRecord()
{
    if (!m_modified)
        return;
    if (onUpdateData)
        onUpdateData();
    // Taking the written value as the shown one stops the record change that follows the write
    // from redrawing the control.
    m_shown = fieldValue();
    m_modified = false;
}

void EvFieldDataLink::dataSetEvent(data::DataSet &dataSet, data::DataEvent event)
{
    // This case returns before the remembered editing state is updated, so a write-back never
    // counts as a change of state.
    if (event == data::DataEvent::UpdateRecord) {
        updateRecord();
        return;
    }
    const bool wasEditing = m_dataSetEditing;
    m_dataSetEditing = isEditState(dataSet.state());
    switch (event) {
    case data::DataEvent::RecordChanged:
    case data::DataEvent::StateChanged:
        // Only a change of this field (or a cancelled edit) is shown, so a
        // date being typed survives another field being set.
        if ((wasEditing && !m_dataSetEditing) || !(fieldValue() == m_shown))
            recordChanged();
        break;
    default:
        recordChanged();
        break;
    }
    editingChanged();
}

void EvFieldDataLink::recordChanged()
{
    m_dataSetEditing = m_dataSet && isEditState(m_dataSet->state());
    m_shown = fieldValue();
    if (onDataChange)
        onDataChange();
    // The control's pending change is dropped once the field has been shown again.
    m_modified = false;
}

void EvFieldDataLink::editingChanged()
{
    const bool now = field() && editing();
    // The callback fires only on a change of state, so repeated setter calls notify once.
    if (now == m_editing)
        return;
    m_editing = now;
    if (onEditingChange)
        onEditingChange();
}

fb::Value EvFieldDataLink::fieldValue() const
{
    const data::Field *f = field();
    return f ? f->value() : fb::Value();
}

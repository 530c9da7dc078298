#pragma once

namespace data {

class DataSet;

/// What changed in a dataset, for views that show it.
enum class DataEvent {
    Opened,        ///< opened or loaded: fields and rows are new
    Closed,
    RowsChanged,   ///< rows came, went or were reordered (sort, filter, post, delete, revert)
    RecordChanged, ///< values of the current record changed (field edited, calc)
    Scrolled,      ///< the cursor moved to another record
    StateChanged,  ///< browse / edit / insert
    UpdateRecord   ///< write text typed but not yet written into the record (before a post or a check of Modified)
};

/// A view of a dataset (a grid model, a form): told of every change unless the
/// dataset's controls are disabled, in which case it is told once, with
/// RowsChanged, when they are enabled again.
class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    virtual void dataSetEvent(DataSet &dataSet, DataEvent event) = 0;
};

} // namespace data

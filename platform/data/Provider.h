#pragma once

#include "platform/data/FieldDef.h"
#include "platform/data/UpdateRecord.h"
#include "platform/fb/Value.h"

#include <QString>
#include <vector>

namespace fb {
class Transaction;
}

namespace data {

class Params;

/// Where a provider puts the rows it reads: it describes its columns once,
/// then fills one slot per dataset field for every row.
class RowSink {
public:
    virtual ~RowSink() = default;
    /// The columns of the result; returns, for each column, the index of the
    /// dataset field that receives it, or -1 when the dataset keeps no such field.
    virtual std::vector<int> begin(const std::vector<FieldDef> &columns) = 0;
    /// A new row of fieldCount NULL slots, valid until the next call; values
    /// must already be in the field's alternative (FieldType).
    virtual fb::Value *appendRow() = 0;
};

/// The source a DataSet opens from and writes its changes through.
/// A provider is not owned by the datasets that use it and must outlive them.
class Provider {
public:
    virtual ~Provider() = default;

    /// The command the provider runs when the dataset gives none.
    virtual QString commandText() const = 0;
    /// Runs `commandText` with `params` and delivers its rows to `sink`.
    virtual void fetch(const QString &commandText, const Params &params, RowSink &sink) = 0;

    /// Starts writing changes, on `transaction` when given (the caller then
    /// commits or rolls back), else on a transaction of the provider's own.
    virtual void beginUpdates(fb::Transaction *transaction) = 0;
    /// Writes one change; throws UpdateError when the database refuses it or
    /// when it touched no row ("Record not found or changed by another user").
    virtual void applyUpdate(const UpdateRecord &update) = 0;
    /// Ends the writing: with its own transaction, commits when `commit` is
    /// true and rolls back otherwise; with the caller's, does nothing.
    virtual void endUpdates(bool commit) = 0;
};

} // namespace data

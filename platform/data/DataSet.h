#pragma once

#include "platform/data/DataSetObserver.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/FieldDef.h"
#include "platform/data/IndexDef.h"
#include "platform/data/Params.h"
#include "platform/data/ReconcileContext.h"
#include "platform/data/RecordStore.h"
#include "platform/data/UpdateRecord.h"
#include "platform/fb/Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fb {
class Transaction;
}

namespace data {

class Provider;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };
/// A record's place in the change log.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
/// What the post-error handler decides.
enum class DataAction { Fail, Abort, Retry };

struct LocateOptions {
    bool partialKey = false;      ///< text values match when the field starts with them
    bool caseInsensitive = false; ///< text compares without regard to case
};

/// An in-memory dataset with the client-dataset behaviour the screens rely
/// on: typed fields, a cursor with browse/edit/insert states, a change log
/// with the original values, updates applied through a Provider, client
/// indexes, locate and find-key, filters, and XML data packets.
///
/// Rows live in one compact store; an index is a permutation of record
/// numbers, so sorting never moves values. The dataset is not thread-safe and
/// is neither copied nor moved (its fields refer back to it).
///
/// Cursor moves first post a modified edit (or cancel an untouched one), so
/// an edit is never lost by scrolling.
class DataSet {
public:
    explicit DataSet(const QString &name = {});
    ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    /// The name put in front of this dataset's error texts ("cdsAux: ...").
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // --- fields -----------------------------------------------------------
    /// Adds a persistent field (only while closed). When a dataset with
    /// persistent fields opens from a provider, only those fields are kept,
    /// bound to the columns by name; without any, one field per column is made.
    Field &addField(const FieldDef &def);
    /// Removes every field (only while closed).
    void clearFields();
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const;
    /// Case-insensitive; throws DatabaseError "<name>: Field 'X' not found".
    Field &fieldByName(const QString &name) const;
    Field *findField(const QString &name) const;
    int fieldIndex(const QString &name) const; ///< -1 when absent
    QStringList fieldNames() const;
    const std::vector<FieldDef> &fieldDefs() const { return m_defs; }

    // --- source -----------------------------------------------------------
    /// The provider to open from and apply through (not owned).
    void setProvider(Provider *provider) { m_provider = provider; }
    Provider *provider() const { return m_provider; }
    /// Replaces the provider's command text when not empty.
    void setCommandText(const QString &sql) { m_commandText = sql; }
    const QString &commandText() const { return m_commandText; }
    Params &params() { return m_params; }
    const Params &params() const { return m_params; }
    /// The dataset's own file: open() without a provider loads it, and
    /// close() saves the rows to it first (relative paths are taken from the
    /// current folder), as an in-memory table with a file name behaves.
    void setFileName(const QString &path) { m_fileName = path; }
    const QString &fileName() const { return m_fileName; }

    /// Opens from the provider (rows fetched at once; fields made or bound),
    /// else from fileName(). Throws DatabaseError "Missing data provider or
    /// data packet" without either.
    void open();
    /// Drops a pending edit, then the rows and the change log, after saving
    /// them to fileName() when one is set (a failed save leaves it open).
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    /// Opens empty with the persistent fields (an in-memory table).
    void createDataSet();
    /// Reads the rows again from the provider and goes back to the same
    /// record (by key fields) when it is still there. Throws when changes are
    /// pending ("Must apply updates before refreshing data").
    void refresh();
    /// Removes every row; the change log is dropped with them.
    void emptyDataSet();

    // --- XML data packets --------------------------------------------------
    /// Reads a packet (fields, rows, change log); the dataset stays as it
    /// was when the packet is malformed (DatabaseError with the reason).
    void loadFromXml(const QByteArray &packet);
    void loadFromFile(const QString &path);
    /// The plain packet the product's platform writes (one line, no BOM, no
    /// encoding declaration, Windows-1252 text); pending changes are written
    /// as its change log. Calculated fields are left out.
    QByteArray toXml() const;
    /// Writes toXml() to `path`, replacing it; throws DatabaseError on I/O failure.
    void saveToFile(const QString &path) const;

    // --- cursor -------------------------------------------------------------
    DataSetState state() const { return m_state; }
    void first();
    void last();
    void next();
    void prior();
    /// Moves by `distance` records; returns how far it went.
    int moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    /// 1-based position of the current record; 0 when empty, -1 while inserting.
    int recNo() const;
    void setRecNo(int recNo);
    /// Records in view (filtered, deleted ones left out).
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    /// 0-based row of the current record in the view; -1 when empty.
    int currentRow() const { return m_view.empty() ? -1 : m_pos; }
    /// While inserting, the row a grid shows the new record in (the rows from
    /// there on move one down); -1 otherwise.
    int insertionRow() const;
    /// The value of the record being inserted (state Insert), for grids.
    const fb::Value &insertionValue(int field) const;
    /// A value of any row of the view without moving the cursor (for grids).
    const fb::Value &rowValue(int row, int field) const;
    /// The update status of any row of the view.
    UpdateStatus rowUpdateStatus(int row) const;

    // --- editing ------------------------------------------------------------
    /// A new empty record at the end (after beforeInsert, which may throw Abort).
    void append();
    /// A new empty record before the current one.
    void insert();
    void edit();
    /// Checks required fields and unique indexes, stores the record and logs
    /// the change. Errors go to onPostError first.
    void post();
    /// Drops the pending edit, restoring the record's values.
    void cancel();
    /// Deletes the current record (logged; Insert/Edit states are cancelled first).
    void remove();
    /// Appends and posts a record with the values in field order.
    void appendRecord(const std::vector<fb::Value> &values);
    /// Asks the views to write what their controls hold but have not yet
    /// written into the record being edited (post and checkBrowseMode do it
    /// first, so an edit typed into a control still focused is not lost).
    void updateRecord();
    /// Whether the record being edited has a changed field.
    bool isModified() const { return m_modified; }
    /// Posts a modified edit or cancels an untouched one.
    void checkBrowseMode();

    // --- change log -----------------------------------------------------------
    bool logChanges() const { return m_logChanges; }
    /// Off: posts and deletes change the data without logging (as if merged).
    void setLogChanges(bool on) { m_logChanges = on; }
    /// Number of records with a pending change (inserted, modified, deleted).
    int changeCount() const { return m_store.changeCount(); }
    /// The current record's status.
    UpdateStatus updateStatus() const;
    /// Undoes every pending change.
    void cancelUpdates();
    /// Undoes the current record's pending change.
    void revertRecord();
    /// Accepts every pending change as the new original state.
    void mergeChangeLog();

    /// Writes the pending changes through the provider in one transaction of
    /// its own, in the order they were made. A refused change goes to
    /// onReconcileError (default Skip). It stops once the failures exceed
    /// maxErrors (-1: no limit, every change is tried). With no failure the
    /// transaction commits and the changes leave the log; with any failure it
    /// rolls back and every change stays pending (retried by the next apply),
    /// except those the handler merged or cancelled. Returns the failures.
    int applyUpdates(int maxErrors);
    /// The same on the caller's transaction, which is neither committed nor
    /// rolled back here. With no failure the changes leave the log (the caller
    /// commits); with failures they all stay pending (the caller rolls back).
    /// A caller that commits despite failures calls confirmAppliedUpdates().
    int applyUpdates(int maxErrors, fb::Transaction &transaction);
    /// After a commit that followed an apply with failures: the changes that
    /// apply wrote leave the log, the refused ones stay.
    void confirmAppliedUpdates();

    // --- indexes ------------------------------------------------------------
    void addIndex(const IndexDef &def);
    /// A plain or descending index on "A;B".
    void addIndex(const QString &name, const QString &fields, bool descending = false);
    void deleteIndex(const QString &name);
    /// Removes every index definition; the rows go back to natural order when
    /// the current index was a named one.
    void clearIndexDefs();
    const std::vector<IndexDef> &indexDefs() const { return m_indexDefs; }
    /// Selects a defined index ("" = natural order); throws "Index 'X' not found".
    void setIndexName(const QString &name);
    const QString &indexName() const { return m_indexName; }
    /// Orders by "A;B" ascending (clears indexName); "" = natural order.
    void setIndexFieldNames(const QString &fields);
    QString indexFieldNames() const { return m_indexName.isEmpty() ? m_indexFieldNames : QString(); }
    /// The index in force (named or from field names); null in natural order.
    const IndexDef *currentIndex() const;
    /// Moves to the first record whose current-index fields equal `key`
    /// (leading fields only when fewer values are given); false when none
    /// (the cursor stays).
    bool findKey(const std::vector<fb::Value> &key);
    /// Moves to the first record whose index key is >= `key`.
    void findNearest(const std::vector<fb::Value> &key);
    /// Moves to the first record (in view order) whose fields "A;B" match
    /// (CHAR fields without their padding blanks); false when none (the
    /// cursor stays).
    bool locate(const QString &fields, const std::vector<fb::Value> &values, LocateOptions options = {});
    bool locate(const QString &field, const fb::Value &value, LocateOptions options = {});
    /// The value of `resultField` in the first matching record, NULL when none;
    /// the cursor does not move.
    fb::Value lookup(const QString &fields, const std::vector<fb::Value> &values, const QString &resultField) const;

    // --- filter -------------------------------------------------------------
    /// The predicate a record must pass while filtered; it reads the candidate
    /// through the dataset's fields (state Filter).
    void setFilter(std::function<bool(DataSet &)> predicate);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // --- nested -------------------------------------------------------------
    /// The detail rows of a Nested field for the current record.
    DataSet &nestedDataSet(const QString &field);

    // --- views --------------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    void addObserver(DataSetObserver *observer);
    void removeObserver(DataSetObserver *observer);

    // --- events (each optional) -----------------------------------------------
    std::function<void(DataSet &)> afterOpen;
    std::function<void(DataSet &)> beforeClose;
    /// May throw Abort (or any error) to refuse the new record.
    std::function<void(DataSet &)> beforeInsert;
    std::function<void(DataSet &)> afterInsert;
    /// Fills the defaults of a new record.
    std::function<void(DataSet &)> onNewRecord;
    std::function<void(DataSet &)> beforeEdit;
    std::function<void(DataSet &)> beforePost;
    std::function<void(DataSet &)> afterPost;
    std::function<void(DataSet &)> afterCancel;
    std::function<void(DataSet &)> beforeDelete;
    std::function<void(DataSet &)> afterDelete;
    std::function<void(DataSet &)> afterScroll;
    /// Sets the calculated fields of the record the dataset is on (state CalcFields).
    std::function<void(DataSet &)> onCalcFields;
    /// A post failed; Fail (default) lets the error go on, Abort turns it into
    /// Abort, Retry posts again.
    std::function<DataAction(DataSet &, const DatabaseError &)> onPostError;
    std::function<ReconcileAction(ReconcileContext &)> onReconcileError;

    // --- for Field and the packet reader ------------------------------------
    /// The value a field reads now (edit buffer, current record, candidate).
    const fb::Value &activeValue(int field) const;
    /// Stores a converted value in the active buffer (checks state and rules).
    void setActiveValue(int field, fb::Value value);
    /// The original value of a field of the current record.
    fb::Value activeOldValue(int field) const;
    /// Raises a DatabaseError carrying this dataset's name.
    [[noreturn]] void raise(const QString &message) const;

private:
    friend class Field;
    friend class DataSetLoader;
    friend class DataSetPacketIo;
    friend class PacketLevelReader;
    friend class PacketLevelWriter;

    /// One field of the current index: where it is and how it orders.
    struct SortKey {
        int field;
        bool descending;
        bool caseInsensitive;
    };

    void checkActive() const;
    void checkInactive() const;
    void setFieldDefs(std::vector<FieldDef> defs, bool dynamic);
    void rebuildFields();
    std::vector<int> resolveFields(const QStringList &names) const;
    bool hasCalculatedFields() const;
    void activate();
    void activateNested();
    void resetData();
    void notify(DataEvent event);
    void tellObservers(DataEvent event);

    void doScroll(int newPos, bool atEnd);
    std::vector<SortKey> sortKeys() const;
    int compareRecords(const std::vector<SortKey> &keys, std::uint32_t a, std::uint32_t b) const;
    void rebuildView();
    void rebuildKeepingRecord();
    void rebuildAtFirst();
    void placeInView(std::uint32_t record);
    int lowerBoundKey(const std::vector<fb::Value> &key) const;
    int findInView(const QStringList &fields, const std::vector<fb::Value> &values, LocateOptions options) const;

    void startInsert(bool append);
    void postRecord();
    void checkRequired() const;
    void checkUnique(std::uint32_t self, bool hasSelf) const;
    void runCalc();
    void calculate(std::uint32_t record);
    void calculateBuffer();
    bool passesFilter(std::uint32_t record);
    void dropNested(std::uint32_t record);

    void revertRecordData(std::uint32_t record);
    void mergeRecord(std::uint32_t record);
    UpdateRecord makeUpdate(std::uint32_t record) const;
    ReconcileAction reconcile(std::uint32_t record, UpdateRecord &update, const QString &message, long gdsCode, int sqlCode);
    int applyPending(int maxErrors, fb::Transaction *transaction);

    QString m_name;
    std::vector<FieldDef> m_defs;
    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldLookup; ///< upper-cased name to index
    bool m_dynamicFields = true;       ///< fields made at open, dropped at close
    Provider *m_provider = nullptr;
    QString m_commandText;
    Params m_params;
    QString m_fileName;

    DataSetState m_state = DataSetState::Inactive;
    RecordStore m_store;
    std::vector<std::uint32_t> m_view; ///< record numbers in view order
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;

    std::vector<fb::Value> m_buffer; ///< the record being edited or inserted
    std::uint32_t m_editRecord = 0;  ///< the record being edited
    bool m_insertAppend = false;
    bool m_modified = false;
    std::uint32_t m_tempRecord = 0;  ///< the record a filter or calc reads
    bool m_tempUsesBuffer = false;   ///< the filter or calc reads the edit buffer
    bool m_logChanges = true;
    std::vector<std::uint32_t> m_lastApplied;

    std::vector<IndexDef> m_indexDefs;
    QString m_indexName;
    QString m_indexFieldNames;
    std::optional<IndexDef> m_fieldNamesIndex;

    std::function<bool(DataSet &)> m_filter;
    bool m_filtered = false;

    std::map<std::pair<std::uint32_t, int>, std::unique_ptr<DataSet>> m_nested;

    int m_disableCount = 0;
    bool m_pendingNotify = false;
    std::vector<DataSetObserver *> m_observers;
};

} // namespace data

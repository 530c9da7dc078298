#pragma once

#include "platform/data/DataSetObserver.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace data {

class DataSet;

/// A Qt table model over a DataSet for the grids: one column per visible
/// field (or the fields named with setColumns), the rows of the dataset's
/// view, display texts from the fields, edits written into the dataset (an
/// edit of another row first moves the cursor there, which posts the previous
/// row's edit), and the grids' alternate row colours: records with an odd
/// record number on the "odd" colour, even ones on the "even" colour (the
/// register frame's #DADAC5 and #F9F9F7 unless set).
///
/// The sort state for title clicks is read from the dataset's current index:
/// the column whose field the index orders by alone, ascending or descending.
/// The dataset must outlive the model.
class DataSetTableModel : public QAbstractTableModel, private DataSetObserver {
    Q_OBJECT
public:
    explicit DataSetTableModel(DataSet &dataSet, QObject *parent = nullptr);
    ~DataSetTableModel() override;

    DataSet &dataSet() const { return *m_dataSet; }
    /// The fields shown, in order; empty: every visible field.
    void setColumns(const QStringList &fieldNames);
    /// The dataset field shown in `column`, -1 when out of range.
    int fieldAt(int column) const;
    int columnOfField(const QString &fieldName) const;

    void setRowColors(const QColor &oddRecord, const QColor &evenRecord);
    QColor rowColor(int row) const;
    /// A cell colour that wins over the row colours when it returns one
    /// (registers colour codes missing from a court table).
    std::function<std::optional<QColor>(int row, int column)> cellColor;
    /// Receives the error of an edit the dataset refused (a post that failed
    /// when the cursor moved, a value of the wrong kind). Qt calls setData
    /// from its event loop, which no exception may cross: without a handler
    /// the error is only logged and the edit is not taken.
    std::function<void(std::exception_ptr)> onError;
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }

    /// The column sorted by the current index, -1 when none.
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    /// The dataset's cursor moved to `row` (-1: no rows).
    void currentRowChanged(int row);

private:
    void dataSetEvent(DataSet &dataSet, DataEvent event) override;
    void rebuildColumns();
    void writeValue(int row, int field, const QString &text);
    int shownRow() const;

    DataSet *m_dataSet;
    QStringList m_columnNames;
    std::vector<int> m_columns;
    QColor m_oddColor{0xDA, 0xDA, 0xC5};
    QColor m_evenColor{0xF9, 0xF9, 0xF7};
    bool m_readOnly = false;
    int m_rows = 0;
};

} // namespace data

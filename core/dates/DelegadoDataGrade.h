#pragma once

#include <QStyledItemDelegate>

/// Edits a grid's date cells as the program's date edits take dates: the
/// day/month/year mask (bare digits "01022019" fill it as 01/02/2019), "."
/// for the separator, and on leaving a partial or impossible date completed
/// (a missing year is this year's, 31/02 the last day of February); a cell
/// left with no digit is stored empty. Enter ends the cell's edit only.
class DelegadoDataGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;
};

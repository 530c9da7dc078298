#include "core/dates/DelegadoDataGrade.h"

#include "core/dates/TEvDateEdit.h"

#include <QKeyEvent>

QWidget *DelegadoDataGrade::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new TEvDateEdit(parent);
    edit->setFrame(false);
    return edit;
}

void DelegadoDataGrade::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = static_cast<TEvDateEdit *>(editor);
    const EvDateText regras = edit->dateRules();
    const QDate data = regras.parse(index.data(Qt::EditRole).toString());
    // The mask from the first key on: the key that opens the editor may
    // arrive before the editor has the focus that would set it.
    edit->setInputMask(regras.editMask(edit->BaseChar()));
    edit->setText(data.isValid() ? regras.format(data) : QString());
    edit->selectAll();
}

void DelegadoDataGrade::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *edit = static_cast<const TEvDateEdit *>(editor);
    const EvDateText regras = edit->dateRules();
    const QString normal = regras.normalize(edit->text());
    const QDate data = EvDateText::isEmpty(normal) ? QDate() : regras.completedDate(normal);
    // A cell only looked at stays out of the change log.
    if (data == regras.parse(index.data(Qt::EditRole).toString()))
        return;
    model->setData(index, data.isNull() ? QString() : regras.format(data));
}

bool DelegadoDataGrade::eventFilter(QObject *editor, QEvent *event)
{
    if (QStyledItemDelegate::eventFilter(editor, event))
        return true;
    // Enter ends the cell's edit (the delegate commits it); the date edit
    // would also press the form's default button.
    const auto *tecla = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    return tecla && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter);
}

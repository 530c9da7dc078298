#pragma once

#include "core/dates/EvFieldDataLink.h"
#include "core/dates/TEvCustomDateEdit.h"

/// The data-aware masked date edit: it shows and edits a date field of a
/// dataset (the date columns of the payroll-group and expense-authoriser
/// registers). Typing, cutting or pasting puts an AutoEdit dataset into edit
/// state; leaving writes the field (NULL for the empty date, the completion
/// or a refusal for an invalid one, as AssumeDefault says); Esc shows the
/// field's value again.
///
/// The linked dataset must outlive the edit or be unlinked first.
class TEvDBDateEdit : public TEvCustomDateEdit {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ ReadOnly WRITE setReadOnly)
public:
    explicit TEvDBDateEdit(QWidget *parent = nullptr);

    /// Links the edit to a dataset (nullptr unlinks); with `autoEdit` a
    /// browsing dataset goes into edit state as soon as the user types.
    void setDataSource(data::DataSet *dataSet, bool autoEdit = true);
    data::DataSet *DataSource() const { return m_link.dataSet(); }
    void setDataField(const QString &name);
    const QString &DataField() const { return m_link.fieldName(); }
    data::Field *Field() const { return m_link.field(); }
    /// The link's read-only flag (the form-mode helpers switch it).
    bool ReadOnly() const { return m_link.readOnly(); }
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

    /// The date the edit's text stands for, or the empty date.
    QDate DateValue() const override { return dateRules().parse(text()); }
    /// Opens the shared calendar without modality, when the dataset can be edited.
    void ShowCalendar() override;
    void calendarChose(const QDate &date) override;

signals:
    /// The user changed the text (after the link was told).
    void changed();

protected:
    void dateSettingsChanged() override { m_link.reset(); }
    bool paintsAsEdit() const override { return editing(); }
    QString paintedText() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void editingChange();
    void writeField();
    void textWasChanged();

    EvFieldDataLink m_link;
    bool m_showingField = false;
};

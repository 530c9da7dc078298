#pragma once

#include "core/dates/TEvCustomDateEdit.h"

/// The masked date edit that holds its date as a value: the period and
/// reference dates of the file generation, the web-query listings, the
/// maintenance tools and the report screens. Its date follows the typing
/// (a text that is not yet a date reads as the empty date); on leaving, an
/// invalid date is completed or refused as AssumeDefault says.
class TEvDateEdit : public TEvCustomDateEdit {
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget *parent = nullptr);

    QDate DateValue() const override { return m_date; }
    /// Sets the date (a null QDate empties the edit) and shows it.
    void setDateValue(const QDate &date);
    /// The date in the display format, or the empty-date text.
    QString DateText() const;
    /// Reads `text` as a date (the empty date when it is none) and shows it.
    void setDateText(const QString &text);

    /// Opens the shared calendar modally, through the modal-interaction seam.
    void ShowCalendar() override;
    void calendarChose(const QDate &date) override;

signals:
    /// The text changed (not raised while the mask is applied on entry).
    void changed();

protected:
    void dateSettingsChanged() override;
    bool paintsAsEdit() const override { return hasFocus(); }
    QString paintedText() const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refreshText();
    void reapplyMask();
    void textWasChanged();

    QDate m_date;
    bool m_settingMask = false;
};

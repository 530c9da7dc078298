#pragma once

#include "core/dates/EvDateText.h"

#include <QLineEdit>
#include <QPixmap>
#include <functional>

class TEvBtnDateEdit;

/// What the two masked date edits share: the day/month/year mask, the
/// calendar button on the right end, the keys ("." types the separator, "C"
/// opens the calendar, Enter and Esc go to the form's default and cancel
/// buttons), the refusal or completion of an invalid date on leaving, and the
/// own painting of the date while the edit has no focus.
///
/// A form's cancel button is a QPushButton with the dynamic property
/// "cancel" set true; in a QDialog without one, Esc rejects the dialog.
class TEvCustomDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEvCustomDateEdit(QWidget *parent = nullptr);

    /// Complete an invalid date on leaving instead of refusing it (default true).
    bool AssumeDefault() const { return m_assumeDefault; }
    void setAssumeDefault(bool value) { m_assumeDefault = value; }
    /// The calendar closes when it loses activation (default true).
    bool AutoHideCalendar() const { return m_autoHideCalendar; }
    void setAutoHideCalendar(bool value) { m_autoHideCalendar = value; }
    /// The mask's blank character (default "_"); character 0 is ignored.
    QChar BaseChar() const { return m_baseChar; }
    void setBaseChar(QChar value);
    /// Four-digit years (default true).
    bool Century() const { return m_century; }
    void setCentury(bool value);
    /// Pivot for one- and two-digit years (0..99, 0 = off).
    int OverCentury() const { return m_overCentury; }
    void setOverCentury(int value) { m_overCentury = qBound(0, value, 99); }
    /// Whether the calendar button shows (default false).
    bool ShowButton() const { return m_showButton; }
    void setShowButton(bool value);
    bool EnabledBtn() const;
    void setEnabledBtn(bool value);
    const QString &HintBtn() const { return m_hintBtn; }
    void setHintBtn(const QString &value);
    /// The button's picture; an empty pixmap restores the default one.
    QPixmap Glyph() const;
    void setGlyph(const QPixmap &glyph);

    /// The text as the screens read it: separators kept, unfilled mask
    /// positions as blanks ("  /  /    " for an untouched mask).
    QString Text() const;
    /// The edit's date, or the empty (null) date.
    virtual QDate DateValue() const = 0;
    /// True when the edit holds no date.
    bool DateEmpty() const { return DateValue().isNull(); }
    /// Opens the calendar for this edit.
    virtual void ShowCalendar() = 0;
    /// The calendar chose `date` for this edit.
    virtual void calendarChose(const QDate &date) = 0;

    /// Replaces the calendar on a button click or "C"; called with the edit.
    std::function<void(TEvCustomDateEdit *)> OnBtnClick;
    /// Replaces the beep when an invalid date is refused; called with the edit.
    std::function<void(TEvCustomDateEdit *)> OnDateError;

    /// The button, for the calendar's placement and for tests.
    TEvBtnDateEdit *button() const { return m_button; }
    /// The date rules for the current century settings.
    EvDateText dateRules() const { return EvDateText(m_century, m_overCentury); }

signals:
    /// The edit was left with its date accepted (not raised on a refusal).
    void exited();

protected:
    /// Whether the edit is in its editing state (mask applied, focus inside).
    bool editing() const { return m_editing; }
    void setEditing(bool value) { m_editing = value; }
    /// Re-applies mask or field after BaseChar or Century changed.
    virtual void dateSettingsChanged() = 0;
    /// Whether the widget paints itself as a normal line edit.
    virtual bool paintsAsEdit() const = 0;
    /// The text painted while not editing (empty: nothing).
    virtual QString paintedText() const = 0;
    /// Whether a focus change of this reason is a real entry or exit (not a
    /// window activation or a popup).
    static bool movesFocus(Qt::FocusReason reason);

    /// The "C" key, the button and the calendar choice share this.
    void buttonClick();
    /// Leaving steps 1 and 2: a valid text takes its display form, an
    /// invalid one is completed or refused. False when refused: the date
    /// error was raised, the text selected and the focus kept.
    bool acceptTypedDate();
    /// Hands Enter or Esc to the parent form, as if pressed on the form.
    void postDialogKey(int key);

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void focusInEvent(QFocusEvent *event) override;

private:
    void layoutButton();
    /// The mask's first blank after the last digit typed (its first blank
    /// when none is typed; its end when every digit is).
    int blankAfterTyped() const;

    bool m_assumeDefault = true;
    bool m_autoHideCalendar = true;
    QChar m_baseChar = QLatin1Char('_');
    TEvBtnDateEdit *m_button = nullptr;
    bool m_century = true;
    bool m_editing = false;
    QString m_hintBtn;
    bool m_showButton = false;
    int m_overCentury = 0;
    bool m_selectOnPress = false;
};

#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QTableWidget;
class QToolButton;
class TEvCustomDateEdit;

/// The pop-up calendar of the date edits: a borderless, stay-on-top month
/// grid (six weeks from the Sunday on or before the 1st, weekday names in the
/// header row), a month caption with a left/right stepper and a close button.
/// A double click or Enter on a day hands it to the edit that opened the
/// calendar; Esc and the close button just close it, never the form behind.
/// Its columns and rows grow with its font, so every day can be picked.
///
/// One calendar exists per edit class: the plain edit's (shown modally) and
/// the data-aware edit's (shown without modality). Each is created on first
/// use and lives until the application ends, serving every edit of its class
/// in turn.
class TFrmDateEdCal : public QDialog {
    Q_OBJECT
public:
    enum class Unit { Plain, DataAware };
    /// The calendar of the given edit class.
    static TFrmDateEdCal &instance(Unit unit);
    /// Closes the calendar `edit` opened when it is still shown; false when
    /// none is. Esc then belongs to the calendar, not to the form behind it.
    static bool closeFor(const TEvCustomDateEdit *edit);

    /// Prepares the calendar for `owner`: placed at the edit (beside it when
    /// the desktop ends), highlighting the edit's date or today. The caller
    /// shows it.
    void openFor(TEvCustomDateEdit *owner);
    /// Where the calendar of `size` opens for an edit of `edit` size whose
    /// top-left corner is at `origin` on `desktop`.
    static QPoint placement(const QPoint &origin, const QSize &edit, const QSize &size, const QRect &desktop);

    /// The highlighted day.
    QDate activeDate() const { return m_activeDate; }
    /// The day shown in a cell of the day grid (row 0 is the first week).
    QDate cellDate(int row, int column) const;
    /// The stepper: +1 or -1 month; with Shift a year, with Ctrl ten years.
    void step(int direction, Qt::KeyboardModifiers modifiers);
    /// The edit that opened the calendar last, if it still exists.
    TEvCustomDateEdit *ownerEdit() const { return m_owner; }

    QFrame *PanBack = nullptr;
    QLabel *PanMonth = nullptr;
    QTableWidget *StrGrid = nullptr;
    QWidget *UpDownMonth = nullptr;
    QToolButton *BtnClose = nullptr;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TFrmDateEdCal();
    void buildGrid();
    void buildMonthPanel();
    void fitToFont();
    void fill();
    void cellChanged(int row, int column);
    void choose();
    void setCaptionColours(bool active);

    QDate m_activeDate;
    bool m_changingCel = false;
    QPoint m_last;
    QPointer<TEvCustomDateEdit> m_owner;
};

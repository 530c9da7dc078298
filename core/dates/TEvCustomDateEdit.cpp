/*
 * A line edit with a calendar button laid over its right end, its own date-edit keys and a check
 * of the typed date. The edit does not handle Enter and Esc itself. It forwards them on a
 * zero-delay timer to the buttons of the form it sits on. The letter "c" opens the calendar and
 * "." types the date separator. acceptTypedDate() completes or rejects what was typed, and
 * paintEvent() can draw a text other than the edit's own.
 */
#include "core/dates/TEvCustomDateEdit.h"

#include "core/dates/TEvBtnDateEdit.h"
#include "core/dates/TFrmDateEdCal.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {

/// The form a widget belongs to: its window, or the form inside an MDI
/// child window; nothing for a widget that is a window itself.
QWidget *parentForm(const QWidget *widget)
{
    // The search starts from the parent, so the widget itself is never returned. A form inside an
    // MDI child counts because its parent is the subwindow.
    for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<QMdiSubWindow *>(p->parentWidget()))
            return p;
    }
    return nullptr;
}

/// Enter clicks the form's default button; Esc its cancel button or, in a
/// dialog without one, rejects the dialog.
void pressDialogKey(QWidget *form, int key)
{
    const bool enter = key == Qt::Key_Return;
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        // Buttons of a nested form, and hidden or disabled ones, are skipped. The first match in
        // findChildren() order is clicked.
        if (parentForm(button) != form || !button->isVisible() || !button->isEnabled())
            continue;
        if (enter ? button->isDefault() : button->property("cancel").toBool()) {
            button->click();
            return;
        }
    }
    // This is reached only when no button matched. Esc then rejects a dialog, and Enter does
    // nothing.
    if (auto *dialog = qobject_cast<QDialog *>(form); dialog && !enter)
        dialog->reject();
}

} // namespace

TEvCustomDateEdit::TEvCustomDateEdit(QWidget *parent) : QLineEdit(parent), m_button(new TEvBtnDateEdit(this))
{
    // The button is a child of the edit and is placed before the edit is first shown.
    connect(m_button, &QToolButton::clicked, this, &TEvCustomDateEdit::buttonClick);
    layoutButton();
}

void TEvCustomDateEdit::setBaseChar(QChar value)
{
    // A null character is ignored, as is the current one, so the date settings are rebuilt only on
    // a real change.
    if (value.isNull() || value == m_baseChar)
        return;
    m_baseChar = value;
    dateSettingsChanged();
}

void TEvCustomDateEdit::setCentury(bool value)
{
    if (value == m_century)
        return;
    m_century = value;
    dateSettingsChanged();
}

void TEvCustomDateEdit::setShowButton(bool value)
{
    // There is no early return, so the button is laid out again even when the value is unchanged.
    m_showButton = value;
    layoutButton();
    update();
}

bool TEvCustomDateEdit::EnabledBtn() const
{
    return m_button->isEnabled();
}

void TEvCustomDateEdit::setEnabledBtn(bool value)
{
    m_button->setEnabled(value);
}

void TEvCustomDateEdit::setHintBtn(const QString &value)
{
    if (value == m_hintBtn)
        return;
    m_hintBtn = value;
    m_button->setToolTip(value);
}

QPixmap TEvCustomDateEdit::Glyph() const
{
    return m_button->glyph();
}

void TEvCustomDateEdit::setGlyph(const QPixmap &glyph)
{
    m_button->setGlyph(glyph);
}

QString TEvCustomDateEdit::Text() const
{
    // With a mask, blanks show as the base character and come back as spaces, which parts()
    // strips: "05/__/2021" gives "05/  /2021".
    if (inputMask().isEmpty())
        return text();
    QString shown = QLineEdit::displayText();
    shown.replace(m_baseChar, QLatin1Char(' '));
    return shown;
}

bool TEvCustomDateEdit::movesFocus(Qt::FocusReason reason)
{
    // Window activation, popup and menu bar focus only return the focus to where it was, so they
    // do not count as moving it.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
           && reason != Qt::MenuBarFocusReason;
}

void TEvCustomDateEdit::buttonClick()
{
    // A click handler, when set, replaces the calendar entirely.
    if (OnBtnClick)
        OnBtnClick(this);
    else
        ShowCalendar();
}

bool TEvCustomDateEdit::acceptTypedDate()
{
    const EvDateText rules = dateRules();
    const QString normalized = rules.normalize(text());
    // Example: "31/02/2019" is not valid. With m_assumeDefault it becomes "28/02/2019" and is
    // accepted; without it the error path below runs.
    if (EvDateText::isValid(normalized) || (!EvDateText::isEmpty(normalized) && m_assumeDefault)) {
        const QString completed = rules.complete(normalized);
        // The text is rewritten only when completing it changed it.
        if (completed != text())
            setText(completed);
        return true;
    }
    // No digit from 1 to 9 means no date at all, and that is accepted.
    if (EvDateText::isEmpty(normalized))
        return true;
    if (OnDateError)
        OnDateError(this);
    else
        QApplication::beep();
    // Focus and selection go back to the edit so the user can retype at once.
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void TEvCustomDateEdit::postDialogKey(int key)
{
    QWidget *form = parentForm(this);
    // An edit that is itself a window has no form to act on.
    if (!form)
        return;
    // Queued like a posted message: the form acts once this key press is over.
    QTimer::singleShot(0, form, [form, key] { pressDialogKey(form, key); });
}

void TEvCustomDateEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Esc first closes this edit's open calendar, if there is one, and goes no further.
    if (key == Qt::Key_Escape && TFrmDateEdCal::closeFor(this)) {
        event->accept();
        return;
    }
    // Keypad Enter is sent on as Return, and none of these three keys reaches QLineEdit.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        postDialogKey(key == Qt::Key_Escape ? Qt::Key_Escape : Qt::Key_Return);
        event->accept();
        return;
    }
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString typed = event->text();
    if (plainKey && typed.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
        // The letter is consumed even while the button is disabled, so it is never typed into the
        // date.
        if (EnabledBtn())
            buttonClick();
        event->accept();
        return;
    }
    if (plainKey && typed == QLatin1String(".")) {
        const QChar s = EvDateText::separator();
        // Key codes of printable symbols are their characters.
        QKeyEvent separatorKey(event->type(), int(s.unicode()), event->modifiers(), QString(s));
        QLineEdit::keyPressEvent(&separatorKey);
        event->setAccepted(separatorKey.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEvCustomDateEdit::focusInEvent(QFocusEvent *event)
{
    // This is remembered so that the click that gave the focus selects the whole date.
    m_selectOnPress = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void TEvCustomDateEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // This runs after QLineEdit has placed the caret, so either branch overrides where it landed.
    if (event->button() == Qt::LeftButton) {
        if (m_selectOnPress)
            selectAll();
        else if (!inputMask().isEmpty() && !hasSelectedText() && cursorPosition() > blankAfterTyped())
            // The mask takes a digit only where its blank is: a caret left
            // past the digits typed (the end of an empty mask) would drop
            // every digit typed next.
            setCursorPosition(blankAfterTyped());
    }
    // Any later click places the caret normally.
    m_selectOnPress = false;
}

int TEvCustomDateEdit::blankAfterTyped() const
{
    const QString shown = QLineEdit::displayText();
    int blank = 0;
    // Example with base "_": "05/0_/____" has its last digit at index 3 and gives 4. An empty mask
    // gives 0, and a full date gives the text's length.
    for (int i = 0; i < shown.size(); ++i) {
        if (shown[i].isDigit())
            blank = i + 1;
    }
    while (blank < shown.size() && shown[blank] != m_baseChar)
        ++blank;
    return blank;
}

void TEvCustomDateEdit::paintEvent(QPaintEvent *event)
{
    if (paintsAsEdit()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QString shown = paintedText();
    // With no text to show, only the empty panel is drawn.
    if (shown.isEmpty())
        return;
    // The same text area as the edit's own painting, clear of the button.
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    area.adjust(2, 0, -2, 0);
    painter.setClipRect(area);
    // A disabled edit paints its text in the disabled colour group.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, shown);
}

void TEvCustomDateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // The button's size follows the edit's height, so it is placed again on every resize.
    layoutButton();
}

void TEvCustomDateEdit::layoutButton()
{
    if (!m_showButton) {
        // When hidden, the button takes no room and the text gets the full width.
        m_button->setGeometry(QRect());
        m_button->hide();
        setTextMargins(0, 0, 0, 0);
        return;
    }
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QRect client = rect().adjusted(frame, frame, -frame, -frame);
    // The button is a square as tall as the area inside the frame, set against its right edge. A
    // 100 by 21 edit with a 1-pixel frame gives a 19-pixel button at x 80 and a right text margin
    // of 21.
    const int side = client.height();
    m_button->setGeometry(client.right() - side + 1, client.top(), side, side);
    m_button->show();
    // Text never runs under the button.
    setTextMargins(0, 0, side + 2, 0);
}

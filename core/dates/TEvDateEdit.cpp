/*
 * Holds its date as a QDate that follows the text: every text change re-parses it, so a partly
 * typed mask reads as the empty date. While unfocused, the edit holds only the formatted date, or
 * nothing. Entering re-applies the mask around the current date under m_settingMask, so that
 * rebuild raises no changed signal. Leaving runs the shared acceptance and re-reads the date from
 * the text it may have completed. The calendar runs modally through ui::Interaction, and its
 * choice comes back through calendarChose.
 */
#include "core/dates/TEvDateEdit.h"

#include "core/dates/TFrmDateEdCal.h"
#include "platform/ui/Interaction.h"

#include <QFocusEvent>

TEvDateEdit::TEvDateEdit(QWidget *parent) : TEvCustomDateEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TEvDateEdit::textWasChanged);
}

void TEvDateEdit::setDateValue(const QDate &date)
{
    // An invalid date is stored as null, so DateValue is always either valid or null.
    m_date = date.isValid() ? date : QDate();
    refreshText();
}

QString TEvDateEdit::DateText() const
{
    const EvDateText rules = dateRules();
    return m_date.isNull() ? rules.emptyText() : rules.format(m_date);
}

void TEvDateEdit::setDateText(const QString &text)
{
    m_date = dateRules().parse(text);
    refreshText();
}

void TEvDateEdit::ShowCalendar()
{
    TFrmDateEdCal &calendar = TFrmDateEdCal::instance(TFrmDateEdCal::Unit::Plain);
    calendar.openFor(this);
    ui::Interaction::current().execDialog(calendar);
}

void TEvDateEdit::calendarChose(const QDate &date)
{
    setDateValue(date);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TEvDateEdit::dateSettingsChanged()
{
    reapplyMask();
    refreshText();
    update();
}

QString TEvDateEdit::paintedText() const
{
    return m_date.isNull() ? QString() : text();
}

void TEvDateEdit::refreshText()
{
    if (m_date.isNull()) {
        // The empty date drops the mask so no blanks remain. reapplyMask puts the mask back on the
        // next entry.
        setInputMask(QString());
        setText(QString());
    } else {
        setText(dateRules().format(m_date));
    }
    if (hasFocus())
        selectAll();
}

void TEvDateEdit::reapplyMask()
{
    const EvDateText rules = dateRules();
    // The date is read before clear() and the mask change wipe the text. Only a valid date is
    // written back, so a partial entry is dropped.
    const QDate date = rules.parse(text());
    clear();
    setInputMask(rules.editMask(BaseChar()));
    if (date.isValid())
        setText(rules.format(date));
}

void TEvDateEdit::textWasChanged()
{
    m_date = dateRules().parse(text());
    // The signal is kept back only during the mask rebuild in focusInEvent. dateSettingsChanged
    // still raises it.
    if (!m_settingMask)
        emit changed();
}

void TEvDateEdit::focusInEvent(QFocusEvent *event)
{
    if (editing() && !movesFocus(event->reason())) {
        TEvCustomDateEdit::focusInEvent(event);
        return;
    }
    // reapplyMask's clear and setText would otherwise raise changed twice just for entering.
    m_settingMask = true;
    if (!editing())
        reapplyMask();
    TEvCustomDateEdit::focusInEvent(event);
    selectAll();
    setEditing(true);
    update();
    m_settingMask = false;
}

void TEvDateEdit::focusOutEvent(QFocusEvent *event)
{
    if (!editing() || !movesFocus(event->reason()) || !isVisible()) {
        TEvCustomDateEdit::focusOutEvent(event);
        return;
    }
    if (!acceptTypedDate())
        return;
    setEditing(false);
    // acceptTypedDate may have completed the text, so the date is read again from it.
    m_date = dateRules().parse(text());
    update();
    TEvCustomDateEdit::focusOutEvent(event);
    emit exited();
}

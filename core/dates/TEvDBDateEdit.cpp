/*
 * Binds a masked date edit to one dataset field through EvFieldDataLink, whose three callbacks
 * show the field, follow the dataset's edit state and write the field back. Keys, cut and paste
 * that would change the text put the link into edit first, and each text change then marks the
 * link modified, except while showField is loading the field. Leaving runs the shared acceptance
 * and then asks the link to update the record. A refusal inside writeField throws data::Abort,
 * which focusOutEvent catches and reports while keeping the focus. Esc closes this edit's calendar
 * if it is open, and otherwise goes to the form.
 */
#include "core/dates/TEvDBDateEdit.h"

#include "core/errors/Aplicacao.h"
#include "core/dates/TFrmDateEdCal.h"
#include "platform/data/DataSet.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

/// Keys after which the masked edit's text would change.
bool changesText(QKeyEvent *event)
{
    // Cut and paste change the text without typing a character, so they are tested before the
    // key's text.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))
        return true;
    const int key = event->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    const QString typed = event->text();
    // Only a single typed character counts, and only a digit, the separator or "." (which the base
    // class turns into the separator). A bare Shift or an arrow key gives false and leaves the
    // dataset browsing.
    return typed.size() == 1
           && (typed.at(0).isDigit() || typed.at(0) == EvDateText::separator() || typed.at(0) == QLatin1Char('.'));
}

} // namespace

TEvDBDateEdit::TEvDBDateEdit(QWidget *parent) : TEvCustomDateEdit(parent)
{
    // The edit starts read-only, and editingChange lifts that only while the link is editing, so
    // the mask takes no keys in a browsing dataset.
    QLineEdit::setReadOnly(true);
    m_link.onDataChange = [this] { showField(); };
    m_link.onEditingChange = [this] { editingChange(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(this, &QLineEdit::textChanged, this, &TEvDBDateEdit::textWasChanged);
    // No field is linked yet, so this clears the mask and text and disables the button.
    showField();
}

void TEvDBDateEdit::setDataSource(data::DataSet *dataSet, bool autoEdit)
{
    m_link.setDataSource(dataSet, autoEdit);
}

void TEvDBDateEdit::setDataField(const QString &name)
{
    m_link.setFieldName(name);
}

void TEvDBDateEdit::ShowCalendar()
{
    // The calendar is shown without modality, so this returns at once and the choice arrives later
    // through calendarChose.
    if (!m_link.canEdit())
        return;
    TFrmDateEdCal &calendar = TFrmDateEdCal::instance(TFrmDateEdCal::Unit::DataAware);
    calendar.openFor(this);
    calendar.show();
    calendar.raise();
    calendar.activateWindow();
}

void TEvDBDateEdit::calendarChose(const QDate &date)
{
    m_link.edit();
    setFocus(Qt::OtherFocusReason);
    // If the dataset could not enter edit state, the chosen date is dropped and the old text is
    // only selected.
    if (m_link.editing())
        setText(dateRules().format(date));
    selectAll();
}

QString TEvDBDateEdit::paintedText() const
{
    // The empty date paints nothing, so an unfocused edit never shows the mask's blanks.
    return DateValue().isNull() ? QString() : text();
}

void TEvDBDateEdit::showField()
{
    const EvDateText rules = dateRules();
    m_showingField = true;
    if (const data::Field *field = m_link.field()) {
        // The mask goes on before setText so the formatted date fills the mask positions.
        setInputMask(rules.editMask(BaseChar()));
        setText(field->isNull() ? QString() : rules.format(field->asDate()));
    } else {
        setInputMask(QString());
        setText(QString());
    }
    m_showingField = false;
    // Selecting while focused but not editing lets the next typed key replace the whole date.
    if (hasFocus() && !m_link.editing())
        selectAll();
    setEnabledBtn(m_link.field() != nullptr);
    update();
}

void TEvDBDateEdit::editingChange()
{
    QLineEdit::setReadOnly(!m_link.editing());
}

void TEvDBDateEdit::writeField()
{
    data::Field *field = m_link.field();
    if (!field)
        return;
    const EvDateText rules = dateRules();
    const QString normalized = rules.normalize(text());
    // An untouched or fully erased mask writes NULL, not a date.
    if (EvDateText::isEmpty(normalized)) {
        field->clear();
        return;
    }
    // With AssumeDefault true, an invalid text falls through to completedDate instead of being
    // refused.
    if (!EvDateText::isValid(normalized) && !AssumeDefault()) {
        if (OnDateError)
            OnDateError(this);
        else
            QApplication::beep();
        selectAll();
        setFocus(Qt::OtherFocusReason);
        // The abort leaves the field unwritten, and focusOutEvent's catch keeps the edit focused.
        throw data::Abort();
    }
    // The date goes in from its day, month and year, never as text for the
    // field to read back in some locale's order.
    field->setAsDate(rules.completedDate(normalized));
}

void TEvDBDateEdit::textWasChanged()
{
    if (m_showingField)
        return;
    m_link.modified();
    emit changed();
}

void TEvDBDateEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && TFrmDateEdCal::closeFor(this)) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        // The form gets Esc first, and then the link is reset so the edit shows the field's stored
        // value again.
        postDialogKey(key);
        m_link.reset();
        selectAll();
        event->accept();
        return;
    }
    // Before the mask takes the key, so that the first digit already lands
    // in an editable field.
    if (changesText(event))
        m_link.edit();
    TEvCustomDateEdit::keyPressEvent(event);
}

void TEvDBDateEdit::cutFromMenu()
{
    // cut and paste change the text, so the dataset must enter edit state first, just as for typed
    // keys.
    if (!m_link.canEdit())
        return;
    m_link.edit();
    cut();
}

void TEvDBDateEdit::pasteFromMenu()
{
    if (!m_link.canEdit())
        return;
    m_link.edit();
    paste();
}

void TEvDBDateEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const bool editavel = m_link.canEdit();
    QMenu menu(this);
    QAction *recortar = menu.addAction(QStringLiteral("Recor&tar"), this, &TEvDBDateEdit::cutFromMenu);
    // Only cut and paste need an editable dataset. Copy and select-all work on a browsing one.
    recortar->setEnabled(editavel && hasSelectedText());
    QAction *copiar = menu.addAction(QStringLiteral("&Copiar"), this, &QLineEdit::copy);
    copiar->setEnabled(hasSelectedText());
    QAction *colar = menu.addAction(QStringLiteral("C&olar"), this, &TEvDBDateEdit::pasteFromMenu);
    colar->setEnabled(editavel && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Selecionar &Tudo"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
    event->accept();
}

void TEvDBDateEdit::focusInEvent(QFocusEvent *event)
{
    // A focus return from window activation or a popup keeps the text being typed.
    if (editing() && !movesFocus(event->reason())) {
        TEvCustomDateEdit::focusInEvent(event);
        return;
    }
    if (!editing()) {
        setEditing(true);
        // On a real entry the link is reset, so the edit starts from the field's current value.
        m_link.reset();
    }
    TEvCustomDateEdit::focusInEvent(event);
    selectAll();
    update();
}

void TEvDBDateEdit::focusOutEvent(QFocusEvent *event)
{
    // Exits that are not real moves, or that happen while hidden, skip acceptance and writing.
    if (!editing() || !movesFocus(event->reason()) || !isVisible()) {
        TEvCustomDateEdit::focusOutEvent(event);
        return;
    }
    // On a refusal the focus is already kept and exited is not raised.
    if (!acceptTypedDate())
        return;
    try {
        m_link.updateRecord();
    } catch (...) {
        selectAll();
        setFocus(Qt::OtherFocusReason);
        // Editing stays true, so the next real exit tries the write again.
        TrataExcecao(std::current_exception());
        return;
    }
    setEditing(false);
    TEvCustomDateEdit::focusOutEvent(event);
    update();
    emit exited();
}

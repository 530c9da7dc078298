/*
 * Binds a line edit to one dataset field through an EvFieldDataLink. The link's callbacks redraw
 * the text from the field, mirror the link's editing state into the widget's own read-only flag,
 * and write the text back when the link asks for data. Key presses put the dataset into edit state
 * before the base widget handles them, and a focus-out with changes pushes the record. m_mostrando
 * keeps the widget's own setText from marking the link modified.
 */
#include "registers/authorisers/EditLigado.h"

#include "core/errors/Aplicacao.h"
#include "platform/data/DataSet.h"

#include <QKeyEvent>

EditLigado::EditLigado(QWidget *parent) : QLineEdit(parent)
{
    setProperty("dataAware", true);
    // QLineEdit's flag is set directly because this class's setReadOnly changes the link's
    // read-only state instead; the input starts locked until the link reports editing.
    QLineEdit::setReadOnly(true);
    m_link.onDataChange = [this] { mostraCampo(); };
    m_link.onEditingChange = [this] { QLineEdit::setReadOnly(!m_link.editing()); };
    m_link.onUpdateData = [this] { gravaCampo(); };
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_mostrando)
            m_link.modified();
    });
}

void EditLigado::setDataSource(data::DataSet *dataSet, const QString &campo)
{
    m_link.setDataSource(dataSet);
    m_link.setFieldName(campo);
}

void EditLigado::mostraCampo()
{
    m_mostrando = true;
    const data::Field *campo = m_link.field();
    // A missing field and a NULL value both show as empty text.
    setText(campo && !campo->isNull() ? campo->asString() : QString());
    m_mostrando = false;
}

void EditLigado::gravaCampo()
{
    data::Field *campo = m_link.field();
    if (!campo)
        return;
    // Empty text is stored as NULL, not as an empty string.
    if (text().isEmpty())
        campo->clear();
    else
        campo->setAsString(text());
}

void EditLigado::keyPressEvent(QKeyEvent *event)
{
    // Esc first undoes what was typed; only then does it reach the window.
    if (event->key() == Qt::Key_Escape && m_link.isModified()) {
        m_link.reset();
        // Accepting the event keeps this Esc from reaching the parent window.
        event->accept();
        return;
    }
    // The dataset goes into edit state before the key lands, so that the
    // first character already lands in an editable input.
    if (!event->text().isEmpty() || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        Protegido([this] { m_link.edit(); });
    // The base handler runs for every key that was not swallowed above, after edit() has run.
    QLineEdit::keyPressEvent(event);
}

void EditLigado::focusOutEvent(QFocusEvent *event)
{
    if (m_link.isModified())
        Protegido([this] { m_link.updateRecord(); });
    QLineEdit::focusOutEvent(event);
}

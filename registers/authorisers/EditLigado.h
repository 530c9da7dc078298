#pragma once

#include "core/dates/EvFieldDataLink.h"

#include <QLineEdit>

/// A text input that shows and edits one field of a dataset (the register
/// panels' inputs). Typing or pasting puts an AutoEdit dataset into edit
/// state; leaving the input, or a post, writes the text into the field (the
/// empty text as NULL); Esc shows the field's value again (an Esc on an
/// unchanged input goes on to the window). The form-mode
/// helpers see it as a data-aware control and switch its read-only flag.
///
/// The linked dataset must outlive the input or be unlinked first.
class EditLigado : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ ReadOnly WRITE setReadOnly)
public:
    explicit EditLigado(QWidget *parent = nullptr);

    void setDataSource(data::DataSet *dataSet, const QString &campo);
    bool ReadOnly() const { return m_link.readOnly(); }
    void setReadOnly(bool on) { m_link.setReadOnly(on); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void mostraCampo();
    void gravaCampo();

    EvFieldDataLink m_link;
    bool m_mostrando = false;
};

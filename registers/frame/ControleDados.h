#pragma once

#include "core/dates/EvFieldDataLink.h"

#include <QString>

namespace data {
class DataSet;
}

/// What a text control of a register's edit panel shares with the others:
/// the link to its field. The control shows the field's text, puts the
/// dataset into edit state when the user changes it and writes its text back
/// (trimmed; the empty text as NULL) before a post. Marked data-aware, so the
/// mode switch treats it as such and switches its read-only flag.
class ControleDados {
public:
    virtual ~ControleDados() = default;

    /// Links the control to `campo` of `dados` (the dataset must outlive it).
    void ligaCampo(data::DataSet &dados, const QString &campo);
    data::Field *campo() const { return m_link.field(); }
    /// Shows the field's value again (after the control's items changed).
    void mostraCampo() { m_link.reset(); }

protected:
    ControleDados();
    /// The text the control holds now.
    virtual QString textoControle() const = 0;
    /// Shows `texto` without it counting as the user's change.
    virtual void mostraTexto(const QString &texto) = 0;
    /// The user changed the text: the row goes into edit state, or the
    /// change is undone when it cannot.
    void alteradoPeloUsuario();
    /// Shows the field again when the user changed the text; false when
    /// there was nothing to undo.
    bool desfazAlteracao();

private:
    void escreveCampo();

    EvFieldDataLink m_link;
};

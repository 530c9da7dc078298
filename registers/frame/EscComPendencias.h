#pragma once

#include <functional>

class QAbstractButton;
class QDialog;

namespace data {
class DataSet;
}

/// The question Esc, or closing the window, asks in a register that holds
/// changes not yet saved.
extern const char16_t *const PerguntaSairSemSalvar;

/// Whether `dados` holds a row being edited or changes not yet applied.
bool HaPendencias(const data::DataSet &dados);

/// Esc in `tela` while `pendente` says there are changes not yet saved asks
/// first (Yes/No, through the UI seam): Yes lets Esc do what the screen's
/// way back does, No keeps the screen and its changes. The way back is
/// `cancelar` while it is enabled (a register in edit mode returns to
/// browsing), else the screen's closing. Without pending changes Esc does
/// the same without asking. Esc taken by a cell editor or a popup never
/// reaches the screen, so it never asks.
///
/// Closing the window from outside (its title bar's close button, the window
/// manager's close key, the main window closing) asks the same question and
/// closes only on Yes. The screen's own buttons that close it ("&Voltar",
/// "Sair") drop the changes as they always did, without asking.
void PerguntaAntesDeDescartar(QDialog &tela, std::function<bool()> pendente, QAbstractButton *cancelar = nullptr);

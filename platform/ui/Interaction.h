#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace ui {

/// The kinds of message box the screens use; each has its standard title and icon.
enum class MessageKind { Warning, Error, Information, Confirmation, Custom };

/// Buttons of a message box. The screens mostly show one OK button. The
/// first button is the default (Enter), except in YesNoDefaultNo: Yes and
/// No with No the default, for a question whose Yes loses the user's work.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };

/// What the user answered: the dialog's modal result.
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

/// The one seam through which every modal interaction passes: message boxes,
/// input boxes, file and folder dialogs and modal forms. The program runs the
/// widget implementation; tests install a scripted one, so no test ever blocks
/// on a dialog.
class Interaction {
public:
    virtual ~Interaction() = default;

    /// A modal message box. An empty title takes the kind's standard title.
    virtual Answer message(MessageKind kind, const QString &title, const QString &text,
                           Buttons buttons = Buttons::Ok, QWidget *owner = nullptr) = 0;
    /// An input box; nothing when the user cancels.
    virtual std::optional<QString> inputText(const QString &title, const QString &prompt,
                                             const QString &initial, QWidget *owner = nullptr) = 0;
    /// A folder picker; nothing when the user cancels.
    virtual std::optional<QString> chooseFolder(const QString &title, const QString &start,
                                                QWidget *owner = nullptr) = 0;
    /// A file-open or file-save dialog; nothing when the user cancels.
    virtual std::optional<QString> chooseFile(bool forSaving, const QString &title, const QString &start,
                                              const QStringList &filters, QWidget *owner = nullptr) = 0;
    /// Shows a dialog modally and returns its result code (OK is 1).
    virtual int execDialog(QDialog &dialog) = 0;
    /// Opens a document with the desktop's opener ("xdg-open"), without
    /// waiting for it; `topic` names a place inside it for viewers that take
    /// one. `whenFailed` runs, later from the event loop, when the opener
    /// cannot be started or ends with a failure (no viewer for the kind, a
    /// viewer that would not start).
    virtual void openDocument(const QString &path, const QString &topic, std::function<void()> whenFailed);

    /// The interaction in force: the widget one unless a test installed another.
    static Interaction &current();
    /// Installs `interaction` (not owned; nullptr restores the widget one).
    static void install(Interaction *interaction);
};

/// The standard title of a message kind ("Aviso", "Erro", "Informação", "Confirmação").
QString standardTitle(MessageKind kind);

} // namespace ui

/*
 * Implements the desktop side of the Interaction seam and the switch between it and an installed
 * replacement. WidgetInteraction builds each message box, input box or file dialog with the
 * Dialogs.h helpers, runs it with exec() and maps the modal result to an Answer or an optional
 * string. current() returns the installed pointer when one is set, otherwise a function-local
 * static WidgetInteraction. openDocument runs the desktop opener as a watched child process and
 * reports a failure through a callback.
 */
#include "platform/ui/Interaction.h"

#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>

namespace ui {

namespace {

// Any code other than Cancel, Yes or No, including the Ok button's, becomes Answer::Ok.
Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Ok;
    }
}

/// What a file or folder dialog returns: the one path chosen, nothing when cancelled.
std::optional<QString> chosen(QFileDialog &dialog)
{
    // An accepted dialog with an empty selection counts as cancelled, and only the first selected
    // path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

/// The real dialogs of the desktop.
class WidgetInteraction final : public Interaction {
public:
    Answer message(MessageKind kind, const QString &title, const QString &text, Buttons buttons,
                   QWidget *owner) override
    {
        return answerOf(buildMessageBox(kind, title, text, buttons, owner)->exec());
    }

    std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &initial,
                                     QWidget *owner) override
    {
        const auto dialog = buildInputDialog(title, prompt, initial, owner);
        if (dialog->exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog->textValue();
    }

    std::optional<QString> chooseFolder(const QString &title, const QString &start, QWidget *owner) override
    {
        // Same builder as chooseFile, but with the first flag set, forSaving false and no filters.
        return chosen(*buildFileDialog(true, false, title, start, {}, owner));
    }

    std::optional<QString> chooseFile(bool forSaving, const QString &title, const QString &start,
                                      const QStringList &filters, QWidget *owner) override
    {
        return chosen(*buildFileDialog(false, forSaving, title, start, filters, owner));
    }

    int execDialog(QDialog &dialog) override { return dialog.exec(); }
};

// Non-owning pointer set by install(); null means current() falls back to the widget interaction.
Interaction *installed = nullptr;

} // namespace

void Interaction::openDocument(const QString &path, const QString &, std::function<void()> whenFailed)
{
    // The desktop's viewers open a file as a whole; none takes a topic. The
    // opener is watched (not started detached) because it reports a kind no
    // viewer takes only through its exit code.
    auto *opener = new QProcess(QCoreApplication::instance());
    // Shared by both signal handlers: it schedules the process for deletion and calls whenFailed
    // only when a callback was given.
    auto failed = [opener, whenFailed = std::move(whenFailed)] {
        opener->deleteLater();
        if (whenFailed)
            whenFailed();
    };
    // Only FailedToStart is handled here, because a process that did start and then crashed also
    // emits finished, which reports it; this keeps whenFailed to one call per opener.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failed();
    });
    // Success is a normal exit with code 0; a non-zero code or a crash exit counts as failure.
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && code == 0)
            opener->deleteLater();
        else
            failed();
    });
    // The opener's output is discarded, not inherited by this program's own streams.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // start() returns at once; the process is parented to the application, so it outlives the
    // screen that asked for the document.
    opener->start(QStringLiteral("xdg-open"), {path});
}

Interaction &Interaction::current()
{
    static WidgetInteraction widgets;
    return installed ? *installed : widgets;
}

void Interaction::install(Interaction *interaction)
{
    installed = interaction;
}

QString standardTitle(MessageKind kind)
{
    // Custom has no standard title, so an empty Custom title stays empty; a value outside the enum
    // falls through to the empty string below.
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("Aviso");
    case MessageKind::Error: return QStringLiteral("Erro");
    case MessageKind::Information: return QStringLiteral("Informação");
    case MessageKind::Confirmation: return QStringLiteral("Confirmação");
    case MessageKind::Custom: return QString();
    }
    return QString();
}

} // namespace ui

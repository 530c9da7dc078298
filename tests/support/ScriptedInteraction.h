#pragma once

#include "platform/ui/Interaction.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

/// An Interaction for tests: records every message box, answers from a queue
/// (OK when empty) and never shows a window. Installs itself while alive.
class ScriptedInteraction final : public ui::Interaction {
public:
    struct Shown {
        ui::MessageKind kind;
        QString title;
        QString text;
        ui::Buttons buttons = ui::Buttons::Ok;
    };

    ScriptedInteraction() { ui::Interaction::install(this); }
    ~ScriptedInteraction() override { ui::Interaction::install(nullptr); }
    ScriptedInteraction(const ScriptedInteraction &) = delete;
    ScriptedInteraction &operator=(const ScriptedInteraction &) = delete;

    std::vector<Shown> messages;
    std::deque<ui::Answer> answers;                      ///< next message-box answers
    std::deque<std::optional<QString>> inputs;           ///< next input-box, folder or file answers
    std::function<int(QDialog &)> onDialog;              ///< drives a modal dialog; result 2 (cancel) when unset
    std::vector<QString> dialogsShown;                        ///< object names (or class names) of modal dialogs
    std::vector<bool> fileDialogsForSaving;                   ///< per file dialog asked for: a save dialog?
    std::vector<std::pair<QString, QString>> documentsOpened; ///< path and topic of each document opened
    bool documentsOpen = true;                                ///< false: the desktop has no viewer

    ui::Answer message(ui::MessageKind kind, const QString &title, const QString &text, ui::Buttons buttons,
                       QWidget *) override
    {
        messages.push_back({kind, title, text, buttons});
        return next(answers, ui::Answer::Ok);
    }
    std::optional<QString> inputText(const QString &, const QString &, const QString &, QWidget *) override
    {
        return next(inputs, std::optional<QString>());
    }
    std::optional<QString> chooseFolder(const QString &, const QString &, QWidget *) override
    {
        return next(inputs, std::optional<QString>());
    }
    std::optional<QString> chooseFile(bool forSaving, const QString &, const QString &, const QStringList &,
                                      QWidget *) override
    {
        fileDialogsForSaving.push_back(forSaving);
        return next(inputs, std::optional<QString>());
    }
    int execDialog(QDialog &dialog) override
    {
        dialogsShown.push_back(dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                                             : dialog.objectName());
        return onDialog ? onDialog(dialog) : 2; // the cancel result
    }

    void openDocument(const QString &path, const QString &topic, std::function<void()> whenFailed) override
    {
        documentsOpened.emplace_back(path, topic);
        if (!documentsOpen && whenFailed)
            whenFailed();
    }

    /// The text of the last message box, or an empty text when none was shown.
    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }

private:
    template <typename T>
    static T next(std::deque<T> &queue, T fallback)
    {
        if (!queue.empty()) {
            fallback = std::move(queue.front());
            queue.pop_front();
        }
        return fallback;
    }
};

} // namespace testsupport

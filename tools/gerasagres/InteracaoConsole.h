#pragma once

#include "platform/ui/Interaction.h"

#include <QStringList>

namespace gerasagres {

/// The runner's dialogs: every message box is printed and answered OK, and
/// every question is answered as cancelled, so a run never waits for anyone.
class InteracaoConsole final : public ui::Interaction {
public:
    InteracaoConsole() { ui::Interaction::install(this); }
    ~InteracaoConsole() override { ui::Interaction::install(nullptr); }
    InteracaoConsole(const InteracaoConsole &) = delete;
    InteracaoConsole &operator=(const InteracaoConsole &) = delete;

    ui::Answer message(ui::MessageKind kind, const QString &title, const QString &text, ui::Buttons buttons,
                       QWidget *owner) override;
    std::optional<QString> inputText(const QString &, const QString &, const QString &, QWidget *) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString &, const QString &, QWidget *) override { return std::nullopt; }
    std::optional<QString> chooseFile(bool, const QString &, const QString &, const QStringList &, QWidget *) override
    {
        return std::nullopt;
    }
    int execDialog(QDialog &) override { return 2; }

    /// The texts shown, in order, as the console printed them.
    QStringList mensagens;
};

/// The console's wording of a screen message: a message that sends the user
/// to a button of the screen gets words that point where the console shows
/// the same thing; every other message is the screen's own.
QString TextoConsole(const QString &textoTela);

} // namespace gerasagres

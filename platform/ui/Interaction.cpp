#include "platform/ui/Interaction.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace ui {

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    case MessageKind::Custom: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Ok;
    }
}

/// The real dialogs of the desktop.
class WidgetInteraction final : public Interaction {
public:
    Answer message(MessageKind kind, const QString &title, const QString &text, Buttons buttons,
                   QWidget *owner) override
    {
        QMessageBox box(iconOf(kind), title.isEmpty() ? standardTitle(kind) : title, text, buttonsOf(buttons), owner);
        return answerOf(box.exec());
    }

    std::optional<QString> inputText(const QString &title, const QString &prompt, const QString &initial,
                                     QWidget *owner) override
    {
        bool ok = false;
        const QString value = QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, initial, &ok);
        return ok ? std::optional<QString>(value) : std::nullopt;
    }

    std::optional<QString> chooseFolder(const QString &title, const QString &start, QWidget *owner) override
    {
        const QString folder = QFileDialog::getExistingDirectory(owner, title, start);
        return folder.isEmpty() ? std::nullopt : std::optional<QString>(folder);
    }

    std::optional<QString> chooseFile(bool forSaving, const QString &title, const QString &start,
                                      const QStringList &filters, QWidget *owner) override
    {
        const QString filter = filters.join(QStringLiteral(";;"));
        const QString file = forSaving ? QFileDialog::getSaveFileName(owner, title, start, filter)
                                       : QFileDialog::getOpenFileName(owner, title, start, filter);
        return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
    }

    int execDialog(QDialog &dialog) override { return dialog.exec(); }
};

Interaction *installed = nullptr;

} // namespace

bool Interaction::openDocument(const QString &path, const QString &)
{
    // The desktop's viewers open a file as a whole; none takes a topic.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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

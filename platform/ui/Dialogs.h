#pragma once

#include "platform/ui/Interaction.h"

#include <QIdentityProxyModel>
#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QInputDialog;
class QMessageBox;
class QWidget;

namespace ui {

/// The system's texts break lines with a carriage return, a line feed, or
/// both; a message box breaks only on a line feed. The text with every break
/// made a line feed.
QString withLineFeeds(const QString &text);

/// The message box Interaction::message shows, built but not shown: plain
/// text (so a "<" in a value never turns it into markup) with its line
/// breaks kept.
std::unique_ptr<QMessageBox> buildMessageBox(MessageKind kind, const QString &title, const QString &text,
                                             Buttons buttons, QWidget *owner);

/// The input box Interaction::inputText shows, built but not shown: wide
/// enough for its whole title beside the title bar's buttons (the window
/// manager cuts a title that does not fit, "Gerad… tórios").
std::unique_ptr<QInputDialog> buildInputDialog(const QString &title, const QString &prompt, const QString &initial,
                                               QWidget *owner);

/// How the file dialogs name a file's size, kind and date: in the program's
/// language and formats (the default locale), never the system's, which the
/// toolkit's own file list follows.
class FileListInProgramLocale : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

/// The toolkit's own file dialog (never the desktop's, which speaks the
/// system's language) listing files through FileListInProgramLocale, its
/// size, kind and date columns as wide as what they show and the dialog
/// wide enough for them beside the names.
/// `folders`: a folder picker; else an open or (`forSaving`) save dialog.
std::unique_ptr<QFileDialog> buildFileDialog(bool folders, bool forSaving, const QString &title,
                                             const QString &start, const QStringList &filters, QWidget *owner);

} // namespace ui

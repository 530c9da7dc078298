#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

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
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The columns of the toolkit's file list.
enum FileColumn { NameColumn, SizeColumn, KindColumn, DateColumn };

// A window no wider or taller than the screen's free area, where there is one.
QSize withinScreen(QSize wanted)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? wanted.boundedTo(screen->availableSize()) : wanted;
}

// The file list's size, kind and date columns follow what they show; the name
// column takes the rest of the width. The places beside it ("Computador")
// read whole too.
void fitFileColumns(QFileDialog &dialog)
{
    if (auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar")))
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth()
                                + places->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    for (int column : {SizeColumn, KindColumn, DateColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

} // namespace

QString withLineFeeds(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

std::unique_ptr<QMessageBox> buildMessageBox(MessageKind kind, const QString &title, const QString &text,
                                             Buttons buttons, QWidget *owner)
{
    auto box = std::make_unique<QMessageBox>(iconOf(kind), title.isEmpty() ? standardTitle(kind) : title, QString(),
                                             buttonsOf(buttons), owner);
    box->setTextFormat(Qt::PlainText);
    box->setText(withLineFeeds(text));
    if (buttons == Buttons::YesNoDefaultNo)
        box->setDefaultButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QInputDialog> buildInputDialog(const QString &title, const QString &prompt, const QString &initial,
                                               QWidget *owner)
{
    auto dialog = std::make_unique<QInputDialog>(owner);
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setTextValue(initial);
    // Title bars print in a bold face on most desktops; beside the title sit
    // the window's icon and three buttons, each about a title bar's height
    // (one and a half lines), and the bar's margins: eight lines in all.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int titleWidth = metrics.horizontalAdvance(title) + 8 * metrics.height();
    // The dialog's layout sets its least width from its contents, so the
    // width goes to the prompt.
    if (auto *label = dialog->findChild<QLabel *>())
        label->setMinimumWidth(withinScreen(QSize(titleWidth, 0)).width());
    return dialog;
}

QVariant FileListInProgramLocale::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    const QLocale locale;
    switch (index.column()) {
    case SizeColumn:
        if (files->isDir(file))
            return QString();
        return locale.formattedDataSize(files->size(file), 1, QLocale::DataSizeTraditionalFormat);
    case KindColumn:
        if (files->isDir(file))
            return QStringLiteral("Pasta");
        break;
    case DateColumn:
        return locale.toString(files->lastModified(file), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}

std::unique_ptr<QFileDialog> buildFileDialog(bool folders, bool forSaving, const QString &title,
                                             const QString &start, const QStringList &filters, QWidget *owner)
{
    auto dialog = std::make_unique<QFileDialog>(owner, title, start);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new FileListInProgramLocale(dialog.get()));
    if (folders) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setNameFilters(filters);
        dialog->setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    }
    fitFileColumns(*dialog);
    dialog->resize(withinScreen(QSize(std::max(dialog->sizeHint().width(), 900), 520)));
    return dialog;
}

} // namespace ui

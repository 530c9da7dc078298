/*
 * Shows a titled, read-only text area with a close button, and centres itself over a main window
 * each time it is shown. The caller fills Memo1 before showing it, and closing goes through
 * reject, which gives result 2.
 */
#include "core/lookup/TFrmVerifica.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmVerifica::TFrmVerifica(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVerifica"));
    setWindowTitle(QStringLiteral("Verificações"));
    resize(560, 400);

    auto *title = new QLabel(QStringLiteral("VERIFICAÇÕES INICIAIS"), this);
    title->setObjectName(QStringLiteral("pTitulo"));
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(32);
    title->setStyleSheet(QStringLiteral("QLabel { color: white; font: bold 12pt \"Tahoma\";"
                                        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                        " stop:0 #0A246A, stop:1 #A6CAF0); }"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);

    auto *close = new QPushButton(QStringLiteral("Fecha&r"), this);
    close->setObjectName(QStringLiteral("btnFechar"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &TFrmVerifica::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(Memo1, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TFrmVerifica::showEvent(QShowEvent *event)
{
    // The reference window is the parent's top-level window. Without a parent, the first visible
    // QMainWindow among the top-level widgets is used; later ones are skipped because main is
    // already set.
    const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (!main && w->isVisible() && qobject_cast<const QMainWindow *>(w))
            main = w;
    }
    if (main) {
        // geometry() is the client area and pos() is the frame, so the offset is the border and
        // title bar. Subtracting it makes move(), which places the frame, centre the client area.
        // Without a reference window the position stays as it is.
        const QPoint frameOffset = geometry().topLeft() - pos();
        move(main->geometry().center() - rect().center() - frameOffset);
    }
    QDialog::showEvent(event);
}

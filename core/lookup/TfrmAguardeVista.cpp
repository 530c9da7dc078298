/*
 * Shows a borderless wait panel with a caption, an hourglass picture and a hidden progress bar,
 * and holds the application's wait cursor while it is visible. m_waitCursor makes each show push
 * the override cursor at most once and each hide or destruction pop it at most once, so Qt's
 * cursor stack stays balanced. The constructor records the panel in frmAguardeVista.
 */
#include "core/lookup/TfrmAguardeVista.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

QPointer<TfrmAguardeVista> frmAguardeVista;

namespace {

const QColor moneyGreen(0xC0, 0xDC, 0xC0); // clMoneyGreen

/// The hourglass picture beside the caption.
QPixmap hourglass(int side)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(QColor(0xE8, 0xC8, 0x60));
    // The second and third corners cross, so the outline forms two triangles that meet at the
    // centre. With side 48, m is 8 and the corners sit at 8 and 40.
    const int m = side / 6;
    const QPolygon glass({QPoint(m, m), QPoint(side - m, m), QPoint(m, side - m), QPoint(side - m, side - m)});
    p.drawPolygon(glass);
    return picture;
}

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(400, 100);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, moneyGreen);
    setPalette(pal);

    auto *picture = new QLabel(this);
    picture->setPixmap(hourglass(48));
    picture->setGeometry(16, 26, 48, 48);

    lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont font(QStringLiteral("Tahoma"), 12);
    font.setBold(true);
    lblCaption->setFont(font);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setGeometry(72, 20, 312, 40);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setGeometry(72, 66, 312, 16);
    ProgressBar->hide();

    // The panel is centred once, at construction, on the primary screen. Without a screen it keeps
    // its default place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // A QPointer, so the global becomes null by itself when this panel is destroyed; a newer panel
    // replaces an older one here.
    frmAguardeVista = this;
}

TfrmAguardeVista::~TfrmAguardeVista()
{
    // This also covers a panel destroyed while still visible. Because the flag is checked, a panel
    // already hidden does not pop the cursor a second time.
    restoreCursor();
}

void TfrmAguardeVista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_waitCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
    // The bar is hidden again on every show, so each showing starts with the caption alone.
    ProgressBar->hide();
    // Painted at once, before the caller's long work holds the event loop.
    QCoreApplication::processEvents();
}

void TfrmAguardeVista::hideEvent(QHideEvent *event)
{
    restoreCursor();
    QDialog::hideEvent(event);
}

void TfrmAguardeVista::restoreCursor()
{
    if (!m_waitCursor)
        return;
    QApplication::restoreOverrideCursor();
    m_waitCursor = false;
}

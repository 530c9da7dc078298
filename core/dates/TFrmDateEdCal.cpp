/*
 * A borderless, always-on-top calendar dialog shared by the date edits, one per unit, created on
 * first use and deleted at application shutdown. openFor places it beside its owner edit, takes
 * the owner's date or today as the active date, and fills a six-week grid that starts on a Sunday.
 * Moving the current cell into another month refills the grid. The arrow buttons step by a month,
 * a year with Shift, or ten years with Ctrl. Double-click or Enter hands the active date to the
 * owner and closes. fitToFont resizes everything when fonts change.
 */
#include "core/dates/TFrmDateEdCal.h"

#include "core/dates/EvDateText.h"
#include "core/dates/TEvCustomDateEdit.h"
#include "platform/text/BrazilianFormat.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QWindow>

namespace {

// The classic sizes, kept as the least the calendar takes; a larger font
// widens the columns and heightens the rows.
constexpr int calendarWidth = 179;
constexpr int calendarHeight = 131;
constexpr int monthPanelHeight = 16;
constexpr int columnWidth = 25;
constexpr int rowHeight = 15;
constexpr int weeks = 6;
constexpr int smallButtonWidth = 15;
constexpr int smallButtonHeight = 13;
constexpr int textMargin = 2; // each side of a day or a day name

// The classic desktop's caption and face colours the calendar is drawn in.
const QColor activeCaption(0x0A, 0x24, 0x6A);
const QColor captionText(Qt::white);
const QColor inactiveCaption(0x80, 0x80, 0x80);
const QColor inactiveCaptionText(0xD4, 0xD0, 0xC8);
const QColor buttonFace(0xD4, 0xD0, 0xC8);
const QColor grayText(0x80, 0x80, 0x80);
const QColor formColour(0x00, 0x00, 0x40);     // $400000
const QColor activeMonthPanel(0x2B, 0x44, 0x53); // $53442B

// Slot 0 holds the Plain calendar and slot 1 the DataAware one. Both are parentless dialogs owned
// only by these pointers.
TFrmDateEdCal *calendars[2] = {nullptr, nullptr};

void deleteCalendars()
{
    // The pointer is taken by reference so each slot is also reset to null.
    for (TFrmDateEdCal *&calendar : calendars) {
        delete calendar;
        calendar = nullptr;
    }
}

QPixmap arrowPicture(bool right)
{
    QPixmap picture(7, 7);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    // Four vertical lines shrink from 7 pixels to 1 and form a triangle. For the right arrow, i=0
    // draws x=1 from y 0 to 6, and i=3 draws the tip at x=4, y=3. The left arrow mirrors it with
    // x=5-i.
    for (int i = 0; i < 4; ++i) {
        const int x = right ? 1 + i : 5 - i;
        p.drawLine(x, i, x, 6 - i);
    }
    return picture;
}

QPixmap closePicture()
{
    QPixmap picture(7, 7);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(0, 0, 6, 6);
    p.drawLine(0, 6, 6, 0);
    return picture;
}

QToolButton *smallButton(QWidget *parent, const QPixmap &picture, const QRect &geometry)
{
    auto *button = new QToolButton(parent);
    // The buttons never take focus, so Enter and Esc keep reaching the grid's filter.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setGeometry(geometry);
    return button;
}

} // namespace

TFrmDateEdCal &TFrmDateEdCal::instance(Unit unit)
{
    // A unit other than Plain always maps to slot 1.
    TFrmDateEdCal *&calendar = calendars[unit == Unit::Plain ? 0 : 1];
    if (!calendar) {
        // The post routine is registered only when the first calendar is created, because both
        // slots are empty only then.
        if (!calendars[0] && !calendars[1])
            qAddPostRoutine(deleteCalendars);
        calendar = new TFrmDateEdCal();
    }
    return *calendar;
}

bool TFrmDateEdCal::closeFor(const TEvCustomDateEdit *edit)
{
    for (TFrmDateEdCal *calendar : calendars) {
        // Only a visible calendar opened for this very edit is closed. The true result lets the
        // edit consume its Esc.
        if (calendar && calendar->isVisible() && calendar->m_owner == edit) {
            calendar->close();
            return true;
        }
    }
    return false;
}

TFrmDateEdCal::TFrmDateEdCal() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmDateEdCal"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, formColour);
    setPalette(pal);

    PanBack = new QFrame(this);
    PanBack->setObjectName(QStringLiteral("PanBack"));
    PanBack->setFrameShape(QFrame::Box);
    PanBack->setLineWidth(1);
    buildMonthPanel();
    buildGrid();
    setCaptionColours(false);
    // fitToFont runs last because it measures the grid headers and positions the month panel's
    // buttons.
    fitToFont();
}

void TFrmDateEdCal::fitToFont()
{
    ensurePolished(); // a style sheet may still change the fonts measured below
    const QFontMetrics cells = StrGrid->fontMetrics();
    const QFontMetrics names = StrGrid->horizontalHeader()->fontMetrics();
    // A column must fit "00" and every day name, each with 2 pixels of margin on both sides.
    int column = qMax(columnWidth, cells.horizontalAdvance(QStringLiteral("00")) + 2 * textMargin);
    for (int c = 0; c < 7; ++c)
        column = qMax(column, names.horizontalAdvance(StrGrid->horizontalHeaderItem(c)->text()) + 2 * textMargin);
    const int row = qMax(rowHeight, qMax(cells.height(), names.height()) + textMargin);
    const int panel = qMax(monthPanelHeight, PanMonth->fontMetrics().height() + textMargin);

    for (QHeaderView *header : {StrGrid->horizontalHeader(), StrGrid->verticalHeader()}) {
        header->setMinimumSectionSize(0); // the style's minimum would outgrow the rows
        header->setDefaultSectionSize(header == StrGrid->horizontalHeader() ? column : row);
    }
    for (int c = 0; c < 7; ++c)
        StrGrid->setColumnWidth(c, column);
    for (int r = 0; r < weeks; ++r)
        StrGrid->setRowHeight(r, row);
    // The day-name row is as tall as a week row, which the height below counts as the seventh row.
    StrGrid->horizontalHeader()->setFixedHeight(row);

    // With the classic 25-pixel columns, 7 × 25 + 4 = 179, which is exactly the classic width.
    const int width = qMax(calendarWidth, 7 * column + 4);
    // With classic sizes, 16 + 7 × 15 + 4 = 125, so the classic height of 131 stands until the
    // fonts grow.
    const int height = qMax(calendarHeight, panel + (weeks + 1) * row + 4);
    setFixedSize(width, height);
    PanBack->setGeometry(0, 0, width, height);
    PanMonth->setGeometry(1, 1, width - 2, panel);
    // The stepper and the close button keep to the caption's right end.
    const int top = (panel - smallButtonHeight + 1) / 2;
    BtnClose->move(PanMonth->width() - smallButtonWidth - 3, top);
    // At width 179 the panel is 177 wide, so the close button sits at x = 177 − 15 − 3 = 159 and
    // the stepper at 159 − 2 − 30 = 127.
    UpDownMonth->move(BtnClose->x() - 2 - 2 * smallButtonWidth, top);
    StrGrid->setGeometry(1, 1 + panel, width - 2, height - 2 - panel);
}

void TFrmDateEdCal::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The constructor's setFont comes before buildGrid, so the grid check skips that early font
    // change.
    if (event->type() == QEvent::FontChange && StrGrid)
        fitToFont();
}

void TFrmDateEdCal::buildMonthPanel()
{
    PanMonth = new QLabel(PanBack);
    PanMonth->setObjectName(QStringLiteral("PanMonth"));
    PanMonth->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PanMonth->setContentsMargins(3, 0, 3, 0);
    PanMonth->setAutoFillBackground(true);
    // The filter lets the caption drag the window.
    PanMonth->installEventFilter(this);

    UpDownMonth = new QWidget(PanMonth);
    UpDownMonth->setObjectName(QStringLiteral("UpDownMonth"));
    UpDownMonth->resize(2 * smallButtonWidth, smallButtonHeight);
    QToolButton *left = smallButton(UpDownMonth, arrowPicture(false), QRect(0, 0, smallButtonWidth, smallButtonHeight));
    QToolButton *right =
        smallButton(UpDownMonth, arrowPicture(true), QRect(smallButtonWidth, 0, smallButtonWidth, smallButtonHeight));
    left->setObjectName(QStringLiteral("UpDownMonthLeft"));
    right->setObjectName(QStringLiteral("UpDownMonthRight"));
    // The modifiers are read at click time, so Shift or Ctrl on a click steps years instead of
    // months.
    connect(left, &QToolButton::clicked, this, [this] { step(-1, QGuiApplication::keyboardModifiers()); });
    connect(right, &QToolButton::clicked, this, [this] { step(1, QGuiApplication::keyboardModifiers()); });

    BtnClose = smallButton(PanMonth, closePicture(), QRect(0, 0, smallButtonWidth, smallButtonHeight));
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(BtnClose, &QToolButton::clicked, this, &QWidget::close);
}

void TFrmDateEdCal::buildGrid()
{
    StrGrid = new QTableWidget(weeks, 7, PanBack);
    StrGrid->setObjectName(QStringLiteral("StrGrid"));
    StrGrid->setFrameShape(QFrame::NoFrame);
    StrGrid->setShowGrid(false);
    StrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGrid->setTabKeyNavigation(true);
    StrGrid->verticalHeader()->hide();
    StrGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StrGrid->horizontalHeader()->setHighlightSections(false);
    StrGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // Sunday first, as the grid's weeks run.
    QStringList names{text::BrazilianFormat::shortDayName(7)};
    for (int day = 1; day <= 6; ++day)
        names << text::BrazilianFormat::shortDayName(day);
    StrGrid->setHorizontalHeaderLabels(names);
    StrGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: %1; background: %2; border: none; padding: 0px; }")
            .arg(activeCaption.name(), buttonFace.name()));

    QPalette pal = StrGrid->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // Both groups get the caption colours, so the current day stays highlighted the same way
        // when the calendar loses focus.
        pal.setColor(group, QPalette::Highlight, activeCaption);
        pal.setColor(group, QPalette::HighlightedText, captionText);
    }
    StrGrid->setPalette(pal);

    for (int row = 0; row < weeks; ++row) {
        for (int column = 0; column < 7; ++column) {
            // The items are made once. fill only rewrites their text and date data.
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            StrGrid->setItem(row, column, item);
        }
    }
    connect(StrGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { cellChanged(row, column); });
    // choose takes no cell. The click's currentCellChanged has already made the clicked day the
    // active date.
    connect(StrGrid, &QTableWidget::cellDoubleClicked, this, &TFrmDateEdCal::choose);
    StrGrid->installEventFilter(this);
    // The grid gets keys and font changes, and its viewport gets the drag's mouse events.
    StrGrid->viewport()->installEventFilter(this);
}

QPoint TFrmDateEdCal::placement(const QPoint &origin, const QSize &edit, const QSize &size, const QRect &desktop)
{
    // If the calendar would pass the desktop's right edge, its right edge aligns with the edit's.
    // Example: on a 1024×768 desktop, an edit 120×21 at (900,100) and a 179×131 calendar give left
    // = 900 + 120 − 179 − 2 = 839. Since 768 is not less than 231, top = 100 + 21 − 3 = 118, just
    // under the edit.
    const int left = desktop.x() + desktop.width() < origin.x() + size.width()
                         ? origin.x() + edit.width() - size.width() - 2
                         : origin.x() - 2;
    const int top = desktop.y() + desktop.height() < origin.y() + size.height()
                        ? origin.y() - size.height() - 2
                        : origin.y() + edit.height() - 3;
    return QPoint(left, top);
}

void TFrmDateEdCal::openFor(TEvCustomDateEdit *owner)
{
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    const QScreen *screen = owner->screen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
    // The size is fixed before placement reads it.
    fitToFont();
    move(placement(origin, owner->size(), size(), desktop));
    // A dialog of the edit's window for the window manager, which then gives
    // it the keyboard rather than leaving the keys with the form behind.
    winId();
    // winId() has just created the native window, so windowHandle is normally available here.
    if (QWindow *window = windowHandle())
        window->setTransientParent(owner->window()->windowHandle());
    m_owner = owner;
    // An empty owner opens on today.
    m_activeDate = owner->DateEmpty() ? EvDateText::today() : owner->DateValue();
    fill();
}

QDate TFrmDateEdCal::cellDate(int row, int column) const
{
    const QTableWidgetItem *item = StrGrid->item(row, column);
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

void TFrmDateEdCal::fill()
{
    const QDate first(m_activeDate.year(), m_activeDate.month(), 1);
    // The grid starts on the Sunday on or before the 1st.
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    // Forty-two days always cover a month, since the 31st is at most day 6 + 31 = 37.
    for (int i = 0; i < weeks * 7; ++i) {
        const QDate day = start.addDays(i);
        QTableWidgetItem *item = StrGrid->item(i / 7, i % 7);
        item->setText(QString::number(day.day()));
        item->setData(Qt::UserRole, day);
        const bool otherMonth = day.month() != m_activeDate.month() || day.year() != m_activeDate.year();
        if (otherMonth)
            item->setForeground(grayText);
        else
            item->setData(Qt::ForegroundRole, QVariant());
    }
    QString caption = text::BrazilianFormat::longMonthName(m_activeDate.month()) + QLatin1Char('/')
                      + QStringLiteral("%1").arg(m_activeDate.year(), 4, 10, QLatin1Char('0'));
    // Only a lowercase a–z first letter is raised to a capital.
    if (caption.at(0) >= QLatin1Char('a') && caption.at(0) <= QLatin1Char('z'))
        caption[0] = caption.at(0).toUpper();
    PanMonth->setText(caption);

    // setCurrentCell raises currentCellChanged, and this flag keeps cellChanged from taking that
    // as a user move.
    m_changingCel = true;
    // The active date lies in the filled month, so at is between 0 and 41.
    const qint64 at = start.daysTo(m_activeDate);
    StrGrid->setCurrentCell(int(at / 7), int(at % 7));
    m_changingCel = false;
}

void TFrmDateEdCal::cellChanged(int row, int column)
{
    // A cleared current cell reports −1 for its row and column.
    if (m_changingCel || row < 0 || column < 0)
        return;
    const QDate day = cellDate(row, column);
    const bool otherMonth = day.month() != m_activeDate.month() || day.year() != m_activeDate.year();
    m_activeDate = day;
    // Moving onto a grey day makes it active and rebuilds the grid around its month.
    if (otherMonth)
        fill();
}

void TFrmDateEdCal::step(int direction, Qt::KeyboardModifiers modifiers)
{
    int year = m_activeDate.year();
    int month = m_activeDate.month();
    if (modifiers & Qt::ShiftModifier) {
        year += direction;
    } else if (modifiers & Qt::ControlModifier) {
        year += 10 * direction;
    } else {
        month += direction;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
    }
    // A step that would leave years 1 to 9999 is ignored, and the active date stays.
    if (year < 1 || year > 9999)
        return;
    // The day is clamped to the new month, so stepping forward from 31 January gives 28 or 29
    // February.
    m_activeDate = QDate(year, month, qMin(m_activeDate.day(), EvDateText::monthLength(month, year)));
    fill();
}

void TFrmDateEdCal::choose()
{
    // Without an owner the calendar only closes.
    if (m_owner)
        m_owner->calendarChose(m_activeDate);
    close();
}

void TFrmDateEdCal::setCaptionColours(bool active)
{
    QPalette pal = PanMonth->palette();
    pal.setColor(QPalette::Window, active ? activeMonthPanel : inactiveCaption);
    pal.setColor(QPalette::WindowText, active ? captionText : inactiveCaptionText);
    PanMonth->setPalette(pal);
}

bool TFrmDateEdCal::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        setCaptionColours(true);
    } else if (event->type() == QEvent::WindowDeactivate) {
        setCaptionColours(false);
        // When AutoHideCalendar is set, clicking away from the calendar closes it without choosing
        // a date.
        if (m_owner && m_owner->AutoHideCalendar())
            close();
    }
    return QDialog::event(event);
}

bool TFrmDateEdCal::eventFilter(QObject *watched, QEvent *event)
{
    // The focus colouring may set the grid a font of its own while it is shown.
    if (watched == StrGrid && event->type() == QEvent::FontChange)
        fitToFont();
    if (watched == StrGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    // The borderless calendar is dragged by its month caption or its grid.
    if (watched == PanMonth || watched == StrGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press position is kept in the watched widget's coordinates, and each move with
            // the left button shifts the window by the difference.
            m_last = static_cast<QMouseEvent *>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & Qt::LeftButton)
                move(pos() + mouse->position().toPoint() - m_last);
        }
    }
    return QDialog::eventFilter(watched, event);
}

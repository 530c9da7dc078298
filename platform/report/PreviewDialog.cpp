/*
 * Runs the print preview dialog. The constructor builds a page view inside a scroll area, an
 * outline tree beside it in a splitter, a toolbar and a status line, all over the dialog's own
 * copy of the document. Every navigation path (toolbar, page box, outline, search) ends in
 * showPage, which moves the view and then syncs the page box and status text. Zoom changes go
 * through setZoom, which drives the view and keeps the zoom combo box in step. Printing, PDF
 * export, messages and file choice all run through ui::Interaction.
 */
#include "platform/report/PreviewDialog.h"

#include "platform/report/PageView.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Interaction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

// The zoom list: fitting choices first, then fixed percentages.
const int fixedZooms[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// Combo box positions. The two fitting entries come first, so fixedZooms[i] sits at index
// firstFixedIndex + i.
constexpr int fitPageIndex = 0, fitWidthIndex = 1, firstFixedIndex = 2;
// Item data roles: each outline item carries its target page and vertical position here.
constexpr int pageRole = Qt::UserRole, yRole = Qt::UserRole + 1;

// Mirrors the outline tree recursively. Nodes with no parent item become top-level items of the
// tree; the others become children of the item made for their parent.
void addOutlineNodes(const std::vector<OutlineNode> &nodes, QTreeWidgetItem *parent, QTreeWidget *tree)
{
    for (const OutlineNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.title);
        item->setData(0, pageRole, node.page);
        item->setData(0, yRole, node.y);
        addOutlineNodes(node.children, item, tree);
    }
}

} // namespace

// The view and every later step use m_document, not the moved-from parameter. The toolbar and
// splitter must exist before setZoom and showPage run, because both update controls that those
// steps create.
PreviewDialog::PreviewDialog(Document document, QWidget *parent) : QDialog(parent), m_document(std::move(document))
{
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(m_document.title.isEmpty() ? QStringLiteral("Visualização")
                                              : QStringLiteral("Visualização - %1").arg(m_document.title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_view = new PageView(m_document);
    m_scroll = new QScrollArea;
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_outline = new QTreeWidget;
    m_outline->setHeaderLabel(QStringLiteral("Estrutura"));
    m_splitter = new QSplitter;
    m_splitter->addWidget(m_outline);
    m_splitter->addWidget(m_scroll);
    m_splitter->setStretchFactor(1, 1);
    m_status = new QLabel;
    buildToolBar();
    buildOutline();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tools);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_status);

    // A zoom of zero or below in the definition falls back to 100%.
    setZoom(m_document.preview.zoom > 0 ? m_document.preview.zoom : 100);
    showPage(0);
}

PreviewDialog::~PreviewDialog() = default;

// The dialog lives on the stack for the whole modal run and is destroyed when the user closes it.
void PreviewDialog::preview(Document document, QWidget *parent)
{
    PreviewDialog dialog(std::move(document), parent);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    ui::Interaction::current().execDialog(dialog);
}

// icon prefers the theme icon and falls back to a style pixmap. add creates a toolbar action with
// a shortcut and connects its trigger to the given callable.
void PreviewDialog::buildToolBar()
{
    m_tools = new QToolBar;
    m_tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto icon = [this](const char *theme, QStyle::StandardPixmap fallback) {
        return QIcon::fromTheme(QLatin1String(theme), style()->standardIcon(fallback));
    };
    const auto add = [this](const QIcon &image, const QString &text, const QKeySequence &key, auto slot) {
        QAction *action = m_tools->addAction(image, text);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(icon("document-print", QStyle::SP_DialogSaveButton), QStringLiteral("Imprimir"), QKeySequence::Print,
        [this] { print(); });
    add(icon("document-save-as", QStyle::SP_FileIcon), QStringLiteral("Exportar PDF"), QKeySequence::Save,
        [this] { exportPdf(); });
    m_tools->addSeparator();
    add(icon("go-first", QStyle::SP_MediaSkipBackward), QStringLiteral("Primeira"), QKeySequence::MoveToStartOfDocument,
        [this] { showPage(0); });
    add(icon("go-previous", QStyle::SP_MediaSeekBackward), QStringLiteral("Anterior"), QKeySequence::MoveToPreviousPage,
        [this] { showPage(currentPage() - 1); });
    m_pageBox = new QSpinBox;
    // For a document with no pages the range is still 1..1, because a spin box needs a range it
    // can hold.
    m_pageBox->setRange(1, std::max(1, m_document.pageCount()));
    // The box counts from 1 and showPage counts from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    m_tools->addWidget(m_pageBox);
    m_pageCount = new QLabel(QStringLiteral(" de %1 ").arg(m_document.pageCount()));
    m_tools->addWidget(m_pageCount);
    add(icon("go-next", QStyle::SP_MediaSeekForward), QStringLiteral("Próxima"), QKeySequence::MoveToNextPage,
        [this] { showPage(currentPage() + 1); });
    add(icon("go-last", QStyle::SP_MediaSkipForward), QStringLiteral("Última"), QKeySequence::MoveToEndOfDocument,
        [this] { showPage(m_document.pageCount() - 1); });
    m_tools->addSeparator();
    m_zoomBox = new QComboBox;
    m_zoomBox->addItems({QStringLiteral("Página inteira"), QStringLiteral("Largura da página")});
    for (int percent : fixedZooms)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent));
    connect(m_zoomBox, &QComboBox::activated, this, &PreviewDialog::zoomChosen);
    m_tools->addWidget(m_zoomBox);
    add(QIcon::fromTheme(QStringLiteral("zoom-out")), QStringLiteral("-"), QKeySequence::ZoomOut,
        [this] { setZoom(zoom() - 10); })
        ->setToolTip(QStringLiteral("Reduzir"));
    add(QIcon::fromTheme(QStringLiteral("zoom-in")), QStringLiteral("+"), QKeySequence::ZoomIn,
        [this] { setZoom(zoom() + 10); })
        ->setToolTip(QStringLiteral("Ampliar"));
    m_tools->addSeparator();
    m_findText = new QLineEdit;
    m_findText->setPlaceholderText(QStringLiteral("Localizar texto"));
    m_findText->setMaximumWidth(220);
    connect(m_findText, &QLineEdit::returnPressed, this, [this] { findNext(m_findText->text()); });
    m_tools->addWidget(m_findText);
    add(icon("edit-find", QStyle::SP_FileDialogContentsView), QStringLiteral("Localizar"), QKeySequence::FindNext,
        [this] { findNext(m_findText->text()); });
    // This action belongs to the dialog rather than the toolbar, so the Find shortcut focuses the
    // search field without adding a button. qOverload<> selects the setFocus overload that takes
    // no arguments.
    QAction *focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, m_findText, qOverload<>(&QLineEdit::setFocus));
    addAction(focusFind);
    m_tools->addSeparator();
    add(icon("window-close", QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), QKeySequence(),
        [this] { reject(); });
}

void PreviewDialog::buildOutline()
{
    addOutlineNodes(m_document.outline, nullptr, m_outline);
    m_outline->expandToDepth(0);
    connect(m_outline, &QTreeWidget::itemClicked, this, &PreviewDialog::outlineChosen);
    connect(m_outline, &QTreeWidget::itemActivated, this, &PreviewDialog::outlineChosen);
    m_outline->setVisible(m_document.preview.outline);
    m_splitter->setSizes({220, 800});
}

int PreviewDialog::currentPage() const
{
    return m_view->page();
}

// The search position is reset to the start of the page the view actually settled on, which it
// reads back from the view rather than from the argument. A later findNext therefore searches from
// this page.
void PreviewDialog::showPage(int page)
{
    m_view->setPage(page);
    m_lastHit = TextHit{m_view->page(), -1};
    updatePageControls();
}

void PreviewDialog::updatePageControls()
{
    // Blocking stops the valueChanged connection from calling showPage again while the box is set.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(currentPage() + 1);
    m_status->setText(QStringLiteral(" Página %1 de %2").arg(currentPage() + 1).arg(m_document.pageCount()));
}

double PreviewDialog::zoom() const
{
    return m_view->zoom();
}

// The combo box shows a fixed entry only when the rounded percent equals one exactly. For 150,
// std::find returns offset 5, so the combo index is 7. For 110 the offset equals the array size,
// so the index is -1 and the combo shows no entry.
void PreviewDialog::setZoom(double percent)
{
    m_view->setZoom(percent);
    const int index = int(std::find(std::begin(fixedZooms), std::end(fixedZooms), qRound(percent)) -
                          std::begin(fixedZooms));
    m_zoomBox->setCurrentIndex(index < int(std::size(fixedZooms)) ? firstFixedIndex + index : -1);
}

// The page's width in pixels at 100% is its width in millimetres times logicalDpiX / 25.4. For
// example, 210 mm at 96 dpi is about 793.7 px, and a viewport of 830 px gives 800 / 793.7, about
// 100.8%.
void PreviewDialog::fitWidth()
{
    const double available = m_scroll->viewport()->width() - 30;
    setZoom(100.0 * available / (m_document.pageWidth * m_view->logicalDpiX() / 25.4));
    // setZoom may have cleared the selection or picked a fixed entry, so the fit choice is
    // selected again afterwards.
    m_zoomBox->setCurrentIndex(fitWidthIndex);
}

// The zoom is the smaller of the width and height ratios, so the whole page fits. Thirty pixels
// are left free in each direction, as in fitWidth.
void PreviewDialog::fitPage()
{
    const double perMm = m_view->logicalDpiX() / 25.4;
    const double byWidth = (m_scroll->viewport()->width() - 30) / (m_document.pageWidth * perMm);
    const double byHeight = (m_scroll->viewport()->height() - 30) / (m_document.pageHeight * perMm);
    setZoom(100.0 * std::min(byWidth, byHeight));
    m_zoomBox->setCurrentIndex(fitPageIndex);
}

void PreviewDialog::zoomChosen(int index)
{
    if (index == fitPageIndex)
        fitPage();
    else if (index == fitWidthIndex)
        fitWidth();
    else
        setZoom(fixedZooms[index - firstFixedIndex]);
}

// Both click and activation lead here. The page is shown first, and the outline's y value is then
// scrolled to within that page.
void PreviewDialog::outlineChosen(QTreeWidgetItem *item)
{
    if (!item)
        return;
    showPage(item->data(0, pageRole).toInt());
    scrollTo(item->data(0, yRole).toDouble());
}

// Scales the outline's y by the view's dotsPerMm to get a scroll bar value.
void PreviewDialog::scrollTo(double yMm)
{
    m_scroll->verticalScrollBar()->setValue(int(yMm * m_view->dotsPerMm()));
}

bool PreviewDialog::findNext(const QString &text)
{
    // The search continues from m_lastHit, whose item is -1 right after any showPage.
    const std::optional<TextHit> hit = m_document.find(text, m_lastHit);
    if (!hit) {
        ui::Interaction::current().message(ui::MessageKind::Information, QStringLiteral("Localizar"),
                                           QStringLiteral("Texto não encontrado: \"%1\"").arg(text), ui::Buttons::Ok,
                                           this);
        return false;
    }
    showPage(hit->page);
    // This assignment must come after showPage, because showPage resets m_lastHit. In the other
    // order, the next search would start again from the page start and find the same hit.
    m_lastHit = *hit;
    const auto &item = std::get<TextItem>(m_document.pages[std::size_t(hit->page)].items[std::size_t(hit->item)]);
    m_view->setHighlight(item.box);
    const double dots = m_view->dotsPerMm();
    // The center of the hit box is converted to view pixels, and ensureVisible keeps it 50 px
    // horizontally and 80 px vertically from the viewport edges.
    m_scroll->ensureVisible(int(item.box.center().x() * dots), int(item.box.center().y() * dots), 50, 80);
    return true;
}

bool PreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer gets the document's paper before the dialog opens, so the dialog shows that
    // paper. setMinMax limits the page range the user can pick to the document's pages.
    PrintJob::configure(printer, m_document);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    if (ui::Interaction::current().execDialog(dialog) != QDialog::Accepted)
        return false;
    try {
        PrintJob::print(m_document, printer);
    } catch (const ReportError &error) {
        showError(error.message());
        return false;
    }
    return true;
}

// The save dialog starts in the user's documents folder with the definition's file name. Returns
// false when the user cancels, when the chosen path is empty, or when writing fails.
bool PreviewDialog::exportPdf()
{
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(m_document.preview.fileName);
    const std::optional<QString> chosen = ui::Interaction::current().chooseFile(
        true, QStringLiteral("Exportar para PDF"), start, {QStringLiteral("Arquivo PDF (*.pdf)")}, this);
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    // The extension check ignores case. "notas" becomes "notas.pdf" and "NOTAS.PDF" is kept as it
    // is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    try {
        PdfWriter::write(m_document, path);
    } catch (const ReportError &error) {
        showError(error.message());
        return false;
    }
    return true;
}

void PreviewDialog::showError(const QString &message)
{
    ui::Interaction::current().message(ui::MessageKind::Error, QString(), message, ui::Buttons::Ok, this);
}

} // namespace report

#pragma once

#include "platform/report/Document.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class PageView;

/// The print preview: one page at a time at a chosen zoom, page by page
/// navigation, printing through the print dialog, export to PDF, an outline
/// of pages and groups, and text search. Its dialogs go through
/// ui::Interaction, so tests drive it without a window ever blocking.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    explicit PreviewDialog(Document document, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    /// Shows a document modally and maximised, at its definition's zoom; returns
    /// when the user closes the preview.
    static void preview(Document document, QWidget *parent = nullptr);

    const Document &document() const { return m_document; }
    /// The page shown, counted from 0.
    int currentPage() const;
    void showPage(int page);
    double zoom() const;
    void setZoom(double percent);
    void fitWidth();
    void fitPage();
    /// Shows the next occurrence of `text` after the last one found,
    /// highlighted; tells the user and returns false when there is none.
    bool findNext(const QString &text);
    QTreeWidget *outline() const { return m_outline; }
    /// Prints through the print dialog; true when the user printed.
    bool print();
    /// Writes a PDF file chosen in the save dialog; true when written.
    bool exportPdf();

private:
    void buildToolBar();
    void buildOutline();
    void updatePageControls();
    void zoomChosen(int index);
    void outlineChosen(QTreeWidgetItem *item);
    void scrollTo(double yMm);
    void showError(const QString &message);

    Document m_document;
    QToolBar *m_tools = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeWidget *m_outline = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLineEdit *m_findText = nullptr;
    QLabel *m_status = nullptr;
    TextHit m_lastHit;
};

} // namespace report

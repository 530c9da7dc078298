/*
 * Sends a document to a printer in two steps: configure sets the paper to the document's size with
 * no printer margins, and print draws the chosen range through a PageRenderer.
 */
#include "platform/report/PrintJob.h"

#include "platform/report/Document.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"

#include <QPainter>
#include <QPrinter>

namespace report {

void PrintJob::configure(QPrinter &printer, const Document &document)
{
    const bool landscape = document.pageWidth > document.pageHeight;
    // QPageSize takes portrait dimensions and the orientation turns them. A 297×210 mm document
    // becomes a 210×297 size marked Landscape.
    const QSizeF portrait = landscape ? QSizeF(document.pageHeight, document.pageWidth)
                                      : QSizeF(document.pageWidth, document.pageHeight);
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                                      QPageLayout::Millimeter));
    printer.setFullPage(true);
    printer.setDocName(document.title);
    // A range of 0..0 means all pages, which print relies on.
    printer.setFromTo(0, 0);
}

void PrintJob::print(const Document &document, QPrinter &printer)
{
    // The printer's range counts from 1 and pages count from 0. A range of 2..5 on a 3-page
    // document prints pages 1 and 2. With no pages, last is -1 and nothing is drawn.
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), document.pageCount()) - 1
                                          : document.pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível abrir a impressora \"%1\".").arg(printer.printerName()));
    // The renderer is given the printer's dots per millimetre.
    PageRenderer renderer(document, printer.resolution() / 25.4);
    for (int page = first; page <= last; ++page) {
        // A new sheet is started before every page except the first.
        if (page > first)
            printer.newPage();
        renderer.render(painter, page);
    }
    painter.end();
}

} // namespace report

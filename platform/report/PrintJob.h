#pragma once

class QPrinter;

namespace report {

struct Document;

/// Sends a laid-out document to a printer: the printer's paper is set to the
/// document's page size and orientation, with no margins of its own (the
/// layout already has them), and the pages the print dialog chose are drawn.
class PrintJob {
public:
    /// Sets the printer's page layout to the document's pages.
    static void configure(QPrinter &printer, const Document &document);
    /// Prints the pages from printer.fromPage() to printer.toPage() (all when
    /// both are 0); throws ReportError when the printer cannot be opened.
    static void print(const Document &document, QPrinter &printer);
};

} // namespace report

#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace report {

struct Document;

/// Writes a laid-out document as PDF, straight from the page model: text in
/// the report's own fonts (embedded, reduced to the glyphs used, with their
/// Unicode so the text can be searched and copied), lines, boxes and
/// pictures, at the positions the layout gave them. It draws from the same
/// glyphs and advances as the layout, so a PDF page shows exactly what the
/// preview shows; and it is fast enough for listings of thousands of pages.
class PdfWriter {
public:
    /// Writes to a file (replaced only once complete); throws ReportError
    /// when it cannot be written.
    static void write(const Document &document, const QString &path);
    /// Writes to an open device; throws ReportError when writing fails.
    static void write(const Document &document, QIODevice &device);
};

} // namespace report

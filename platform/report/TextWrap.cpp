/*
 * Breaks text into lines by adding up a FontFace's glyph advances in font units. wrap splits the
 * text into paragraphs and turns the width into font units once. It then hands each non-empty
 * paragraph to wrapParagraph, which appends that paragraph's lines to the shared list.
 */
#include "platform/report/TextWrap.h"

#include "platform/report/FontFace.h"

#include <QRegularExpression>

namespace report {

namespace {

void wrapParagraph(const QString &text, const FontFace &face, double maxUnits, QStringList &lines)
{
    qsizetype start = 0;
    while (start < text.size()) {
        double width = 0;
        qsizetype lastSpace = -1;
        qsizetype end = start;
        for (; end < text.size(); ++end) {
            const QChar c = text[end];
            width += face.advance(face.glyph(c));
            // Blanks never end a line, so trailing blanks may run past the width; the loop below
            // drops them after the cut.
            if (width > maxUnits && !c.isSpace())
                break;
            if (c.isSpace())
                lastSpace = end;
        }
        if (end >= text.size()) {
            lines << text.mid(start);
            return;
        }
        // Break after the last blank; a word wider than the box breaks where it
        // overflows, keeping at least one character on the line.
        const qsizetype cut = lastSpace > start ? lastSpace : std::max(end, start + 1);
        lines << text.mid(start, cut - start);
        start = cut;
        while (start < text.size() && text[start].isSpace())
            ++start;
    }
}

} // namespace

QStringList TextWrap::paragraphs(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

QStringList TextWrap::wrap(const QString &text, const FontFace &face, double points, double widthMm)
{
    // The width in ems times units per em: at 72 points an em is 25.4 mm, so a 50.8 mm box at 1000
    // units per em holds 2000 units.
    const double maxUnits = widthMm / (points * 25.4 / 72.0) * face.unitsPerEm();
    QStringList lines;
    for (const QString &paragraph : paragraphs(text)) {
        // An empty paragraph still gives one empty line, so blank lines survive.
        if (paragraph.isEmpty())
            lines << QString();
        else
            wrapParagraph(paragraph, face, maxUnits, lines);
    }
    return lines;
}

} // namespace report

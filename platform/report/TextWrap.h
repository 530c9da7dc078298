#pragma once

#include <QString>
#include <QStringList>

namespace report {

class FontFace;

/// Breaks text into the lines a box of a given width holds: at line breaks
/// ("\r\n", "\r" or "\n"), then between words, and inside a word only when the
/// word alone is wider than the box.
class TextWrap {
public:
    /// The explicit lines of a text.
    static QStringList paragraphs(const QString &text);
    /// The lines of `text` at `points` in `face` within `widthMm`.
    static QStringList wrap(const QString &text, const FontFace &face, double points, double widthMm);
};

} // namespace report

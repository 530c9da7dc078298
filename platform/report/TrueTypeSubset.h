#pragma once

#include <QByteArray>
#include <vector>

namespace report {

class FontFace;

/// A TrueType font program holding only the outlines of the glyphs a document
/// uses (and the glyphs composite glyphs are built of), for embedding in a
/// PDF. Glyph numbers stay as in the original font, so text can be written by
/// glyph number (Identity mapping); the outlines of unused glyphs are left
/// empty, which is what makes the program small.
class TrueTypeSubset {
public:
    /// The font program of `face` keeping `used` glyphs (indexed by glyph
    /// number); empty when the face lacks the tables it needs.
    static QByteArray build(const FontFace &face, std::vector<bool> used);
};

} // namespace report

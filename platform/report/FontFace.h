#pragma once

#include "platform/report/Definition.h"

#include <QByteArray>
#include <QRawFont>
#include <QStringView>
#include <vector>

namespace report {

/// One typeface (family, weight, slant) as the report measures and draws it:
/// glyphs and advances come straight from the font file's own tables, with no
/// hinting and no kerning, so that the layout, the painter and the PDF writer
/// put every character at the same place on every machine.
///
/// Faces are loaded once per process and live until it ends; reports run on
/// the user-interface thread only.
class FontFace {
public:
    /// The face of a report font (its size and underline do not matter).
    static const FontFace &of(const Font &font);

    const QRawFont &rawFont() const { return m_raw; }
    double unitsPerEm() const { return m_unitsPerEm; }
    /// Ascent, descent and line height in font units.
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    double lineHeight() const { return m_ascent + m_descent; }
    int glyphCount() const { return int(m_advances.size()); }

    /// The glyph of a character; 0 (the missing-glyph box) when the face has none.
    quint32 glyph(QChar c) const;
    /// The advance of a glyph in font units.
    double advance(quint32 glyph) const { return glyph < m_advances.size() ? m_advances[glyph] : 0; }
    double textWidth(QStringView text) const;
    /// A table of the font file ("glyf", "loca", "head" ...); empty when absent.
    QByteArray table(const char *tag) const;

    /// Millimetres of `units` font units at `points`.
    double toMm(double units, double points) const { return units / m_unitsPerEm * points * 25.4 / 72.0; }

private:
    explicit FontFace(const Font &font);

    QRawFont m_raw;
    double m_unitsPerEm = 1000;
    double m_ascent = 800, m_descent = 200;
    std::vector<double> m_advances;
    mutable std::vector<qint32> m_glyphOf; // per UTF-16 unit, -1 until looked up
};

} // namespace report

/*
 * Loads each typeface once per family, bold and italic key, and reads its metrics straight from
 * the font's own tables: units per em, ascent, descent and one advance per glyph. Measuring a
 * string is then a plain sum of table advances, with no shaping or kerning. Glyph indexes are
 * looked up lazily and cached per UTF-16 unit.
 */
#include "platform/report/FontFace.h"

#include <QFont>
#include <QHash>
#include <QtEndian>
#include <memory>

namespace report {

namespace {

// A read past the table's end gives 0, so a missing or short table yields zero and callers keep
// their defaults.
quint16 u16At(const QByteArray &table, qsizetype offset)
{
    if (offset + 2 > table.size())
        return 0;
    return qFromBigEndian<quint16>(table.constData() + offset);
}

// Size and underline are left out of the key, so fonts that differ only in those share one face.
QString faceKey(const Font &font)
{
    return font.family + QLatin1Char('|') + QLatin1Char(font.bold ? 'b' : '-') + QLatin1Char(font.italic ? 'i' : '-');
}

} // namespace

const FontFace &FontFace::of(const Font &font)
{
    // The cache is static and never cleared. shared_ptr keeps each face at a fixed address, so
    // returned references stay valid when the hash grows.
    static QHash<QString, std::shared_ptr<FontFace>> faces;
    const QString key = faceKey(font);
    auto found = faces.constFind(key);
    if (found != faces.constEnd())
        return **found;
    std::shared_ptr<FontFace> face(new FontFace(font));
    faces.insert(key, face);
    return *face;
}

FontFace::FontFace(const Font &font) : m_glyphOf(0x10000, -1)
{
    QFont qfont(font.family);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setPixelSize(1000);
    m_raw = QRawFont::fromFont(qfont);
    const QByteArray head = table("head");
    // The default 1000 stays when "head" is missing or holds 0, which keeps toMm from dividing by
    // zero.
    if (u16At(head, 18) > 0)
        m_unitsPerEm = u16At(head, 18);
    // With pixel size equal to units per em, one pixel of the raw font is one font unit.
    m_raw.setPixelSize(m_unitsPerEm);
    const QByteArray hhea = table("hhea");
    if (hhea.size() >= 36) {
        m_ascent = qint16(u16At(hhea, 4));
        // The descent is negated so it is positive, and lineHeight() can add ascent and descent.
        m_descent = -qint16(u16At(hhea, 6));
    }
    // Advances from "hmtx": glyphs past the last long metric repeat its advance.
    const int glyphs = u16At(table("maxp"), 4);
    const int metrics = u16At(hhea, 34);
    const QByteArray hmtx = table("hmtx");
    // Example: 500 glyphs and 300 long metrics give glyphs 300 to 499 the advance of glyph 299.
    // Entries in "hmtx" are 4 bytes apart, with the advance first.
    m_advances.resize(std::size_t(std::max(glyphs, metrics)));
    double last = 0;
    for (std::size_t g = 0; g < m_advances.size(); ++g) {
        if (int(g) < metrics)
            last = u16At(hmtx, qsizetype(g) * 4);
        m_advances[g] = last;
    }
}

quint32 FontFace::glyph(QChar c) const
{
    // A characters with no glyph are cached as 0 (the missing-glyph box), so they are looked up
    // only once.
    qint32 &slot = m_glyphOf[c.unicode()];
    if (slot < 0) {
        quint32 index = 0;
        int count = 1;
        if (!m_raw.glyphIndexesForChars(&c, 1, &index, &count) || count != 1)
            index = 0;
        slot = qint32(index);
    }
    return quint32(slot);
}

double FontFace::textWidth(QStringView text) const
{
    double width = 0;
    for (QChar c : text)
        width += advance(glyph(c));
    return width;
}

QByteArray FontFace::table(const char *tag) const
{
    return m_raw.fontTable(tag);
}

} // namespace report

/*
 * Builds a TrueType program that keeps only the used outlines. build marks glyph 0 and the
 * components of every marked composite glyph. keptGlyphs then copies the marked outlines into a
 * new glyf and writes a loca with one entry per glyph plus one, so glyph numbers stay the same.
 * assemble writes the table directory, pads and checksums each table, and fills in head's checksum
 * adjustment over the whole file. The readers return 0 past the end of their data.
 */
#include "platform/report/TrueTypeSubset.h"

#include "platform/report/FontFace.h"

#include <QtEndian>
#include <algorithm>
#include <utility>
#include <vector>

namespace report {

namespace {

quint16 u16(const QByteArray &data, qsizetype at)
{
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

void put16(QByteArray &data, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    data.append(bytes, 2);
}

void put32(QByteArray &data, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    data.append(bytes, 4);
}

quint32 checksum(const QByteArray &table)
{
    quint32 sum = 0;
    // Adds up the table as big-endian 32-bit words, with the last word padded with zero bytes; the
    // sum wraps modulo 2^32.
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        for (int b = 0; b < 4; ++b)
            word = (word << 8) | quint8(at + b < table.size() ? table[at + b] : 0);
        sum += word;
    }
    return sum;
}

struct Loca {
    QByteArray table;
    bool longOffsets;

    quint32 at(int glyph) const
    {
        // Short offsets store half the byte offset, hence the doubling.
        return longOffsets ? u32(table, qsizetype(glyph) * 4) : quint32(u16(table, qsizetype(glyph) * 2)) * 2;
    }
};

// Adds the components of composite glyphs to the used set, to any depth.
void addComponents(const QByteArray &glyf, const Loca &loca, std::vector<bool> &used)
{
    std::vector<int> pending;
    for (std::size_t g = 0; g < used.size(); ++g)
        if (used[g])
            pending.push_back(int(g));
    while (!pending.empty()) {
        const int glyph = pending.back();
        pending.pop_back();
        const quint32 start = loca.at(glyph), end = loca.at(glyph + 1);
        // A negative first field marks a composite glyph; simple glyphs and empty glyphs (end not
        // after start) add nothing.
        if (end <= start || qint16(u16(glyf, start)) >= 0)
            continue;
        // Skips the 10-byte glyph header. Each component is flags and a glyph number, then 4
        // argument bytes if bit 0x0001 is set or 2 if not, then an optional scale of 2, 4 or 8
        // bytes.
        qsizetype at = qsizetype(start) + 10;
        quint16 flags = 0;
        do {
            flags = u16(glyf, at);
            const quint16 component = u16(glyf, at + 2);
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            at += (flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0;
            if (component < used.size() && !used[component]) {
                used[component] = true;
                pending.push_back(component);
            }
        } while ((flags & 0x0020) && at < qsizetype(end));
    }
}

// The "glyf" table with only the used outlines, and its "loca" table in the
// same offset format as the original.
std::pair<QByteArray, QByteArray> keptGlyphs(const QByteArray &glyf, const Loca &loca, const std::vector<bool> &used)
{
    QByteArray newGlyf, newLoca;
    const int glyphs = int(used.size());
    // An unused glyph gets the same offset as the next entry, so its outline is empty.
    for (int g = 0; g <= glyphs; ++g) {
        const quint32 offset = quint32(newGlyf.size());
        if (loca.longOffsets)
            put32(newLoca, offset);
        else
            put16(newLoca, quint16(offset / 2));
        if (g < glyphs && used[std::size_t(g)]) {
            const quint32 start = loca.at(g), end = loca.at(g + 1);
            if (end > start)
                newGlyf.append(glyf.mid(start, end - start));
            // Padding to an even length keeps every offset expressible as a short (halved) offset.
            if (newGlyf.size() % 2)
                newGlyf.append('\0');
        }
    }
    return {newGlyf, newLoca};
}

using Table = std::pair<const char *, QByteArray>;

// A font file of the given tables (sorted by tag, empty ones left out), with
// the checksums and the head table's checksum adjustment the format asks for.
QByteArray assemble(const std::vector<Table> &tables)
{
    const quint16 count = quint16(std::count_if(tables.begin(), tables.end(),
                                                [](const Table &table) { return !table.second.isEmpty(); }));
    // power becomes the largest power of two not above count: for 9 tables that is 8, with log2 3,
    // search range 128 and range shift 144 - 128 = 16.
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count)
        power *= 2, ++log2;
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, count);
    put16(font, quint16(power * 16));
    put16(font, log2);
    put16(font, quint16(count * 16 - power * 16));
    // The 12-byte header plus one 16-byte record per table: 156 bytes for 9 tables.
    const quint32 offset = 12 + 16u * count;
    QByteArray body;
    qsizetype headOffset = -1;
    for (const auto &[tag, table] : tables) {
        if (table.isEmpty())
            continue;
        font.append(tag, 4);
        put32(font, checksum(table));
        put32(font, offset + quint32(body.size()));
        put32(font, quint32(table.size()));
        if (qstrcmp(tag, "head") == 0)
            headOffset = body.size();
        body.append(table);
        while (body.size() % 4)
            body.append('\0');
    }
    font.append(body);
    if (headOffset >= 0)
        qToBigEndian<quint32>(0xB1B0AFBAu - checksum(font), font.data() + offset + headOffset + 8);
    return font;
}

} // namespace

QByteArray TrueTypeSubset::build(const FontFace &face, std::vector<bool> used)
{
    QByteArray head = face.table("head");
    const QByteArray glyf = face.table("glyf");
    // The 16-bit field at byte 50 of head, when it equals 1, selects 32-bit loca offsets.
    const Loca loca{face.table("loca"), qint16(u16(head, 50)) == 1};
    const int glyphs = face.glyphCount();
    if (head.size() < 54 || glyf.isEmpty() || loca.table.isEmpty() || glyphs == 0)
        return QByteArray();
    // Resizing makes used exactly the face's glyph count, so the later steps index only real
    // glyphs.
    used.resize(std::size_t(glyphs), false);
    used[0] = true; // the missing-glyph box is always kept
    addComponents(glyf, loca, used);
    const auto [newGlyf, newLoca] = keptGlyphs(glyf, loca, used);
    qToBigEndian<quint32>(0, head.data() + 8); // checkSumAdjustment, set once the file is whole
    return assemble({{"cvt ", face.table("cvt ")},
                     {"fpgm", face.table("fpgm")},
                     {"glyf", newGlyf},
                     {"head", head},
                     {"hhea", face.table("hhea")},
                     {"hmtx", face.table("hmtx")},
                     {"loca", newLoca},
                     {"maxp", face.table("maxp")},
                     {"prep", face.table("prep")}});
}

} // namespace report

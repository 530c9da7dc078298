/*
 * Writes a PDF file's object layer in one pass: each object gets a number from reserve, is written
 * whenever ready through put, which also notes its byte offset, and is listed by finish in the
 * cross-reference table. Bytes collect in m_buffer and reach the device in chunks of about 1 MiB,
 * while m_written counts every byte put so offsets are exact before flushing. Fonts and pictures
 * are built from several objects that refer to each other by number.
 */
#include "platform/report/PdfObjects.h"

#include "platform/report/Deflater.h"
#include "platform/report/FontFace.h"
#include "platform/report/ReportError.h"

#include <QIODevice>
#include <QtEndian>

namespace report {

namespace {

constexpr qsizetype flushSize = 1 << 20;

qint16 s16(const QByteArray &table, qsizetype at)
{
    // Reads a signed big-endian 16-bit value, as TrueType tables store them; an offset past the
    // table's end gives 0.
    return at + 2 <= table.size() ? qFromBigEndian<qint16>(table.constData() + at) : 0;
}

QByteArray hex4(unsigned value)
{
    // Four uppercase hex digits, zero-padded: 0x41 gives "0041".
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

} // namespace

PdfObjects::PdfObjects(QIODevice &device) : m_device(device), m_deflater(std::make_unique<Deflater>())
{
    // A comment line of non-ASCII bytes follows the header, marking the file as binary for
    // readers.
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfObjects::~PdfObjects() = default;

int PdfObjects::reserve()
{
    // -1 marks an object not yet written; slot 0 is the free entry that opens the cross-reference
    // table.
    m_offsets.push_back(-1);
    return int(m_offsets.size() - 1);
}

void PdfObjects::put(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    // Counts bytes put, flushed or not, so it is the file offset of the next byte.
    m_written += bytes.size();
    if (m_buffer.size() >= flushSize) {
        if (m_device.write(m_buffer) != m_buffer.size())
            throw ReportError(QStringLiteral("Não foi possível gravar o PDF: %1").arg(m_device.errorString()));
        m_buffer.clear();
    }
}

void PdfObjects::begin(int number)
{
    // The offset is taken before the header goes out, so the table points at "N 0 obj".
    m_offsets[std::size_t(number)] = m_written;
    put(QByteArray::number(number) + " 0 obj\n");
}

void PdfObjects::object(int number, const QByteArray &body)
{
    begin(number);
    put(body + "\nendobj\n");
}

void PdfObjects::stream(int number, const QByteArray &entries, const QByteArray &data)
{
    packedStream(number, entries, m_deflater->compress(data));
}

void PdfObjects::packedStream(int number, const QByteArray &entries, QByteArrayView zlib)
{
    begin(number);
    // /Length is the compressed size, the bytes between "stream" and "endstream".
    put("<< /Length " + QByteArray::number(zlib.size()) + " /Filter /FlateDecode " + entries + ">>\nstream\n");
    put(zlib);
    put("\nendstream\nendobj\n");
}

QByteArray PdfObjects::text(const QString &value)
{
    // Each UTF-16 code unit becomes four hex digits after the byte-order mark, so surrogate pairs
    // pass as two units.
    QByteArray hex = "<FEFF";
    for (QChar c : value)
        hex += hex4(c.unicode());
    return hex + '>';
}

QByteArray PdfObjects::toUnicode(const std::vector<bool> &used, const std::vector<char16_t> &unicode) const
{
    QByteArray entries;
    int inBlock = 0;
    QByteArray map;
    const auto closeBlock = [&] {
        if (inBlock)
            map += QByteArray::number(inBlock) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        inBlock = 0;
    };
    // Maps each used glyph to the character it was drawn for, so readers can copy and search text;
    // glyphs without a recorded character are left out. Blocks hold at most 100 entries, the limit
    // of a CMap bfchar section.
    for (std::size_t glyph = 0; glyph < used.size(); ++glyph) {
        if (!used[glyph] || unicode[glyph] == 0)
            continue;
        entries += '<' + hex4(unsigned(glyph)) + "> <" + hex4(unicode[glyph]) + ">\n";
        if (++inBlock == 100)
            closeBlock();
    }
    closeBlock();
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

int PdfObjects::font(const FontFace &face, const std::vector<bool> &used, const std::vector<char16_t> &unicode,
                     const QByteArray &program)
{
    // PDF font metrics are in thousandths of an em: with 2048 units per em, an advance of 1229
    // becomes round(600.1) = 600.
    const double scale = 1000.0 / face.unitsPerEm();
    QByteArray style = face.rawFont().styleName().toLatin1();
    style.replace(' ', "");
    QByteArray name = face.rawFont().familyName().toLatin1().replace(' ', "");
    // Family "My Sans" in style "Bold" gives "MySans-Bold"; Book and Regular add nothing.
    if (!style.isEmpty() && style != "Book" && style != "Regular")
        name += '-' + style;
    const int index = m_fonts++;
    // Subset fonts carry a six-letter tag and a plus sign before the name; two letters come from
    // the font's index, e.g. index 27 gives "PRVBBA+".
    name = "PRV" + QByteArray(1, char('A' + index / 26 % 26)) + QByteArray(1, char('A' + index % 26)) + "A+" + name;

    QByteArray widths;
    for (std::size_t glyph = 0; glyph < used.size(); ++glyph)
        if (used[glyph])
            widths += QByteArray::number(qulonglong(glyph)) + " [" +
                      QByteArray::number(qRound(face.advance(quint32(glyph)) * scale)) + "] ";

    const QByteArray head = face.table("head");
    // xMin, yMin, xMax and yMax of the TrueType head table sit at byte offsets 36 to 42.
    const QByteArray box = QByteArray::number(qRound(s16(head, 36) * scale)) + ' ' +
                           QByteArray::number(qRound(s16(head, 38) * scale)) + ' ' +
                           QByteArray::number(qRound(s16(head, 40) * scale)) + ' ' +
                           QByteArray::number(qRound(s16(head, 42) * scale));
    const bool italic = face.rawFont().style() != QFont::StyleNormal;

    // All five numbers are reserved first so each object can name the others whatever order they
    // are written in.
    const int type0 = reserve(), cidFont = reserve(), descriptor = reserve(), file = reserve(), cmap = reserve();
    stream(file, "/Length1 " + QByteArray::number(program.size()) + ' ', program);
    stream(cmap, QByteArray(), toUnicode(used, unicode));
    // Flags 32 marks a nonsymbolic font; 96 adds the italic flag, 64.
    object(descriptor, "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + (italic ? "96" : "32") +
                           " /FontBBox [" + box + "] /ItalicAngle " + (italic ? "-11" : "0") + " /Ascent " +
                           QByteArray::number(qRound(face.ascent() * scale)) + " /Descent " +
                           QByteArray::number(-qRound(face.descent() * scale)) + " /CapHeight " +
                           QByteArray::number(qRound(face.ascent() * scale)) + " /StemV 80 /FontFile2 " + ref(file) +
                           " >>");
    object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                        ref(descriptor) + " /CIDToGIDMap /Identity /W [" + widths + "] >>");
    object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
                      ref(cidFont) + "] /ToUnicode " + ref(cmap) + " >>");
    return type0;
}

int PdfObjects::image(const QImage &picture)
{
    // Each scanline is copied at width times three bytes, leaving out any padding at the end of a
    // QImage row.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels, alpha;
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    const QByteArray size = "/Width " + QByteArray::number(rgb.width()) + " /Height " + QByteArray::number(rgb.height()) +
                            " /BitsPerComponent 8 ";
    QByteArray mask;
    if (picture.hasAlphaChannel()) {
        const QImage channel = picture.convertToFormat(QImage::Format_Alpha8);
        for (int y = 0; y < channel.height(); ++y)
            alpha.append(reinterpret_cast<const char *>(channel.constScanLine(y)), channel.width());
        // The gray mask is written first so the picture's dictionary can name it in /SMask.
        const int soft = reserve();
        stream(soft, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray " + size, alpha);
        mask = "/SMask " + ref(soft) + ' ';
    }
    const int number = reserve();
    stream(number, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB " + size + mask, pixels);
    return number;
}

void PdfObjects::finish(int catalog, int info)
{
    // The table starts at the current byte offset, which startxref reports.
    const qint64 xref = m_written;
    QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(m_offsets.size())) + "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < m_offsets.size(); ++i)
        table += QByteArray::number(std::max<qint64>(m_offsets[i], 0)).rightJustified(10, '0') + " 00000 n \n";
    put(table + "trailer\n<< /Size " + QByteArray::number(qulonglong(m_offsets.size())) + " /Root " + ref(catalog) +
        " /Info " + ref(info) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    // Writes what is still buffered, since put only flushes past the threshold.
    if (m_device.write(m_buffer) != m_buffer.size())
        throw ReportError(QStringLiteral("Não foi possível gravar o PDF: %1").arg(m_device.errorString()));
    m_buffer.clear();
}

} // namespace report

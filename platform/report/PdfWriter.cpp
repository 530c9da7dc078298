/*
 * Turns a laid-out Document into a PDF file. The document's fonts are grouped by face into FontUse
 * entries, and PageContent draws each page's items as a content stream, writing colour, line and
 * font operators only when they change and marking in the shared FontUse each glyph it draws with
 * its character. Pages go in batches of 64: one batch is compressed on a worker thread while the
 * next is drawn, and every batch's page and content objects are written in page order. Once all
 * pages are drawn, font subsets are built from the marked glyphs, then come pictures, resources,
 * the page tree, info, catalog and the cross-reference table.
 */
#include "platform/report/PdfWriter.h"

#include "platform/report/Deflater.h"
#include "platform/report/Document.h"
#include "platform/report/FontFace.h"
#include "platform/report/PdfObjects.h"
#include "platform/report/ReportError.h"
#include "platform/report/TrueTypeSubset.h"

#include <QDateTime>
#include <QSaveFile>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>

namespace report {

namespace {

// 72 points per inch, 25.4 mm per inch.
constexpr double pointsPerMm = 72.0 / 25.4;

/// Appends a number with at most two decimals and a blank.
void number(QByteArray &out, double value)
{
    char text[32];
    char *end = text;
    // Rounds to hundredths and drops trailing zeros: 12.345 gives "12.35 ", 3.5 gives "3.5 " and
    // 2.0 gives "2 ". A value rounding to zero gets no minus sign.
    long long hundredths = std::llround(value * 100);
    if (hundredths < 0) {
        *end++ = '-';
        hundredths = -hundredths;
    }
    // The end limit leaves room for the point, two decimals and the blank.
    end = std::to_chars(end, text + sizeof text - 4, hundredths / 100).ptr;
    if (const int fraction = int(hundredths % 100)) {
        *end++ = '.';
        *end++ = char('0' + fraction / 10);
        if (fraction % 10)
            *end++ = char('0' + fraction % 10);
    }
    *end++ = ' ';
    out.append(text, end - text);
}

using Codes = QVarLengthArray<char, 256>;

/// Appends a glyph number as two bytes of a literal string, escaping the
/// bytes a literal string cannot hold as they are.
void appendCode(Codes &out, quint32 glyph)
{
    // Identity-H codes are two bytes per glyph, high byte first: glyph 0x0128 gives bytes 0x01 and
    // 0x28, and 0x28, being '(', is escaped.
    for (const char byte : {char((glyph >> 8) & 0xFF), char(glyph & 0xFF)}) {
        switch (byte) {
        case '(':
        case ')':
        // Parentheses and backslash would end or change the literal string; bare CR and LF could
        // be read back as another line end.
        case '\\': out.append('\\'), out.append(byte); break;
        case '\n': out.append('\\'), out.append('n'); break;
        case '\r': out.append('\\'), out.append('r'); break;
        default: out.append(byte);
        }
    }
}

void color(QByteArray &out, const QColor &value, const char *op)
{
    // Components go out as fractions from 0 to 1, then rg sets the fill or RG the stroke.
    number(out, value.redF());
    number(out, value.greenF());
    number(out, value.blueF());
    out.append(op);
    out.append('\n');
}

/// A face as the PDF uses it: its resource name and the glyphs drawn with it.
struct FontUse {
    const FontFace *face;
    QByteArray resource;
    std::vector<bool> used;
    std::vector<char16_t> unicode;
};

/// The drawing state of a page's content stream, to write each operator
/// only when its value changes.
class PageContent {
public:
    PageContent(const Document &document, std::vector<FontUse> &uses, const std::vector<int> &useOfFont)
        : m_document(document), m_uses(uses), m_useOfFont(useOfFont)
    {
    }

    QByteArray take() { return std::move(m_out); }
    void reserve(qsizetype bytes) { m_out.reserve(bytes); }
    void draw(const Item &item);

private:
    double x(double mm) const { return mm * pointsPerMm; }
    // PDF's origin is the bottom-left corner and its unit the point, while items use millimetres
    // from the top: on a 297 mm page, 10 mm from the top becomes 287 × 72 / 25.4 ≈ 813.54.
    double y(double mm) const { return (m_document.pageHeight - mm) * pointsPerMm; }
    void text(const TextItem &item);
    void line(const LineItem &item);
    void rect(const RectItem &item);
    void image(const ImageItem &item);
    void setFill(const QColor &value);
    void setStroke(const QColor &value, double width, LineStyle style);
    void forgetState();

    const Document &m_document;
    std::vector<FontUse> &m_uses;
    const std::vector<int> &m_useOfFont;
    QByteArray m_out;
    // -1 and invalid colours match no real value, so the first use of each always writes its
    // operator.
    int m_font = -1;
    double m_size = 0;
    QColor m_fill, m_stroke;
    double m_width = -1;
    int m_style = -1;
};

void PageContent::forgetState()
{
    // After Q the saved graphics state returns, so the tracked values no longer match the output
    // and the next draw must write them again.
    m_font = -1;
    m_fill = m_stroke = QColor();
    m_width = -1;
    m_style = -1;
}

void PageContent::setFill(const QColor &value)
{
    if (value != m_fill)
        color(m_out, m_fill = value, "rg");
}

void PageContent::setStroke(const QColor &value, double width, LineStyle style)
{
    if (value != m_stroke)
        color(m_out, m_stroke = value, "RG");
    if (width != m_width) {
        number(m_out, m_width = width);
        m_out.append("w\n");
    }
    if (int(style) != m_style) {
        m_style = int(style);
        // Solid clears the dash pattern; dashed draws 3 points on and 2 off, any other style 1 on
        // and 1 off.
        m_out.append(style == LineStyle::Solid ? "[] 0 d\n" : style == LineStyle::Dashed ? "[3 2] 0 d\n" : "[1 1] 0 d\n");
    }
}

void PageContent::draw(const Item &item)
{
    if (const auto *t = std::get_if<TextItem>(&item))
        text(*t);
    else if (const auto *l = std::get_if<LineItem>(&item))
        line(*l);
    else if (const auto *r = std::get_if<RectItem>(&item))
        rect(*r);
    else
        image(std::get<ImageItem>(item));
}

void PageContent::text(const TextItem &item)
{
    const Font &font = m_document.fonts[std::size_t(item.font)];
    const int useIndex = m_useOfFont[std::size_t(item.font)];
    FontUse &use = m_uses[std::size_t(useIndex)];
    const FontFace &face = *use.face;
    // The width is the sum of the glyph advances, converted to millimetres at the font size.
    double units = 0;
    for (QChar c : item.text)
        units += face.advance(face.glyph(c));
    const double width = face.toMm(units, font.size);
    const double left = alignedLeft(item, width);
    // Text wider than its box by more than 0.01 mm, e.g. 30.5 mm in a 30 mm box, is clipped to the
    // box inside q/Q.
    const bool clip = width > item.box.width() + 0.01;
    if (clip) {
        m_out.append("q ");
        number(m_out, x(item.box.left()));
        number(m_out, y(item.box.bottom()));
        number(m_out, item.box.width() * pointsPerMm);
        number(m_out, item.box.height() * pointsPerMm);
        m_out.append("re W n\n");
    }
    setFill(item.color);
    // The box's top is the top of the ascent, so the baseline lies one ascent lower.
    const double baseline = item.box.top() + face.toMm(face.ascent(), font.size);
    m_out.append("BT ");
    // Font and size belong to the text state, which lasts across BT/ET blocks, so Tf goes out only
    // when either changes.
    if (useIndex != m_font || font.size != m_size) {
        m_out.append('/').append(use.resource).append(' ');
        number(m_out, m_size = font.size);
        m_out.append("Tf ");
        m_font = useIndex;
    }
    number(m_out, x(left));
    number(m_out, y(baseline));
    Codes codes;
    codes.append("Td (", 4);
    for (QChar c : item.text) {
        const quint32 glyph = face.glyph(c);
        // The first character seen for a glyph is the one its ToUnicode entry gives; the bounds
        // check keeps out glyphs past the vectors' end.
        if (glyph < use.used.size() && !use.used[glyph]) {
            use.used[glyph] = true;
            use.unicode[glyph] = c.unicode();
        }
        appendCode(codes, glyph);
    }
    codes.append(") Tj ET\n", 8);
    m_out.append(codes.constData(), codes.size());
    if (font.underline) {
        number(m_out, x(left));
        // The underline is a filled bar below the baseline, its offset and thickness proportional
        // to the font size.
        number(m_out, y(baseline) - font.size * 0.12);
        number(m_out, width * pointsPerMm);
        number(m_out, font.size * 0.06);
        m_out.append("re f\n");
    }
    if (clip) {
        m_out.append("Q\n");
        forgetState();
    }
}

void PageContent::line(const LineItem &item)
{
    setStroke(item.color, item.width, item.style);
    number(m_out, x(item.from.x()));
    number(m_out, y(item.from.y()));
    m_out.append("m ");
    number(m_out, x(item.to.x()));
    number(m_out, y(item.to.y()));
    m_out.append("l S\n");
}

void PageContent::rect(const RectItem &item)
{
    // re takes the bottom-left corner and the size, hence the box's bottom is converted.
    const auto box = [this, &item] {
        number(m_out, x(item.box.left()));
        number(m_out, y(item.box.bottom()));
        number(m_out, item.box.width() * pointsPerMm);
        number(m_out, item.box.height() * pointsPerMm);
    };
    // Fill and border each emit their own path; either is skipped with an invalid colour, the
    // border also with zero width.
    if (item.fill.isValid()) {
        setFill(item.fill);
        box();
        m_out.append("re f\n");
    }
    if (item.border.isValid() && item.borderWidth > 0) {
        setStroke(item.border, item.borderWidth, LineStyle::Solid);
        box();
        m_out.append("re S\n");
    }
}

void PageContent::image(const ImageItem &item)
{
    const QRectF box = pictureBox(item, m_document.images[std::size_t(item.image)].size());
    m_out.append("q ");
    // An image XObject fills the unit square; this cm scales it to the box's size in points and
    // moves it to the box's bottom-left corner. /Im<index> matches the names write gives the
    // pictures.
    number(m_out, box.width() * pointsPerMm);
    m_out.append("0 0 ");
    number(m_out, box.height() * pointsPerMm);
    number(m_out, x(box.left()));
    number(m_out, y(box.bottom()));
    m_out.append("cm /Im").append(QByteArray::number(item.image)).append(" Do Q\n");
    forgetState();
}

/// The faces of a document's fonts, one entry per face.
std::vector<FontUse> facesOf(const Document &document, std::vector<int> &useOfFont)
{
    std::vector<FontUse> uses;
    for (const Font &font : document.fonts) {
        const FontFace *face = &FontFace::of(font);
        // Fonts that differ only in size or underline share a face, and so one resource and one
        // glyph set; useOfFont maps each document font to its entry, named F1, F2 and so on in
        // order of first use.
        auto found = std::find_if(uses.begin(), uses.end(), [face](const FontUse &use) { return use.face == face; });
        if (found == uses.end()) {
            uses.push_back({face, "F" + QByteArray::number(uses.size() + 1),
                            std::vector<bool>(std::size_t(face->glyphCount()), false),
                            std::vector<char16_t>(std::size_t(face->glyphCount()), 0)});
            found = uses.end() - 1;
        }
        useOfFont.push_back(int(found - uses.begin()));
    }
    return uses;
}

/// Pages drawn and waiting to be compressed and written.
struct PageBatch {
    std::vector<int> pageObjects, contentObjects;
    std::vector<QByteArray> contents;
};

std::vector<QByteArray> compressAll(const std::vector<QByteArray> &contents)
{
    // A Deflater of its own lets this run on the worker thread apart from the writer's; each
    // result is copied into its own array.
    Deflater deflater;
    std::vector<QByteArray> packed;
    for (const QByteArray &content : contents) {
        const QByteArrayView zlib = deflater.compress(content);
        packed.emplace_back(zlib.data(), zlib.size());
    }
    return packed;
}

// Writes every page and returns the list of page references. Pages are drawn
// in batches; a batch is compressed on another thread while the next one is
// drawn, and written, in order, before that one is handed over.
QByteArray writePages(const Document &document, PdfObjects &pdf, std::vector<FontUse> &uses,
                      const std::vector<int> &useOfFont, int pages, int resources)
{
    constexpr std::size_t batchPages = 64;
    // Starts with " 0 R" because it follows the page tree's number, forming its reference.
    const QByteArray pageEntries = " 0 R /MediaBox [0 0 " +
                                   QByteArray::number(document.pageWidth * pointsPerMm, 'f', 2) + ' ' +
                                   QByteArray::number(document.pageHeight * pointsPerMm, 'f', 2) +
                                   "] /Resources " + PdfObjects::ref(resources) + " /Contents ";
    QByteArray kids;
    PageBatch waiting;
    std::future<std::vector<QByteArray>> packing;
    // Waits for the batch being compressed, then writes each page object and content stream,
    // adding pages to kids in order.
    const auto writeWaiting = [&] {
        if (!packing.valid())
            return;
        const std::vector<QByteArray> packed = packing.get();
        for (std::size_t i = 0; i < packed.size(); ++i) {
            pdf.object(waiting.pageObjects[i], "<< /Type /Page /Parent " + QByteArray::number(pages) + pageEntries +
                                                   PdfObjects::ref(waiting.contentObjects[i]) + " >>");
            pdf.packedStream(waiting.contentObjects[i], QByteArray(), packed[i]);
            kids += PdfObjects::ref(waiting.pageObjects[i]) + ' ';
        }
    };
    qsizetype lastSize = 0;
    for (std::size_t first = 0; first < document.pages.size(); first += batchPages) {
        PageBatch batch;
        for (std::size_t p = first; p < std::min(first + batchPages, document.pages.size()); ++p) {
            PageContent content(document, uses, useOfFont);
            // A quarter more than the previous page's content, a guess for similar pages.
            content.reserve(lastSize + lastSize / 4);
            for (const Item &item : document.pages[p].items)
                content.draw(item);
            batch.contents.push_back(content.take());
            lastSize = batch.contents.back().size();
            // Numbers are reserved while drawing, before any object is written; PdfObjects accepts
            // objects in any order.
            batch.pageObjects.push_back(pdf.reserve());
            batch.contentObjects.push_back(pdf.reserve());
        }
        // The waiting batch is written before it is replaced, since the worker reads
        // waiting.contents by reference and must be done first.
        writeWaiting();
        waiting = std::move(batch);
        // Drawing, and with it the glyph marking in uses, stays on this thread while the worker
        // compresses.
        packing = std::async(std::launch::async, compressAll, std::cref(waiting.contents));
    }
    writeWaiting();
    return kids;
}

} // namespace

void PdfWriter::write(const Document &document, QIODevice &device)
{
    PdfObjects pdf(device);
    // Reserved first so pages can refer to the page tree and resources before those are written.
    const int catalog = pdf.reserve(), pages = pdf.reserve(), info = pdf.reserve(), resources = pdf.reserve();
    std::vector<int> useOfFont;
    std::vector<FontUse> uses = facesOf(document, useOfFont);
    const QByteArray kids = writePages(document, pdf, uses, useOfFont, pages, resources);

    QByteArray fonts, images;
    // Runs after all pages, when the glyph sets are complete; a face with no glyph drawn is left
    // out.
    for (const FontUse &use : uses) {
        if (std::find(use.used.begin(), use.used.end(), true) == use.used.end())
            continue;
        const QByteArray program = TrueTypeSubset::build(*use.face, use.used);
        fonts += '/' + use.resource + ' ' + PdfObjects::ref(pdf.font(*use.face, use.used, use.unicode, program)) + ' ';
    }
    for (std::size_t i = 0; i < document.images.size(); ++i)
        images += "/Im" + QByteArray::number(qulonglong(i)) + ' ' + PdfObjects::ref(pdf.image(document.images[i])) + ' ';
    pdf.object(resources, "<< /ProcSet [/PDF /Text /ImageC] /Font << " + fonts + ">> /XObject << " + images + ">> >>");
    pdf.object(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(document.pageCount()) + " >>");
    // The creation date is local time in the PDF form D:yyyyMMddHHmmss.
    pdf.object(info, "<< /Title " + PdfObjects::text(document.title) + " /Producer (pravolt2019) /CreationDate (D:" +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ") >>");
    pdf.object(catalog, "<< /Type /Catalog /Pages " + PdfObjects::ref(pages) + " >>");
    pdf.finish(catalog, info);
}

void PdfWriter::write(const Document &document, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so when write
    // throws the target stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path, file.errorString()));
    write(document, file);
    if (!file.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString()));
}

} // namespace report

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace report {

class Deflater;
class FontFace;

/// The object layer of a PDF file: numbered objects written as they come,
/// compressed streams, embedded fonts and pictures, and the cross-reference
/// table that ends the file. Writes through a buffer; throws ReportError when
/// the device refuses the bytes.
class PdfObjects {
public:
    explicit PdfObjects(QIODevice &device);
    ~PdfObjects();
    PdfObjects(const PdfObjects &) = delete;
    PdfObjects &operator=(const PdfObjects &) = delete;

    /// A new object number, to be written later (in any order).
    int reserve();
    void object(int number, const QByteArray &body);
    /// A Flate-compressed stream; `entries` go into its dictionary.
    void stream(int number, const QByteArray &entries, const QByteArray &data);
    /// A stream already compressed (a zlib stream, see Deflater).
    void packedStream(int number, const QByteArray &entries, QByteArrayView zlib);
    /// An embedded Type 0 font drawn by glyph number (Identity-H), with the
    /// widths and Unicode of the glyphs used; returns its object number.
    int font(const FontFace &face, const std::vector<bool> &used, const std::vector<char16_t> &unicode,
             const QByteArray &program);
    /// A picture, with a soft mask when it has transparency; returns its object number.
    int image(const QImage &image);
    /// Writes the cross-reference table and the trailer.
    void finish(int catalog, int info);

    static QByteArray ref(int number) { return QByteArray::number(number) + " 0 R"; }
    /// A text string (UTF-16 with byte-order mark, in hexadecimal).
    static QByteArray text(const QString &value);

private:
    void put(QByteArrayView bytes);
    void begin(int number);
    QByteArray toUnicode(const std::vector<bool> &used, const std::vector<char16_t> &unicode) const;

    QIODevice &m_device;
    std::unique_ptr<Deflater> m_deflater;
    QByteArray m_buffer;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets{0};
    int m_fonts = 0;
};

} // namespace report

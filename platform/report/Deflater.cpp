#include "platform/report/Deflater.h"

#include "platform/report/ReportError.h"

#include <zlib.h>

namespace report {

namespace {

// Fast compression: a listing of thousands of pages is written while the
// user waits, and stronger levels gain little on page content.
constexpr int compressionLevel = 1;

} // namespace

struct Deflater::Stream {
    z_stream zlib{};
};

Deflater::Deflater() : m_stream(std::make_unique<Stream>())
{
    if (deflateInit(&m_stream->zlib, compressionLevel) != Z_OK)
        throw ReportError(QStringLiteral("Não foi possível iniciar a compressão do PDF."));
}

Deflater::~Deflater()
{
    deflateEnd(&m_stream->zlib);
}

QByteArrayView Deflater::compress(QByteArrayView data)
{
    z_stream &zlib = m_stream->zlib;
    deflateReset(&zlib);
    m_output.resize(qsizetype(deflateBound(&zlib, uLong(data.size()))));
    zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zlib.avail_in = uInt(data.size());
    zlib.next_out = reinterpret_cast<Bytef *>(m_output.data());
    zlib.avail_out = uInt(m_output.size());
    if (deflate(&zlib, Z_FINISH) != Z_STREAM_END)
        throw ReportError(QStringLiteral("Não foi possível comprimir o PDF."));
    return QByteArrayView(m_output.constData(), qsizetype(zlib.total_out));
}

} // namespace report

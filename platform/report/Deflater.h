#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace report {

/// Flate compression for PDF streams, reusing one zlib stream from stream to
/// stream (setting zlib up costs more than compressing a page). One object
/// per thread; throws ReportError when zlib fails.
class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    /// The zlib stream of `data`; valid until the next call.
    QByteArrayView compress(QByteArrayView data);

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    QByteArray m_output;
};

} // namespace report

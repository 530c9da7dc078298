/*
 * Moves whole BLOB contents to and from the engine in segments of at most 65535 bytes. Each method
 * opens or creates the BLOB under an OpenBlob guard and checks the status after every call, so any
 * failure throws. It then closes the BLOB and clears the guard, so only a BLOB left open by an
 * exception gets cancelled.
 */
#include "platform/fb/Blob.h"

#include "platform/fb/Status.h"

#include <algorithm>

namespace fb {

namespace {

// A segment's length travels as 16 bits.
constexpr unsigned maxSegment = 0xFFFF;

// Cancels (or closes) a BLOB that an error left open.
struct OpenBlob {
    Firebird::IBlob *blob;
    // A failed cancel leaves the interface unreleased, so it is released here.
    ~OpenBlob()
    {
        if (!blob)
            return;
        Status status;
        blob->cancel(status.get());
        if (status.failed())
            blob->release();
    }
};

} // namespace

QByteArray Blob::read(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction, ISC_QUAD id)
{
    const QString context = QStringLiteral("read BLOB");
    Status status;
    OpenBlob open{attachment->openBlob(status.get(), transaction, &id, 0, nullptr)};
    status.check(context);
    QByteArray data;
    for (;;) {
        const qsizetype used = data.size();
        // Room for a full segment is added before each call, then trimmed to the bytes received,
        // so the buffer ends at the BLOB's exact size.
        data.resize(used + maxSegment);
        unsigned got = 0;
        const int result = open.blob->getSegment(status.get(), maxSegment, data.data() + used, &got);
        status.check(context);
        data.resize(used + qsizetype(got));
        // Only RESULT_NO_DATA ends the loop; any other successful result keeps reading.
        if (result == Firebird::IStatus::RESULT_NO_DATA)
            break;
    }
    open.blob->close(status.get());
    status.check(context);
    // Once the BLOB is closed, the guard is cleared so its destructor does not cancel it.
    open.blob = nullptr;
    return data;
}

ISC_QUAD Blob::write(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction, const QByteArray &data)
{
    const QString context = QStringLiteral("write BLOB");
    Status status;
    ISC_QUAD id{};
    OpenBlob open{attachment->createBlob(status.get(), transaction, &id, 0, nullptr)};
    status.check(context);
    // A 150000-byte array goes as 65535, 65535 and 18930 bytes. An empty one writes no segment and
    // yields an empty BLOB.
    for (qsizetype at = 0; at < data.size(); at += maxSegment) {
        const auto length = unsigned(std::min<qsizetype>(maxSegment, data.size() - at));
        open.blob->putSegment(status.get(), length, data.constData() + at);
        status.check(context);
    }
    open.blob->close(status.get());
    status.check(context);
    open.blob = nullptr;
    return id;
}

} // namespace fb

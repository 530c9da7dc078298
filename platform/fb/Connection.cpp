#include "platform/fb/Connection.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/Client.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Status.h"
#include "platform/fb/ThreadsLeft.h"

#include <QFile>

#include <chrono>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <mutex>
#include <utility>

namespace fb {

namespace {

// Detaches and forgets the attachment. A successful detach releases the
// interface; a refused one (open transactions with changes) has shut the
// attachment down all the same, so it is released here.
void detach(Firebird::IAttachment *&attachment, Status &status) noexcept
{
    attachment->detach(status.get());
    if (status.failed())
        attachment->release();
    attachment = nullptr;
}

// The engine turns a database path into the locale's character set before it
// opens the file; under LC_ALL=C that set is ASCII and an accented folder
// ("Paraíba") cannot be opened. Paths are UTF-8 here whatever the locale, so
// the character type is made UTF-8 before the first attach when it is not.
void pathsInUtf8()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
            return;
        for (const char *locale : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (std::setlocale(LC_CTYPE, locale))
                return;
    });
}

// The parameter block of an attach or create. The password goes into it and
// nowhere else.
class Dpb {
public:
    explicit Dpb(const ConnectionOptions &options)
    {
        pathsInUtf8();
        m_builder = Client::util()->getXpbBuilder(m_status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
        m_status.check(QStringLiteral("build connection parameters"));
        // Every text here is UTF-8, the path too: without this mark the client
        // reads the path in the locale's character set, and under LC_ALL=C an
        // accented folder name cannot be converted.
        m_builder->insertTag(m_status.get(), isc_dpb_utf8_filename);
        m_status.check(QStringLiteral("build connection parameters"));
        addString(isc_dpb_user_name, options.user());
        addString(isc_dpb_password, options.password());
        addString(isc_dpb_lc_ctype, options.charSet());
        if (!options.role().isEmpty())
            addString(isc_dpb_sql_role_name, options.role());
        add(isc_dpb_sql_dialect, options.dialect());
        if (options.forcedWrites())
            add(isc_dpb_force_write, *options.forcedWrites() ? 1 : 0);
        add(isc_dpb_connect_timeout, options.connectTimeout());
    }
    ~Dpb() { m_builder->dispose(); }
    Dpb(const Dpb &) = delete;
    Dpb &operator=(const Dpb &) = delete;

    void add(unsigned char tag, int value)
    {
        m_builder->insertInt(m_status.get(), tag, value);
        m_status.check(QStringLiteral("build connection parameters"));
    }
    void addString(unsigned char tag, const QString &value)
    {
        m_builder->insertString(m_status.get(), tag, value.toUtf8().constData());
        m_status.check(QStringLiteral("build connection parameters"));
    }
    unsigned length() { return m_builder->getBufferLength(m_status.get()); }
    const unsigned char *buffer() { return m_builder->getBuffer(m_status.get()); }

private:
    Status m_status;
    Firebird::IXpbBuilder *m_builder = nullptr;
};

// What an error message says was tried; the password never appears.
QString describe(const char *action, const ConnectionOptions &options)
{
    return QStringLiteral("%1 database %2 as user %3")
        .arg(QLatin1String(action), options.database(), options.user());
}

// Attaches or creates (`call` is the provider's method). A server that took the connection
// and never answered is given up after the connect time-out, and the client
// then reports a plain rejection: a failure that came no sooner than the
// time-out is told as one.
using ProviderCall = Firebird::IAttachment *(Firebird::IProvider::*)(Firebird::CheckStatusWrapper *, const char *,
                                                                     unsigned, const unsigned char *);

Firebird::IAttachment *attachOrCreate(const ConnectionOptions &options, Dpb &dpb, const char *action,
                                      ProviderCall call)
{
    Status status;
    const QByteArray path = QFile::encodeName(options.database());
    const cancellation::AttachUnderWay underWay;
    const auto start = std::chrono::steady_clock::now();
    Firebird::IAttachment *attachment =
        (Client::provider()->*call)(status.get(), path.constData(), dpb.length(), dpb.buffer());
    try {
        status.check(describe(action, options));
    } catch (const Exception &error) {
        const bool network = error.hasCode(isc_connect_reject) || error.hasCode(isc_network_error);
        if (network && std::chrono::steady_clock::now() - start >= std::chrono::seconds(options.connectTimeout()))
            throw error.withTimeout(options.connectTimeout());
        throw;
    }
    return attachment;
}

} // namespace

Connection::Connection(const ConnectionOptions &options) : m_options(options)
{
    Dpb dpb(options);
    m_attachment = attachOrCreate(options, dpb, "attach", &Firebird::IProvider::attachDatabase<Firebird::CheckStatusWrapper>);
    announce();
}

Connection::Connection(const ConnectionOptions &options, Firebird::IAttachment *attachment)
    : m_options(options), m_attachment(attachment)
{
    announce();
}

void Connection::announce()
{
    if (!m_options.isRemote())
        return;
    try {
        m_server = std::make_unique<cancellation::ServerConnection>(m_attachment,
                                                                    m_options.server().toUtf8().constData());
    } catch (...) {
        release();
        throw;
    }
}

bool Connection::serverAnswers(const ConnectionOptions &options) noexcept
{
    try {
        ConnectionOptions probe;
        probe.setDatabase(options.database())
            .setUser(options.user())
            .setPassword(options.password())
            .setCharSet(options.charSet())
            .setRole(options.role())
            .setConnectTimeout(1);
        Dpb dpb(probe);
        Status status;
        const QByteArray path = QFile::encodeName(probe.database());
        Firebird::IAttachment *attachment =
            Client::provider()->attachDatabase(status.get(), path.constData(), dpb.length(), dpb.buffer());
        if (!status.failed()) {
            detach(attachment, status);
            return true;
        }
        const Exception error = Exception::fromStatus(status.get()->getErrors(), QString());
        for (const ISC_STATUS silent : {isc_network_error, isc_connect_reject, isc_net_read_err, isc_net_write_err,
                                        isc_net_connect_err, isc_net_connect_listen_err})
            if (error.hasCode(silent))
                return false;
        return true;
    } catch (...) {
        return false;
    }
}

Connection Connection::create(const ConnectionOptions &options, int pageSize)
{
    Dpb dpb(options);
    dpb.add(isc_dpb_page_size, pageSize);
    dpb.addString(isc_dpb_set_db_charset, options.charSet());
    return Connection(options, attachOrCreate(options, dpb, "create",
                                              &Firebird::IProvider::createDatabase<Firebird::CheckStatusWrapper>));
}

Connection::Connection(Connection &&other) noexcept
    : m_options(std::move(other.m_options)),
      m_attachment(std::exchange(other.m_attachment, nullptr)),
      m_server(std::move(other.m_server))
{
}

Connection &Connection::operator=(Connection &&other) noexcept
{
    if (this != &other) {
        release();
        m_options = std::move(other.m_options);
        m_attachment = std::exchange(other.m_attachment, nullptr);
        m_server = std::move(other.m_server);
    }
    return *this;
}

Connection::~Connection()
{
    release();
}

void Connection::close()
{
    if (!m_attachment)
        return;
    Status status;
    detachKnown(status);
    status.check(describe("detach", m_options));
}

void Connection::release() noexcept
{
    if (!m_attachment)
        return;
    Status status;
    detachKnown(status);
}

void Connection::detachKnown(Status &status) noexcept
{
    // A server that stopped answering holds the detach as it holds any call:
    // the connection stays known until the detach is over, so that it can be
    // abandoned meanwhile. The reference held here keeps the interface alive
    // for an abandon that comes as the detach releases it.
    Firebird::IAttachment *attachment = m_attachment;
    attachment->addRef();
    // A read given up on a server that goes on answering (see ReadAhead) may
    // still wait on this connection for the server's next row, and the
    // detach would wait behind it: the connection is dropped instead, and
    // the server rolls back what it had open when it sees it gone. Its
    // thread, whose calls then fail at once, is waited for: one still
    // letting its statement go as the detach tears the connection down
    // would call into what the detach has freed.
    const auto drop = [attachment] { cancellation::abandonConnection(attachment); };
    if (cancellation::operationUnderWayOn(attachment))
        drop();
    threadsleft::endOn(attachment, drop);
    detach(m_attachment, status);
    m_server.reset();
    attachment->release();
}

} // namespace fb

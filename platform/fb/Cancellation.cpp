/*
 * Keeps a process-wide registry, under one mutex, of the operations under way and the server
 * connections, so another thread can cancel or abandon them. RunningOperation and ServerConnection
 * add themselves when constructed and remove themselves when destroyed. The free functions walk
 * both lists under the same lock and send cancelOperation with raise or abort. Cancellable scopes
 * are counted per thread; attaches are counted in one atomic shared by all threads.
 */
#include "platform/fb/Cancellation.h"

#include "platform/fb/Status.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace fb::cancellation {

namespace {

// abandoned makes each connection's abandon happen at most once.
struct Server {
    Firebird::IAttachment *attachment = nullptr;
    std::string name;
    bool abandoned = false;
};

// Errors from the engine are swallowed so that every caller can stay noexcept.
void cancel(Firebird::IAttachment *attachment, int kind) noexcept
{
    try {
        Status status;
        attachment->cancelOperation(status.get(), kind);
    } catch (...) {
        // Nothing to do: that operation then runs to its end.
    }
}

std::atomic<int> attaches{0};
// Counted per thread, so a scope opened in one thread never makes another thread's operations
// cancellable.
thread_local int cancellableScopes = 0;

} // namespace

/// The operations under way and the connections to servers. The lock is held
/// while a cancel or an abandon is sent, so an operation never ends (and its
/// attachment never goes away) in the middle of one. A fetch marks itself for
/// every row: short lists searched in place, which allocate nothing once grown.
struct Registry {
    std::mutex lock;
    std::vector<RunningOperation *> running;
    std::vector<Server> servers;

    // Sends the abort once, then marks every registered operation on that attachment, cancellable
    // or not. Each operation can later tell that its failure came from the abandon.
    void abandon(Server &server)
    {
        if (server.abandoned)
            return;
        server.abandoned = true;
        cancel(server.attachment, fb_cancel_abort);
        for (RunningOperation *operation : running)
            if (operation->m_attachment == server.attachment)
                operation->m_abandoned = true;
    }

    /// Abandons every known connection `match` takes.
    template <typename Match> void abandonEvery(Match match)
    {
        for (Server &server : servers)
            if (match(server))
                abandon(server);
    }

    bool abandonedUnderWay() const
    {
        return std::any_of(running.begin(), running.end(), [](const RunningOperation *o) { return o->m_abandoned; });
    }
};

namespace {

// Constant-initialised, so it outlives every function-local static, among
// them the signal watcher that cancels from its own thread until joined.
Registry registry;

} // namespace

void cancelRunningOperations() noexcept
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    std::vector<Firebird::IAttachment *> cancelled;
    // Only operations created inside a Cancellable scope are cancelled, and each attachment gets
    // one raise however many operations run on it.
    for (const RunningOperation *operation : r.running) {
        if (!operation->cancellable()
            || std::find(cancelled.begin(), cancelled.end(), operation->attachment()) != cancelled.end())
            continue;
        cancel(operation->attachment(), fb_cancel_raise);
        // The cancel has already gone out. If recording the attachment fails, a later operation on
        // it is just cancelled a second time.
        try {
            cancelled.push_back(operation->attachment());
        } catch (...) {
            // Cancelled again further on: harmless.
        }
    }
}

void cancelOperationOn(Firebird::IAttachment *attachment) noexcept
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    const auto onIt = [attachment](const RunningOperation *o) {
        return o->attachment() == attachment && o->cancellable();
    };
    // Nothing is sent when there are no operations on the attachment or none of them is
    // cancellable.
    if (std::any_of(r.running.begin(), r.running.end(), onIt))
        cancel(attachment, fb_cancel_raise);
}

void abandonServerOf(Firebird::IAttachment *attachment) noexcept
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    // An attachment that never registered a server, such as a local one (Connection::announce
    // registers only remote ones), finds nothing, and nothing is abandoned.
    const auto found = std::find_if(r.servers.begin(), r.servers.end(),
                                    [attachment](const Server &s) { return s.attachment == attachment; });
    if (found == r.servers.end())
        return;
    const std::string name = found->name;
    // Every connection whose server name equals this one's is abandoned. Two connections
    // registered as the same "host/port" go together, while one to another server stays.
    r.abandonEvery([&name](const Server &s) { return s.name == name; });
}

void abandonConnection(Firebird::IAttachment *attachment) noexcept
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    r.abandonEvery([attachment](const Server &s) { return s.attachment == attachment; });
}

bool operationUnderWayOn(Firebird::IAttachment *attachment) noexcept
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    // Operations outside a Cancellable scope count too.
    return std::any_of(r.running.begin(), r.running.end(),
                       [attachment](const RunningOperation *o) { return o->attachment() == attachment; });
}

void abandonServers() noexcept
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    r.abandonEvery([](const Server &) { return true; });
}

std::string abandonedServer(Firebird::IAttachment *attachment)
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    // Empty both for an attachment the registry does not know and for one that is known but not
    // abandoned.
    for (const Server &server : r.servers)
        if (server.attachment == attachment && server.abandoned)
            return server.name;
    return std::string();
}

bool abandonedOperationUnderWay() noexcept
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    return r.abandonedUnderWay();
}

bool inCancellableScope() noexcept
{
    return cancellableScopes > 0;
}

bool attachUnderWay() noexcept
{
    return attaches.load() > 0;
}

Cancellable::Cancellable() noexcept
{
    ++cancellableScopes;
}

Cancellable::~Cancellable()
{
    --cancellableScopes;
}

// Whether the operation is cancellable is fixed here, from the calling thread's scope count; a
// scope opened or closed later does not change it.
RunningOperation::RunningOperation(Firebird::IAttachment *attachment)
    : m_attachment(attachment), m_cancellable(cancellableScopes > 0)
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    r.running.push_back(this);
}

RunningOperation::~RunningOperation()
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    // Erases this exact pointer, which the constructor added, so several operations on one
    // attachment each remove only themselves.
    r.running.erase(std::find(r.running.begin(), r.running.end(), this));
}

bool RunningOperation::abandoned() const noexcept
{
    Registry &r = registry;
    // Read under the lock because abandon writes it from another thread.
    const std::lock_guard guard(r.lock);
    return m_abandoned;
}

AttachUnderWay::AttachUnderWay() noexcept
{
    ++attaches;
}

AttachUnderWay::~AttachUnderWay()
{
    --attaches;
}

ServerConnection::ServerConnection(Firebird::IAttachment *attachment, const char *server) : m_attachment(attachment)
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    // The server name is copied into the record, so the caller's string need not outlive this
    // call.
    r.servers.push_back({attachment, server});
}

ServerConnection::~ServerConnection()
{
    Registry &r = registry;
    const std::lock_guard guard(r.lock);
    // Removes the first record for this attachment.
    const auto found = std::find_if(r.servers.begin(), r.servers.end(),
                                    [this](const Server &s) { return s.attachment == m_attachment; });
    if (found != r.servers.end())
        r.servers.erase(found);
}

} // namespace fb::cancellation

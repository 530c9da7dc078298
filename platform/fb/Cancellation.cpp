#include "platform/fb/Cancellation.h"

#include "platform/fb/Status.h"

#include <atomic>
#include <algorithm>
#include <mutex>
#include <vector>

namespace fb::cancellation {

namespace {

struct Running {
    Firebird::IAttachment *attachment = nullptr;
    int operations = 0;
};

// Attachments with an operation under way. The lock is held while a cancel
// is sent, so an operation never ends (and its attachment never goes away)
// in the middle of one. A fetch marks itself for every row: a short list
// searched in place, which allocates nothing once grown.
std::mutex lock;
std::vector<Running> running;
std::atomic<int> attaches{0};
thread_local int cancellableScopes = 0;

void cancel(Firebird::IAttachment *attachment) noexcept
{
    try {
        Status status;
        attachment->cancelOperation(status.get(), fb_cancel_raise);
    } catch (...) {
        // Nothing to do: that operation then runs to its end.
    }
}

} // namespace

void cancelRunningOperations() noexcept
{
    const std::lock_guard guard(lock);
    for (const Running &r : running)
        cancel(r.attachment);
}

void cancelOperationOn(Firebird::IAttachment *attachment) noexcept
{
    const std::lock_guard guard(lock);
    const auto onIt = [attachment](const Running &r) { return r.attachment == attachment; };
    if (std::any_of(running.begin(), running.end(), onIt))
        cancel(attachment);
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

RunningOperation::RunningOperation(Firebird::IAttachment *attachment)
    : m_attachment(cancellableScopes > 0 ? attachment : nullptr)
{
    if (!m_attachment)
        return;
    const std::lock_guard guard(lock);
    const auto found = std::find_if(running.begin(), running.end(),
                                    [this](const Running &r) { return r.attachment == m_attachment; });
    if (found != running.end())
        ++found->operations;
    else
        running.push_back({m_attachment, 1});
}

RunningOperation::~RunningOperation()
{
    if (!m_attachment)
        return;
    const std::lock_guard guard(lock);
    const auto found = std::find_if(running.begin(), running.end(),
                                    [this](const Running &r) { return r.attachment == m_attachment; });
    if (--found->operations == 0)
        running.erase(found);
}

AttachUnderWay::AttachUnderWay() noexcept
{
    ++attaches;
}

AttachUnderWay::~AttachUnderWay()
{
    --attaches;
}

} // namespace fb::cancellation

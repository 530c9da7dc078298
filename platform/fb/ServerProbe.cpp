/*
 * Runs one attach on a thread of its own and records the outcome in a mutex-guarded State that the
 * thread and the probe share. The threadsleft list keeps that thread and treats it as ended once
 * the answer leaves Pending.
 */
#include "platform/fb/ServerProbe.h"

#include "platform/fb/Connection.h"
#include "platform/fb/ThreadsLeft.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace fb {

struct ServerProbe::State {
    std::mutex lock;
    Answer answer = Answer::Pending;
};

ServerProbe::ServerProbe(const ConnectionOptions &connection) : m_state(std::make_shared<State>())
{
    // The lambda captures a copy of the options and a share of the State, since it may run on
    // after the probe and its caller are gone.
    const auto ask = [state = m_state, options = connection] {
        const Answer answer = Connection::serverAnswers(options) ? Answer::Answers : Answer::Silent;
        const std::lock_guard guard(state->lock);
        state->answer = answer;
    };
    try {
        threadsleft::keep(std::thread(ask), [state = m_state] {
            const std::lock_guard guard(state->lock);
            return state->answer != Answer::Pending;
        });
    } catch (const std::system_error &) {
        // No thread to spare: the answer stays pending.
    }
}

ServerProbe::Answer ServerProbe::answer() const
{
    const std::lock_guard guard(m_state->lock);
    return m_state->answer;
}

} // namespace fb

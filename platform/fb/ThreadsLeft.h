#pragma once

#include <functional>
#include <thread>

namespace fb::threadsleft {

/// Keeps a thread the program no longer waits for, left to end on its own: a
/// read given up on a server that goes on answering, a probe of a server.
/// Threads that have ended are joined as others come; those still running
/// when the program ends are told to hurry (`hurry`, when given) and joined
/// then, so that none runs into the client library's own ending. `ended`
/// says whether the thread's work is over; neither may throw. `on` is the
/// connection the thread still calls on, if any (see endOn). Where the list
/// cannot grow, the thread is waited for here.
void keep(std::thread thread, std::function<bool()> ended, std::function<void()> hurry = {},
          const void *on = nullptr);

/// Before the connection `on` is closed: the threads left calling on it are
/// joined, so that none is inside a call on it as it goes. When one is still
/// running, `cutOff` is called first, once; it must make their calls on the
/// connection return at once.
void endOn(const void *on, const std::function<void()> &cutOff);

} // namespace fb::threadsleft

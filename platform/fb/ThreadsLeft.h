#pragma once

#include <functional>
#include <thread>

namespace fb::threadsleft {

/// Keeps a thread the program no longer waits for, left to end on its own: a
/// read given up on a server that goes on answering, a probe of a server.
/// Threads that have ended are joined as others come; those still running
/// when the program ends are told to hurry (`hurry`, when given) and joined
/// then, so that none runs into the client library's own ending. `ended`
/// says whether the thread's work is over; both run under no lock of this
/// list and must not throw. Where the list cannot grow, the thread is
/// waited for here.
void keep(std::thread thread, std::function<bool()> ended, std::function<void()> hurry = {});

} // namespace fb::threadsleft

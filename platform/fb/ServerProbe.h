#pragma once

#include "platform/fb/ConnectionOptions.h"

#include <memory>

namespace fb {

/// Asks whether a server still answers, apart from a connection that waits on
/// it: a fresh attach to the same database, on a thread of its own. A server
/// busy with a long sort (which the engine does not stop for a cancel) goes
/// on answering its other connections; one that has stopped (a frozen
/// machine, a cut network) answers none. The attach gives up by itself after
/// a second, its connect time-out, so the thread never lasts longer.
class ServerProbe {
public:
    enum class Answer {
        Pending, ///< nothing yet (also when no thread could be started)
        Answers, ///< the server answered the attach, even with a refusal
        Silent,  ///< the server could not be reached or did not answer in time
    };

    /// Starts asking the server of `connection` (a database on a server).
    explicit ServerProbe(const ConnectionOptions &connection);
    ServerProbe(const ServerProbe &) = delete;
    ServerProbe &operator=(const ServerProbe &) = delete;

    Answer answer() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace fb

#pragma once

#include <QElapsedTimer>

#include <algorithm>

namespace benchsupport {

/// Seconds since it was made, at the timer's full resolution.
class Stopwatch {
public:
    Stopwatch() { m_timer.start(); }
    double seconds() const { return double(m_timer.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer m_timer;
};

/// The shortest of `times` runs of `run` (which returns its seconds): one
/// slow run on a busy machine says nothing of the code.
template <typename Run> double BestOf(int times, Run run)
{
    double best = run();
    for (int i = 1; i < times; ++i)
        best = std::min(best, run());
    return best;
}

} // namespace benchsupport

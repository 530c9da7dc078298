#pragma once

#include <QElapsedTimer>

namespace benchsupport {

/// Seconds since it was made, at the timer's full resolution.
class Stopwatch {
public:
    Stopwatch() { m_timer.start(); }
    double seconds() const { return double(m_timer.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer m_timer;
};

} // namespace benchsupport

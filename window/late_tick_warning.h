// Qt serves a precise timer with the system's finest timer and quietly falls back to a coarser one
// when that is not available (on Windows the plain timers, whose grain of about 15.6 ms turns 40 ms
// into about 47 ms: 21 ticks a second instead of 25). So the first ticks of every run of mover are
// watched, and ticks that come late on average are reported once per program run, as a warning in
// the log.
#pragma once

#include <QElapsedTimer>

class LateTickWarning
{
public:
    // Ticks that a run's first look at its pace covers, and how late they may come on average.
    static constexpr int WatchedTicks = 25;
    static constexpr double LatenessReported = 1.1; // times the interval

    explicit LateTickWarning(int intervalMilliseconds);

    // The timer was switched on: a new run begins.
    void runStarted();
    // One tick of the running timer.
    void tick();

private:
    int m_interval;
    QElapsedTimer m_runClock;
    int m_ticksThisRun = 0;
    bool m_reported = false;
};

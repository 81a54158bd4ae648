/*
 * Times the first 25 ticks of a run and logs one warning if their mean period exceeds the interval
 * by more than a tenth.
 */
#include "late_tick_warning.h"

#include <QtGlobal>

LateTickWarning::LateTickWarning(int intervalMilliseconds)
    : m_interval(intervalMilliseconds)
{
}

void LateTickWarning::runStarted()
{
    m_ticksThisRun = 0;
    m_runClock.start();
}

void LateTickWarning::tick()
{
    if (++m_ticksThisRun != WatchedTicks || m_reported)
        return;
    const double meanPeriod = m_runClock.nsecsElapsed() / 1e6 / WatchedTicks;
    // With a 40 ms interval the limit is 44: 25 ticks in 1175 ms average 47 and are reported.
    if (meanPeriod <= m_interval * LatenessReported)
        return;
    m_reported = true;
    qWarning("mover: ticks came every %.1f ms on average instead of every %d ms (a coarser system timer "
             "than asked for, or a busy machine)",
        meanPeriod, m_interval);
}

/*
 * Wraps a QTimer in a hidden widget of zero size. An expiry reaches watchPace first and the public
 * timeout signal second, because the connections are made in that order. Switching on, or changing
 * the interval or type while on, goes through startRun, which resets the tick count and the clock
 * together so that the mean covers a single run.
 */
#include "mover_timer.h"

MoverTimer::MoverTimer(QWidget *parent)
    : QWidget(parent)
{
    // A component without a look: never shown, never hit by the mouse, never focused.
    setAttribute(Qt::WA_DontShowOnScreen);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
    m_timer.setTimerType(Qt::PreciseTimer);
    // Both must agree from the start, since setInterval returns early when the value equals
    // m_interval.
    m_timer.setInterval(m_interval);
    connect(&m_timer, &QTimer::timeout, this, &MoverTimer::watchPace);
    connect(&m_timer, &QTimer::timeout, this, &MoverTimer::timeout);
}

void MoverTimer::watchPace()
{
    if (++m_ticksThisRun != WatchedTicks || m_latenessReported)
        return;
    const double meanPeriod = m_runClock.nsecsElapsed() / 1e6 / WatchedTicks;
    if (meanPeriod <= m_interval * LatenessReported)
        return;
    // startRun leaves this set, so later runs stay silent.
    m_latenessReported = true;
    qWarning("mover: ticks came every %.1f ms on average instead of every %d ms (a coarser system timer "
             "than asked for, or a busy machine)",
        meanPeriod, m_interval);
}

void MoverTimer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    m_timer.setInterval(milliseconds);
    restartIfRunning(); // a running timer starts a period of the new length, and a new run
}

void MoverTimer::setTimerEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        startRun();
    else
        m_timer.stop();
}

void MoverTimer::setTimerType(Qt::TimerType type)
{
    if (type == m_timer.timerType())
        return;
    m_timer.setTimerType(type);
    restartIfRunning();
}

void MoverTimer::restartIfRunning()
{
    // While off, the new setting waits in m_timer for the next setTimerEnabled(true).
    if (m_enabled)
        startRun();
}

void MoverTimer::startRun()
{
    m_ticksThisRun = 0;
    m_runClock.start();
    m_timer.start();
}

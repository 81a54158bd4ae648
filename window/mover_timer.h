// The timer `mover` as a component of the stored layout. A QTimer cannot stand in a Designer form,
// so this invisible widget carries one and shows its settings as properties: `interval`,
// `timerEnabled` (the timer's on/off; not QWidget's `enabled`, which is about input and which
// a modal box switches for the whole window) and `timerType`. Each period ends with `timeout()`,
// delivered through the event loop.
//
// Qt serves a precise timer with the system's finest timer and quietly falls back to a coarser one
// when that is not available (on Windows the plain timers, whose grain of about 15.6 ms turns 40 ms
// into about 47 ms: 21 ticks a second instead of 25). So the first ticks of every run are watched,
// and a run whose ticks come late on average is reported once, as a warning in the log.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class MoverTimer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int interval READ interval WRITE setInterval)
    Q_PROPERTY(bool timerEnabled READ timerEnabled WRITE setTimerEnabled)
    Q_PROPERTY(Qt::TimerType timerType READ timerType WRITE setTimerType)

public:
    explicit MoverTimer(QWidget *parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int milliseconds);

    bool timerEnabled() const { return m_enabled; }
    // Acts only on a change: switching on while on keeps the running period.
    void setTimerEnabled(bool enabled);

    Qt::TimerType timerType() const { return m_timer.timerType(); }
    void setTimerType(Qt::TimerType type);

    // Milliseconds until the next tick, -1 while off.
    int remainingTime() const { return m_timer.remainingTime(); }

    // Ticks that a run's first look at its pace covers, and how late they may come on average.
    static constexpr int WatchedTicks = 25;
    static constexpr double LatenessReported = 1.1; // times the interval

Q_SIGNALS:
    void timeout();

private:
    void restartIfRunning();
    void startRun();
    void watchPace();

    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = false;
    QElapsedTimer m_runClock;
    int m_ticksThisRun = 0;
    bool m_latenessReported = false;
};

// The timer `mover` as a component of the stored layout. A QTimer cannot stand in a Designer form,
// so this invisible widget carries one and shows its settings as properties: `interval`,
// `timerEnabled` (the timer's on/off; not QWidget's `enabled`, which is about input and which
// a modal box switches for the whole window) and `timerType`. Each period ends with `timeout()`,
// delivered through the event loop.
#pragma once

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

Q_SIGNALS:
    void timeout();

private:
    void restartIfRunning();

    QTimer m_timer;
    int m_interval = 1000;
    bool m_enabled = false;
};

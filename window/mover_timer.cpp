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
    m_timer.setInterval(m_interval);
    connect(&m_timer, &QTimer::timeout, this, &MoverTimer::timeout);
}

void MoverTimer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    m_timer.setInterval(milliseconds); // QTimer restarts a running period with the new length
}

void MoverTimer::setTimerEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        m_timer.start();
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
    if (m_enabled)
        m_timer.start();
}

// Waiting for something that the game or a server will do, asked again every 20 ms.
#pragma once

#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <functional>

// Asks `done` until it holds or the deadline has passed; says whether it held.
inline bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline)
{
    const QDeadlineTimer end(deadline);
    while (!done()) {
        if (end.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

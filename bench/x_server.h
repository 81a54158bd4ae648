// The X server as the benchmarks see it: which windows a new program shows and when they are
// wholly painted (the DAMAGE extension notes every rectangle a program paints), a real pointer
// (XTest), and the pixels on the screen. The programs timed need not know they are watched.
#pragma once

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <cstdint>

class XServer
{
public:
    // Connects to the X server named by DISPLAY; throws when there is none or it lacks an extension.
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Waits until the first window created since the last wait is wholly painted; false when the
    // timeout passes first.
    bool waitForFirstFrame(int timeoutMilliseconds);

    // The pointer moves to a point of the screen; the left button goes down or up.
    void movePointer(int x, int y);
    void pressLeft(bool down);

    // Waits until the screen's pixel at (x, y) reads `rgb`, looking again each time a window is
    // painted; false when the timeout passes first.
    bool waitForPixel(int x, int y, std::uint32_t rgb, int timeoutMilliseconds);

private:
    // The next event, or null once the deadline has passed.
    xcb_generic_event_t *nextEvent(const QDeadlineTimer &deadline);

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
    unsigned m_damageEvent = 0;
};

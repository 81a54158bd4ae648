// The X server as the benchmarks see it: when a new program's window is wholly painted (the DAMAGE
// extension reports every rectangle a program paints), a real pointer (XTest), and the pixels on
// the screen. The programs timed need not know they are watched.
#pragma once

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

class XServer
{
public:
    // Connects to the X server named by DISPLAY; throws when there is none or it lacks an extension.
    XServer();
    ~XServer() { xcb_disconnect(m_connection); }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Waits until the first window created since the last wait is wholly painted; false when the
    // timeout passes first.
    bool waitForFirstFrame(int timeoutMilliseconds);
    // Waits until the screen's pixel at (x, y) reads `rgb`, looking again each time a window is
    // painted; false when the timeout passes first.
    bool waitForPixel(int x, int y, std::uint32_t rgb, int timeoutMilliseconds);

    void movePointer(int x, int y);
    void pressLeft(bool down);

private:
    using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
    // The next event, or null once the deadline has passed.
    Event nextEvent(const QDeadlineTimer &deadline);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    unsigned m_damageEvent = 0;
};

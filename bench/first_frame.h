// Watches the X server for the first whole frame of a window that a new program shows. The watch
// starts before the program does: from each new top-level window's creation on, every rectangle
// the program paints is noted (the X DAMAGE extension), and the frame counts as painted once the
// painted rectangles cover the whole window while it is mapped. The game and the reference
// windows are timed the same way and none needs to know.
#pragma once

struct xcb_connection_t;

class FirstFrameWatcher
{
public:
    // Connects to the X server named by DISPLAY; throws when there is none or it lacks DAMAGE.
    FirstFrameWatcher();
    ~FirstFrameWatcher();
    FirstFrameWatcher(const FirstFrameWatcher &) = delete;
    FirstFrameWatcher &operator=(const FirstFrameWatcher &) = delete;

    // Waits until the first window created since the watcher began is wholly painted; false when
    // the timeout passes first.
    bool waitForFirstFrame(int timeoutMilliseconds);

private:
    xcb_connection_t *m_connection = nullptr;
    unsigned m_damageEvent = 0;
};

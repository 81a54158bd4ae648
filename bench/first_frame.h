// Watches the X server for the first whole frame of a window that a new program shows. The watch
// starts before the program does: from each new top-level window's creation on, every rectangle
// the program paints is noted (the X DAMAGE extension), and the frame counts as painted once the
// painted rectangles cover the whole window while it is mapped. The game and the reference
// window are timed the same way and neither needs to know.
#pragma once

#include <optional>

struct xcb_connection_t;

class FirstFrameWatcher
{
public:
    // Connects to the X server named by DISPLAY; throws when there is none or it lacks DAMAGE.
    FirstFrameWatcher();
    ~FirstFrameWatcher();
    FirstFrameWatcher(const FirstFrameWatcher &) = delete;
    FirstFrameWatcher &operator=(const FirstFrameWatcher &) = delete;

    // Waits for the first window created since the watcher began to be wholly painted and returns
    // the monotonic time of that moment; nothing when the timeout passes first.
    std::optional<double> waitForFirstFrame(double timeoutSeconds);

private:
    xcb_connection_t *m_connection = nullptr;
    unsigned m_damageEvent = 0;
};

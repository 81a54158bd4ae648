// The X side of every desktop the tests use: the private display that the suite runs on
// (tools/x-display), pictures of its screen, its top-level windows by title, and real input through
// xdotool (XTEST).
#pragma once

#include "pixels.h"

#include <optional>
#include <string>
#include <vector>

struct XWindow {
    unsigned long id = 0;
    std::string title;
    Box area; // on the screen
};

// A client connection to the display in DISPLAY.
class XDisplay
{
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    bool connected() const { return m_display != nullptr; }
    Box screen() const;
    // What the screen shows in that area, read back from the server; black outside the screen.
    Screenshot grab(const Box &area) const;
    // The mapped windows directly under the root, topmost last.
    std::vector<XWindow> topLevels() const;
    // Gives a window the keyboard focus, as a window manager does when it is clicked.
    void focus(unsigned long window) const;
    // Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW); false if the
    // window is gone.
    bool requestClose(unsigned long window) const;

private:
    struct _XDisplay *m_display = nullptr;
};

// Runs xdotool with these arguments on the display in DISPLAY.
void xdotool(const std::vector<std::string> &arguments);

// The desktop that the end-to-end tests put the game on, and how they reach it. Every desktop
// lives on the private X display that the suite runs on (DISPLAY, from tools/x-display): the tests
// send real input there (xdotool) and read its screen back. Each kind of desktop says how a
// player's window is found, closed and given keys:
//
//   x11      the game straight on the X display, with no window manager;
//   wayland  the game as a client of weston, which runs as a window of the X display, with room
//            beside it where the pointer rests between the tests' sequences of input.
//
// The game itself is found by its window title, not by its process, so that a launcher may run in
// front of it (for instance `wine` for the Windows build).
#pragma once

#include "pixels.h"
#include "weston.h"
#include "x_display.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DesktopWindow {
    unsigned long id = 0; // the X window, where there is one
    std::string title;
    Box area; // on the screen, with a frame if the desktop draws one
    Box content; // the window's own contents (its client area)
};

class Desktop
{
public:
    // Starts the desktop of that name ("x11" or "wayland") with room for windows of that size;
    // nothing for another name. It is not running when the X display has no room for it.
    static std::unique_ptr<Desktop> start(const std::string &name, int width, int height);
    virtual ~Desktop() = default;

    virtual bool running() const = 0;
    // The Qt platform plugin that puts a Qt program on this desktop.
    virtual std::string qtPlatform() const = 0;
    // Whether a window opens where the program asks (under Wayland the compositor decides).
    virtual bool placesWindowsWhereAsked() const = 0;
    // Where the pointer may go: the part of the screen that the desktop covers.
    virtual Box pointerArea() const = 0;
    // Moves the pointer to where it rests between sequences of input: where it covers no window, and
    // from where the next move reaches the programs at exactly the place it names.
    virtual void restPointer() const = 0;
    // Whether no program's window is on the screen: a desktop may keep showing a window a moment after
    // its program has gone.
    virtual bool bare() const = 0;

    // A program is about to start: what the desktop knew of the one before goes.
    virtual void programStarting() = 0;
    virtual std::vector<DesktopWindow> windowsTitled(const std::string &title) const = 0;
    // Whether a window of that title is open; cheap enough to ask many times a second.
    virtual bool hasWindow(const std::string &title) = 0;
    // Closes the window as a player does with the close button of its title bar; false if the
    // desktop found nothing to ask.
    virtual bool close(const DesktopWindow &window) = 0;
    // The title bar over the window's contents, where the desktop shows one that the program draws
    // (a Wayland client draws its own frame where the compositor draws none).
    virtual std::optional<Box> titleBar(const DesktopWindow &window) const = 0;
    // Gives the window the keyboard as a player does: with a click on its title bar. Where that takes
    // a click, the pointer goes back to rest afterwards.
    virtual void giveKeyboard(const DesktopWindow &window) = 0;
    // Presses Return for a window that has just opened.
    virtual void pressReturn(const DesktopWindow &window) = 0;
    // Whether the desktop decides which window has the keyboard, as a compositor or a window manager
    // does; where it does not, the test gives a window the keyboard before it types.
    virtual bool givesKeyboardFocus() const = 0;
    // The title of the window that the desktop has given the keyboard.
    virtual std::optional<std::string> keyboardFocus() = 0;
    // The desktop entry that the window of that title names, where the desktop asks windows for one
    // (a Wayland compositor: the app id); empty if the window names none.
    virtual std::optional<std::string> desktopEntryOf(const std::string &title) = 0;

    Screenshot grab(const Box &area) const { return m_x->grab(area); }
    Box screen() const { return m_x->screen(); }

protected:
    // On the X display in DISPLAY.
    Desktop();

    std::unique_ptr<XDisplay> m_x;
};

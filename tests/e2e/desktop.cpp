#include "desktop.h"

#include <algorithm>

namespace
{

// The game straight on the X server. There is no window manager, so a window's area is its client
// area, and the test does what a window manager would do for a player: it gives a window the
// keyboard focus before typing into it, and asks a window to close as a close button does.
class X11Desktop : public Desktop
{
public:
    // The screen must hold a window of that size.
    X11Desktop(int width, int height)
        : m_roomy(m_x->connected() && m_x->screen().width() >= width && m_x->screen().height() >= height)
    {
    }

    bool running() const override { return m_roomy; }
    std::string qtPlatform() const override { return "xcb"; }
    bool placesWindowsWhereAsked() const override { return true; }
    Box pointerArea() const override { return m_x->screen(); }
    // The top-left corner: the game opens centred, and nothing else shows on the screen.
    void restPointer() const override { xdotool({"mousemove", "1", "1"}); }
    bool bare() const override { return m_x->topLevels().empty(); }

    void programStarting() override { }

    std::vector<DesktopWindow> windowsTitled(const std::string &title) const override
    {
        std::vector<DesktopWindow> found;
        for (const XWindow &window : m_x->topLevels())
            if (window.title == title)
                found.push_back(DesktopWindow {window.id, window.title, window.area, window.area});
        return found;
    }

    bool hasWindow(const std::string &title) override { return !windowsTitled(title).empty(); }

    bool close(const DesktopWindow &window) override { return m_x->requestClose(window.id); }

    // No window manager draws a frame, and a program that draws its own (Wine) shows only its contents
    // here.
    std::optional<Box> titleBar(const DesktopWindow &) const override { return std::nullopt; }

    void giveKeyboard(const DesktopWindow &window) override { m_x->focus(window.id); }

    void pressReturn(const DesktopWindow &window) override
    {
        giveKeyboard(window);
        xdotool({"key", "Return"});
    }

    bool givesKeyboardFocus() const override { return false; }
    std::optional<std::string> keyboardFocus() override { return std::nullopt; }
    std::optional<std::string> desktopEntryOf(const std::string &) override { return std::nullopt; }

private:
    const bool m_roomy;
};

// The game as a client of weston. Weston's output is an X window at the top-left of the screen, so
// the input sent to the X server reaches the compositor, and it routes pointer and keys to its
// clients as on any Wayland desktop. The windows' frames are drawn by the clients themselves.
//
// Weston's X backend turns the X pointer's moves into moves relative to where its own pointer is,
// and sets its pointer to the exact place only when the X pointer enters its window with no button
// held. Its pointer can therefore drift from the X pointer, and a drifted click can land on a
// title bar's buttons. So the X screen must be larger than weston's output, and the pointer rests
// outside it between sequences of input: every sequence starts by entering the output afresh.
class WaylandDesktop : public Desktop
{
public:
    // Weston's output of that size.
    WaylandDesktop(int width, int height)
    {
        if (!m_x->connected() || m_x->screen().width() < width + RestingMargin
            || m_x->screen().height() < height + RestingMargin)
            return;
        m_compositor = std::make_unique<Weston>(width, height);
        if (!m_compositor->running())
            return;
        // The compositor's output window takes the keys that the tests type.
        const auto windows = m_x->topLevels();
        if (windows.size() == 1) {
            m_output = windows.front().area;
            m_x->focus(windows.front().id);
        }
    }

    bool running() const override { return m_compositor && m_compositor->running() && !m_output.empty(); }
    std::string qtPlatform() const override { return "wayland"; }
    bool placesWindowsWhereAsked() const override { return false; }
    Box pointerArea() const override { return m_output; }
    // Out of the output over the middle of the desktop's panel, where weston's own pointer stays
    // behind: it draws its pointer there, over no window.
    void restPointer() const override
    {
        xdotool({"mousemove", std::to_string((m_output.left + m_output.right) / 2),
            std::to_string(m_output.top + PanelMiddle), "mousemove",
            std::to_string(m_output.right + RestingMargin / 2),
            std::to_string(m_output.bottom + RestingMargin / 2)});
    }
    bool bare() const override { return !m_compositor->showsWindows(); }

    void programStarting() override { m_compositor->forgetClients(); }

    std::vector<DesktopWindow> windowsTitled(const std::string &title) const override
    {
        std::vector<DesktopWindow> found;
        for (const WaylandWindow &window : m_compositor->windows())
            if (window.title == title)
                found.push_back(DesktopWindow {
                    0, window.title, onScreen(window.area), onScreen(window.content.value_or(window.area))});
        return found;
    }

    bool hasWindow(const std::string &title) override { return m_compositor->hasWindow(title); }

    std::optional<Box> titleBar(const DesktopWindow &window) const override
    {
        return Box {window.area.left, window.area.top, window.area.right, window.content.top - 1};
    }

    // The close button is the rightmost mark in the title bar that the client draws above its
    // contents: darker than the bar, though grey while another window is active.
    bool close(const DesktopWindow &window) override
    {
        const Box titleBar {
            window.content.right - 59, window.area.top, window.content.right, window.content.top - 1};
        if (titleBar.empty())
            return false;
        const std::vector<Box> marks = grab(titleBar).darkAreas(3 * 215);
        const auto button = std::max_element(
            marks.begin(), marks.end(), [](const Box &a, const Box &b) { return a.right < b.right; });
        if (button == marks.end())
            return false;
        const int x = titleBar.left + (button->left + button->right) / 2;
        const int y = titleBar.top + (button->top + button->bottom) / 2;
        clickFromRest(x, y);
        return true;
    }

    // A click on a part of the window that no window above it covers (the compositor lists its
    // windows topmost first): the title bar left of its buttons, else the top of its contents, where
    // a box shows its text. The compositor raises the window and gives it the keyboard. The pointer
    // goes back to rest: weston draws it into the picture, and where the box lay over the game's
    // window it would stay over the field or the status bar once the box has gone.
    void giveKeyboard(const DesktopWindow &window) override
    {
        std::vector<Box> above;
        for (const WaylandWindow &other : m_compositor->windows()) {
            if (other.title == window.title && onScreen(other.area) == window.area)
                break;
            above.push_back(onScreen(other.area));
        }
        const auto clickIfUncovered = [&](int x, int y) {
            if (std::any_of(above.begin(), above.end(), [&](const Box &box) { return box.contains(x, y); }))
                return false;
            clickFromRest(x, y);
            restPointer();
            return true;
        };
        const int titleRow = (window.area.top + window.content.top) / 2;
        for (int x = window.content.left + 1; x < window.content.right - 70; x += 4)
            if (clickIfUncovered(x, titleRow))
                return;
        for (int x = window.content.left + 1; x < window.content.right; x += 4)
            if (clickIfUncovered(x, window.content.top + 10))
                return;
    }

    // The compositor gives a new window the keyboard.
    void pressReturn(const DesktopWindow &) override { xdotool({"key", "Return"}); }

    bool givesKeyboardFocus() const override { return true; }

    std::optional<std::string> keyboardFocus() override { return m_compositor->keyboardFocus(); }
    std::optional<std::string> desktopEntryOf(const std::string &title) override
    {
        return m_compositor->appIdOf(title).value_or("");
    }

private:
    // Room right of and below weston's output, for the pointer to rest in.
    static constexpr int RestingMargin = 100;
    // Half the height of the panel along the top of weston's output.
    static constexpr int PanelMiddle = 16;

    // A click that enters the output from the resting place, so that it lands where it is meant to.
    void clickFromRest(int x, int y) const
    {
        restPointer();
        xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    }

    Box onScreen(const Box &box) const
    {
        return Box {box.left + m_output.left, box.top + m_output.top, box.right + m_output.left,
            box.bottom + m_output.top};
    }

    std::unique_ptr<Weston> m_compositor;
    Box m_output;
};

} // namespace

Desktop::Desktop()
    : m_x(std::make_unique<XDisplay>())
{
}

std::unique_ptr<Desktop> Desktop::start(const std::string &name, int width, int height)
{
    if (name == "x11")
        return std::make_unique<X11Desktop>(width, height);
    if (name == "wayland")
        return std::make_unique<WaylandDesktop>(width, height);
    return nullptr;
}

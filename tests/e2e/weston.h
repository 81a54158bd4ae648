// A Wayland compositor for the tests: weston as a window of the X display in DISPLAY (its X
// backend has an input seat, so input sent to the X display reaches its clients), with a runtime
// folder and a socket of its own. Its debug streams tell where its windows are and which one has
// the keyboard.
#pragma once

#include "child_process.h"
#include "pixels.h"

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct WaylandWindow {
    std::string title;
    Box area; // the whole surface, with the frame the client draws, in output pixels
    std::optional<Box> content; // the part the client declares opaque: its window contents
};

class Weston
{
public:
    // Sets XDG_RUNTIME_DIR and WAYLAND_DISPLAY for the test and what it starts.
    Weston(int width, int height);
    Weston(const Weston &) = delete;
    Weston &operator=(const Weston &) = delete;

    bool running() const { return m_running; }
    // The top-level windows of every client and where they are, from the compositor's scene graph.
    std::vector<WaylandWindow> windows() const;
    // Whether any top-level window is on the screen, a closing one included: the desktop shell fades
    // a window out after its client has gone, still showing its last picture at first.
    bool showsWindows() const;
    // From the compositor's protocol log, which costs far less to ask often: whether a client holds
    // a top-level window of that title, and the title of the window that has the keyboard.
    bool hasWindow(const std::string &title);
    std::optional<std::string> keyboardFocus();
    // The app id that a client's top-level window of that title gave, empty if it gave none; none if
    // no such window is open.
    std::optional<std::string> appIdOf(const std::string &title);
    // Forgets what the log said of the clients so far: a client that has gone says no goodbye there.
    void forgetClients();

private:
    void readProtocol();

    // Members end in reverse order: the log client before its compositor, both before their folder.
    QTemporaryDir m_runtimeFolder; // private (mode 0700), as a runtime folder must be
    std::unique_ptr<ChildProcess> m_compositor;
    std::unique_ptr<ChildProcess> m_protocolLog;
    bool m_running = false;

    // What the protocol log has said so far, per client and object number.
    using Object = std::pair<std::string, long>; // client, object number
    std::size_t m_protocolRead = 0;
    std::string m_partialLine;
    std::map<Object, long> m_surfaceOfRole; // xdg_surface or xdg_toplevel -> its wl_surface
    std::map<Object, std::string> m_titles; // wl_surface -> title
    std::map<Object, std::string> m_appIds; // wl_surface -> app id
    std::optional<Object> m_focus; // wl_surface
};

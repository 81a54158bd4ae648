/*
 * Runs a Weston compositor inside X11 and reports on the windows it holds, from two sources. The
 * scene graph is fetched afresh for each question and tells what is on screen and where. The
 * protocol log is written by a second process that starts once the desktop is up, and it yields
 * titles, app ids and keyboard focus. Each question about those first calls readProtocol, which
 * takes in only what the log has gained since the last call and updates the maps that the answer
 * is then read from.
 */
#include "weston.h"

#include "waiting.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{

using namespace std::chrono_literals;

const char *const SocketName = "quaderflucht-e2e";

// The number after `marker` in `text`, searching from `from`; -1 if there is none.
long numberAfter(const std::string &text, const std::string &marker, std::size_t from = 0)
{
    // The number ends at the first character that is not a digit, so "wl_surface@17, " gives 17. A
    // marker with no digits after it gives 0, not -1.
    const std::size_t at = text.find(marker, from);
    if (at == std::string::npos)
        return -1;
    return std::strtol(text.c_str() + at + marker.size(), nullptr, 10);
}

// "(x1, y1) -> (x2, y2)", half-open, as the scene graph writes a rectangle.
std::optional<Box> rectangleIn(const std::string &line)
{
    // Box counts its last column and row as inside, hence the -1: "(0, 0) -> (800, 600)" becomes
    // 0, 0, 799, 599. Parsing starts at the first parenthesis of the line.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const std::size_t at = line.find('(');
    if (at == std::string::npos
        || std::sscanf(line.c_str() + at, "(%d, %d) -> (%d, %d)", &x1, &y1, &x2, &y2) != 4)
        return std::nullopt;
    return Box {x1, y1, x2 - 1, y2 - 1};
}

// What the compositor shows: its surfaces and views, with their roles and places.
std::string sceneGraph()
{
    // weston-debug finds the compositor through the environment that the constructor sets. Its
    // error output is forwarded so that it doesn't mix with the text to be searched.
    return runCommand(
        {QStringLiteral("weston-debug"), QStringLiteral("scene-graph")}, QProcess::ForwardedErrorChannel)
        .output.toStdString();
}

} // namespace

Weston::Weston(int width, int height)
    : m_runtimeFolder(QDir::tempPath() + QStringLiteral("/quaderflucht-wayland-XXXXXX"))
{
    if (!m_runtimeFolder.isValid())
        return;
    const QString folder = m_runtimeFolder.path();
    setenv("XDG_RUNTIME_DIR", folder.toLocal8Bit().constData(), 1);
    unsetenv("WAYLAND_DISPLAY");
    m_compositor = std::make_unique<ChildProcess>();
    m_compositor->setProcessChannelMode(QProcess::MergedChannels);
    m_compositor->setStandardOutputFile(folder + QStringLiteral("/weston.out"));
    m_compositor->start({QStringLiteral("weston"), QStringLiteral("--backend=x11-backend.so"),
        QStringLiteral("--use-pixman"), QStringLiteral("--debug"), QStringLiteral("--no-config"),
        QStringLiteral("--socket=") + QLatin1String(SocketName), QStringLiteral("--width=%1").arg(width),
        QStringLiteral("--height=%1").arg(height), QStringLiteral("--idle-time=0"),
        QStringLiteral("--log=") + folder + QStringLiteral("/weston.log")});
    // Set only after the start, so that the compositor doesn't inherit its own socket name, while
    // weston-debug and later children do.
    setenv("WAYLAND_DISPLAY", SocketName, 1);
    // Ready once the desktop shell has put up its background.
    m_running = waitUntil(
        [&] {
            // waitForFinished(0) lets QProcess notice an exit without an event loop. It also
            // returns false for a process already known to have ended, so the state is asked
            // first.
            return m_compositor->state() != QProcess::NotRunning && !m_compositor->waitForFinished(0)
                && QFile::exists(folder + QLatin1Char('/') + QLatin1String(SocketName))
                && sceneGraph().find("background for output") != std::string::npos;
        },
        60s);
    // The log begins here, so only clients started after the constructor are recorded from their
    // first request.
    if (m_running) {
        m_protocolLog = std::make_unique<ChildProcess>();
        m_protocolLog->setProcessChannelMode(QProcess::ForwardedChannels);
        m_protocolLog->start({QStringLiteral("weston-debug"), QStringLiteral("-o"),
            folder + QStringLiteral("/protocol.log"), QStringLiteral("proto")});
    }
}

std::vector<WaylandWindow> Weston::windows() const
{
    std::vector<WaylandWindow> windows;
    std::istringstream lines(sceneGraph());
    std::string line;
    // True from a window's title line to the next view, so that the rectangles of other views
    // aren't credited to that window.
    bool inWindow = false;
    while (std::getline(lines, line)) {
        const std::string marker = "top-level window '";
        if (const std::size_t at = line.find(marker); at != std::string::npos) {
            const std::size_t start = at + marker.size();
            windows.push_back(WaylandWindow {line.substr(start, line.find('\'', start) - start), {}, {}});
            inWindow = true;
        } else if (line.find("View ") != std::string::npos) {
            inWindow = false;
        } else if (inWindow && line.find("position:") != std::string::npos) {
            windows.back().area = rectangleIn(line).value_or(Box {});
        } else if (inWindow && line.find("[opaque:") != std::string::npos) {
            // Stays empty if the scene graph names no opaque region.
            windows.back().content = rectangleIn(line);
        } else if (inWindow && line.find("[fully opaque]") != std::string::npos) {
            // This line carries no rectangle, so the area from the earlier "position:" line is
            // taken.
            windows.back().content = windows.back().area;
        }
    }
    return windows;
}

bool Weston::showsWindows() const
{
    // Unlike windows(), this needs no title on the line.
    return sceneGraph().find("(role xdg_toplevel") != std::string::npos;
}

bool Weston::hasWindow(const std::string &title)
{
    readProtocol();
    return std::any_of(m_titles.begin(), m_titles.end(),
        [&](const auto &surfaceTitle) { return surfaceTitle.second == title; });
}

void Weston::forgetClients()
{
    // Reads what is pending before clearing; otherwise the next call would bring the old clients
    // back.
    readProtocol();
    m_surfaceOfRole.clear();
    m_titles.clear();
    m_appIds.clear();
    m_focus.reset();
}

std::optional<std::string> Weston::appIdOf(const std::string &title)
{
    readProtocol();
    for (const auto &[surface, surfaceTitle] : m_titles)
        if (surfaceTitle == title) {
            const auto appId = m_appIds.find(surface);
            // An empty string means that the window exists but has set no app id; nullopt means
            // that no window has the title.
            return appId == m_appIds.end() ? std::string() : appId->second;
        }
    return std::nullopt;
}

std::optional<std::string> Weston::keyboardFocus()
{
    readProtocol();
    if (!m_focus)
        return std::nullopt;
    const auto title = m_titles.find(*m_focus);
    // An empty string stands for a focused surface without a title, nullopt for no focus at all.
    return title == m_titles.end() ? std::string() : title->second;
}

void Weston::readProtocol()
{
    std::ifstream file(
        m_runtimeFolder.filePath(QStringLiteral("protocol.log")).toStdString(), std::ios::binary);
    file.seekg(static_cast<std::streamoff>(m_protocolRead));
    std::ostringstream rest;
    rest << file.rdbuf();
    m_protocolRead += rest.str().size();
    // The read may end in the middle of a line; that piece waits here until its newline arrives.
    m_partialLine += rest.str();
    std::size_t end;
    while ((end = m_partialLine.find('\n')) != std::string::npos) {
        const std::string line = m_partialLine.substr(0, end);
        m_partialLine.erase(0, end + 1);
        // "... client 0x55ab6060f360 rq xdg_toplevel@20.set_title("Quaderflucht")"
        const std::size_t clientAt = line.find("client ");
        if (clientAt == std::string::npos)
            continue;
        const std::size_t clientEnd = line.find(' ', clientAt + 7);
        // Object numbers are unique only within one client, so each key pairs them with the
        // client. In the example above, the client is "0x55ab6060f360" and the message starts at
        // "rq".
        const std::string client = line.substr(clientAt + 7, clientEnd - clientAt - 7);
        const std::string message = line.substr(clientEnd + 1);
        if (message.find(".get_xdg_surface(") != std::string::npos) {
            // Titles are set on the toplevel, but focus events name the wl_surface, so both roles
            // are traced back to it. If xdg_surface@18 is made for wl_surface@17 and
            // xdg_toplevel@20 from that, 18 and 20 both map to 17.
            m_surfaceOfRole[{client, numberAfter(message, "xdg_surface@")}]
                = numberAfter(message, "wl_surface@");
        } else if (message.find(".get_toplevel(") != std::string::npos) {
            m_surfaceOfRole[{client, numberAfter(message, "xdg_toplevel@")}]
                = m_surfaceOfRole[{client, numberAfter(message, "xdg_surface@")}];
        } else if (const std::size_t at = message.find(".set_title(\""); at != std::string::npos) {
            const std::size_t start = at + 12;
            // Searching for the end from the right keeps a title whole even if it contains a quote
            // and parenthesis itself.
            m_titles[{client, m_surfaceOfRole[{client, numberAfter(message, "xdg_toplevel@")}]}]
                = message.substr(start, message.rfind("\")") - start);
        } else if (const std::size_t at = message.find(".set_app_id(\""); at != std::string::npos) {
            const std::size_t start = at + 13;
            m_appIds[{client, m_surfaceOfRole[{client, numberAfter(message, "xdg_toplevel@")}]}]
                = message.substr(start, message.rfind("\")") - start);
        } else if (message.find("rq xdg_toplevel@") == 0 && message.find(".destroy()") != std::string::npos) {
            // With its title gone, the window is no longer found by hasWindow or appIdOf, even if
            // its app id is still stored.
            m_titles.erase({client, m_surfaceOfRole[{client, numberAfter(message, "xdg_toplevel@")}]});
        } else if (message.find("rq wl_surface@") == 0 && message.find(".destroy()") != std::string::npos) {
            m_titles.erase({client, numberAfter(message, "wl_surface@")});
        } else if (message.find("ev wl_keyboard@") == 0 && message.find(".enter(") != std::string::npos) {
            m_focus = Object {client, numberAfter(message, "wl_surface@")};
        } else if (message.find("ev wl_keyboard@") == 0 && message.find(".leave(") != std::string::npos) {
            // A leave counts only for the surface that holds the focus, so one logged after
            // another window's enter doesn't wipe the newer focus.
            if (m_focus == Object {client, numberAfter(message, "wl_surface@")})
                m_focus.reset();
        }
    }
}

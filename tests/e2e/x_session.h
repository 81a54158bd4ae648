// What the end-to-end tests need from a real X server: Xvfb started and stopped by the test, the
// game run as its own process, real input through xdotool (XTEST), and screenshots read back as
// pixels from xwd's dump of the root window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Blue{0, 0, 255};

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool empty() const { return right < left; }
    friend bool operator==(const Box &, const Box &) = default;
};

class Screenshot
{
public:
    Screenshot() = default;
    Screenshot(int width, int height, std::vector<Rgb> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    // The part of the screen at (left, top) of the given size.
    Screenshot crop(int left, int top, int width, int height) const;
    // Smallest box around every pixel of that colour.
    Box boundsOf(Rgb colour) const;
    int count(Rgb colour) const;
    // The topmost, then leftmost pixel of that colour.
    std::optional<std::pair<int, int>> firstPixelOf(Rgb colour) const;
    // Connected areas of that colour (4-neighbourhood), as boxes.
    std::vector<Box> areasOf(Rgb colour) const;
    bool writePpm(const std::string &path) const;
    friend bool operator==(const Screenshot &, const Screenshot &) = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgb> m_pixels;
};

// Reads the XWD format that `xwd` writes (24 or 32 bits per pixel, either byte order).
std::optional<Screenshot> parseXwd(const std::string &data);

// Runs a program, waits for it, and returns what it printed.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};
CommandResult runCommand(const std::vector<std::string> &arguments);

class XServer
{
public:
    // Starts Xvfb on a free display (it picks the number itself, -displayfd) and sets DISPLAY.
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool running() const { return m_display >= 0; }
    std::string display() const { return ":" + std::to_string(m_display); }

private:
    pid_t m_pid = -1;
    int m_display = -1;
};

// A program started with extra environment settings; killed if still running at the end.
class ChildProcess
{
public:
    ChildProcess(const std::vector<std::string> &arguments, const std::vector<std::string> &environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // The exit code once the process has ended within the deadline; nothing if it has not.
    std::optional<int> waitForExit(std::chrono::milliseconds deadline);

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};

// Input and queries, by way of the X server's own tools.
Screenshot takeScreenshot();
std::vector<unsigned long> findWindows(const std::string &namePattern, pid_t pid = 0);
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};
std::optional<WindowGeometry> windowGeometry(unsigned long window);
void xdotool(const std::vector<std::string> &arguments);
// Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW).
bool requestClose(unsigned long window);

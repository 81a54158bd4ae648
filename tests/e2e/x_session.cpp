/*
 * Runs the test's programs as child processes, and turns a dump of the X screen into pixels that
 * can be searched. All children start by fork and execOrDie, but they are awaited differently:
 * runCommand reads output until the end and reaps at once, while XServer and ChildProcess keep the
 * process id and reap later. A screenshot passes from xwd through runCommand and parseXwd into a
 * Screenshot. The tools find the server through DISPLAY, which the XServer constructor sets, so
 * the server has to be started before them.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

// Call it only in a forked child, as it replaces the process or ends it. Code 127 is what a shell
// reports for a command it cannot find.
[[noreturn]] void execOrDie(const std::vector<std::string> &arguments)
{
    // Whatever the test starts ends with it, even when the test itself is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The pointers lead into the caller's strings, which stay alive until exec replaces the
    // process; execvp needs the null entry as the end mark.
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Unlike exit, _exit skips exit handlers and the flushing of stdio buffers, both of which the
    // child copied from the test.
    _exit(127);
}

// Needs four bytes from the offset on; parseXwd checks the length first.
std::uint32_t bigEndian32(const std::string &data, std::size_t offset)
{
    const auto byte = [&](std::size_t i) {
        // Going through unsigned char prevents sign extension: as a negative char, byte 0xff would
        // become 0xffffffff.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Scales the bits under the mask to 0..255. Mask 0xf800 has shift 11 and 5 bits, so a full value
// of 31 becomes 31 * 255 / 31 = 255; a 10-bit value of 1023 becomes 1023 >> 2 = 255.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    // An empty mask has no lowest bit to shift by, and its zero bits would make the divisor below
    // zero.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value * 255 / ((1u << bits) - 1));
}

} // namespace

Screenshot::Screenshot(int width, int height, std::vector<Rgb> pixels)
    : m_width(width)
    , m_height(height)
    , m_pixels(std::move(pixels))
{
}

// The result has the requested size even where it reaches past the picture; those pixels are
// black. The bounds test comes before at(), which does none itself.
Screenshot Screenshot::crop(int left, int top, int width, int height) const
{
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            pixels.push_back(x >= 0 && y >= 0 && x < m_width && y < m_height ? at(x, y) : Rgb {});
    return Screenshot(width, height, std::move(pixels));
}

Box Screenshot::boundsOf(Rgb colour) const
{
    // Starts inside out, so the first match sets all four edges. If right is still -1 at the end,
    // nothing matched and an empty box is returned.
    Box box {m_width, m_height, -1, -1};
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (at(x, y) == colour) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    if (box.right < 0)
        return Box {};
    return box;
}

std::optional<std::pair<int, int>> Screenshot::firstPixelOf(Rgb colour) const
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (at(x, y) == colour)
                return std::pair {x, y};
    return std::nullopt;
}

int Screenshot::count(Rgb colour) const
{
    return static_cast<int>(std::count(m_pixels.begin(), m_pixels.end(), colour));
}

// Scans row by row and flood-fills from each new pixel of the colour, so areas come in the order
// of their topmost, then leftmost pixel. Pixels that touch only at a corner belong to separate
// areas.
std::vector<Box> Screenshot::areasOf(Rgb colour) const
{
    std::vector<char> seen(m_pixels.size(), 0);
    std::vector<Box> areas;
    for (int y0 = 0; y0 < m_height; ++y0)
        for (int x0 = 0; x0 < m_width; ++x0) {
            if (seen[static_cast<std::size_t>(y0) * m_width + x0] || !(at(x0, y0) == colour))
                continue;
            Box box {x0, y0, x0, y0};
            // An explicit stack instead of recursion keeps a large area from exhausting the call
            // stack.
            std::vector<std::pair<int, int>> stack {{x0, y0}};
            seen[static_cast<std::size_t>(y0) * m_width + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                for (const auto &[dx, dy] : {std::pair {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                        continue;
                    const std::size_t index = static_cast<std::size_t>(ny) * m_width + nx;
                    if (!seen[index] && m_pixels[index] == colour) {
                        // Marked when pushed, not when popped, so a pixel reachable from several
                        // neighbours goes on the stack once.
                        seen[index] = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            areas.push_back(box);
        }
    return areas;
}

bool Screenshot::writePpm(const std::string &path) const
{
    // Binary mode, since the pixels follow the text header as raw bytes, three for each. A file
    // that cannot be opened leaves the stream failed, and the result is false.
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << m_width << ' ' << m_height << "\n255\n";
    for (const Rgb &pixel : m_pixels)
        out.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
    return static_cast<bool>(out);
}

std::optional<Screenshot> parseXwd(const std::string &data)
{
    // The fixed part of the header is 25 words of 4 bytes. The offsets below are word numbers
    // times 4.
    if (data.size() < 100)
        return std::nullopt;
    const std::uint32_t headerSize = bigEndian32(data, 0);
    const std::uint32_t width = bigEndian32(data, 4 * 4);
    const std::uint32_t height = bigEndian32(data, 5 * 4);
    const std::uint32_t byteOrder = bigEndian32(data, 7 * 4);
    const std::uint32_t bitsPerPixel = bigEndian32(data, 11 * 4);
    const std::uint32_t bytesPerLine = bigEndian32(data, 12 * 4);
    const std::uint32_t redMask = bigEndian32(data, 14 * 4);
    const std::uint32_t greenMask = bigEndian32(data, 15 * 4);
    const std::uint32_t blueMask = bigEndian32(data, 16 * 4);
    const std::uint32_t colours = bigEndian32(data, 19 * 4);
    // The pixels follow the header and the colour table, whose entries take 12 bytes each: a
    // header of 107 bytes and 256 colours put them at 107 + 3072 = 3179.
    const std::size_t offset = headerSize + static_cast<std::size_t>(colours) * 12;
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32)
        || offset + static_cast<std::size_t>(bytesPerLine) * height > data.size())
        return std::nullopt;
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, which can exceed width times bytesPerPixel because of
            // padding.
            const std::size_t at = offset + static_cast<std::size_t>(y) * bytesPerLine + x * bytesPerPixel;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < bytesPerPixel; ++i) {
                const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i]));
                // Bytes 33 66 99 (hex) give 0x996633 with the lowest byte first, and 0x336699
                // otherwise.
                pixel = byteOrder == 0 ? pixel | byte << (8 * i) : pixel << 8 | byte; // 0: LSBFirst
            }
            pixels.push_back({channel(pixel, redMask), channel(pixel, greenMask), channel(pixel, blueMask)});
        }
    return Screenshot(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

// Captures standard output only; error messages go where the test's own go. The exit code is -1 if
// the pipe could not be made or a signal ended the program, and 127 if it could not be started.
CommandResult runCommand(const std::vector<std::string> &arguments)
{
    int output[2];
    if (pipe(output) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execOrDie(arguments);
    }
    // The parent must drop its copy of the write end, or the read loop would never see the end of
    // the output.
    close(output[1]);
    CommandResult result;
    char buffer[65536];
    ssize_t n;
    // Reading comes before waitpid: a program that fills the pipe blocks until someone reads, and
    // waiting first would hang both.
    while ((n = read(output[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

XServer::XServer(int width, int height)
{
    int ready[2];
    if (pipe(ready) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        close(ready[0]);
        // The write end stays open across exec, so Xvfb can be told its descriptor number.
        execOrDie({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
            std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"});
    }
    // With this copy closed, a server that dies early ends the pipe, and the loop below stops
    // without using up its 15 seconds.
    close(ready[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    pollfd waiting {ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
        // Short waits of 100 ms let the loop check the deadline even when nothing arrives.
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        char buffer[32];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(ready[0]);
    // On failure m_display stays -1 and running() is false, but m_pid is kept, so the destructor
    // still ends the process.
    if (number.find('\n') == std::string::npos)
        return;
    m_display = std::stoi(number);
    setenv("DISPLAY", display().c_str(), 1);
}

XServer::~XServer()
{
    // The check matters: kill with -1 would signal every process the user may signal.
    if (m_pid > 0) {
        // SIGTERM lets Xvfb shut down in order, and waitpid then keeps it from remaining as a
        // zombie.
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

ChildProcess::ChildProcess(
    const std::vector<std::string> &arguments, const std::vector<std::string> &environment)
{
    // The constructor does not report a program that cannot be started; this shows later as exit
    // code 127 from waitForExit.
    m_pid = fork();
    if (m_pid == 0) {
        for (const std::string &setting : environment) {
            // Entries have the form NAME=value and split at the first equals sign: "A=b=c" sets A
            // to "b=c". Only the child's environment changes.
            const auto equals = setting.find('=');
            setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        execOrDie(arguments);
    }
}

ChildProcess::~ChildProcess()
{
    // A known exit code means the process has been reaped; its number may belong to another
    // process by now and must not be signalled.
    if (m_pid > 0 && !m_exitCode) {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

// Checks every 10 ms without blocking, and at least once even with a deadline of zero. The code is
// kept, so later calls return it at once.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    while (!m_exitCode) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        // A process ended by a signal gives 128 plus its number, as in a shell: SIGKILL, 9, gives
        // 137.
        if (done == m_pid)
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (Clock::now() >= end)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_exitCode;
}

Screenshot takeScreenshot()
{
    const CommandResult dump = runCommand({"xwd", "-root", "-silent"});
    // A failed or unreadable dump gives a picture of 0 by 0 pixels, so check the size before
    // calling at().
    return parseXwd(dump.output).value_or(Screenshot {});
}

// The pattern is a regular expression to xdotool. A pid of 0 leaves that condition out, and no
// match gives an empty list.
std::vector<unsigned long> findWindows(const std::string &namePattern, pid_t pid)
{
    // --all: every condition must hold (xdotool's default is any of them).
    std::vector<std::string> arguments {"xdotool", "search", "--all", "--onlyvisible"};
    if (pid > 0) {
        arguments.push_back("--pid");
        arguments.push_back(std::to_string(pid));
    }
    arguments.push_back("--name");
    arguments.push_back(namePattern);
    std::istringstream lines(runCommand(arguments).output);
    std::vector<unsigned long> windows;
    unsigned long window;
    while (lines >> window)
        windows.push_back(window);
    return windows;
}

std::optional<WindowGeometry> windowGeometry(unsigned long window)
{
    const CommandResult result
        = runCommand({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)});
    if (result.exitCode != 0)
        return std::nullopt;
    WindowGeometry geometry;
    std::istringstream lines(result.output);
    std::string line;
    // The lines look like "X=10". Keys not listed here are skipped, and a value that is not
    // printed stays 0.
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const int value = std::atoi(line.c_str() + equals + 1);
        if (key == "X")
            geometry.x = value;
        else if (key == "Y")
            geometry.y = value;
        else if (key == "WIDTH")
            geometry.width = value;
        else if (key == "HEIGHT")
            geometry.height = value;
    }
    return geometry;
}

// Returns once xdotool has ended; its exit code is dropped. No shell is involved, so arguments
// need no quoting.
void xdotool(const std::vector<std::string> &arguments)
{
    std::vector<std::string> command {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    runCommand(command);
}

// Uses a connection of its own. True means the request reached the server without an error, not
// that the window has closed.
bool requestClose(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // A window that is already gone must not end the test: Xlib's default handler would exit.
    static bool failed;
    // Static, so that the handler can set it without a capture, which a plain function pointer
    // does not allow; hence the reset on each call.
    failed = false;
    const auto previous = XSetErrorHandler([](Display *, XErrorEvent *) {
        failed = true;
        return 0;
    });
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    // The round trip delivers an error for a missing window while the handler is still in place.
    // The former handler returns only after the connection is closed, as closing can deliver
    // errors too.
    XSync(display, False);
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return sent != 0 && !failed;
}

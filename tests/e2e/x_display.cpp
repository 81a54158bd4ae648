/*
 * Talks to an X server over one Xlib connection: it copies screen areas into pixels, lists the
 * viewable top-level windows, and sends focus and close requests, while mouse and keyboard input
 * goes through a separate xdotool process. The constructor installs an error handler for the whole
 * process that only raises a shared flag. Code that needs to know whether a request failed clears
 * the flag first and reads it once the server has answered. connected() must hold before any
 * method that uses the connection is called.
 */
#include "x_display.h"

#include "child_process.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace
{

// Windows come and go while the tests look at them: a request about a window that has just gone must
// not end the test, as Xlib's default handler would.
bool requestFailed = false;
int noteFailure(Display *, XErrorEvent *)
{
    requestFailed = true;
    return 0;
}

std::string textProperty(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    std::string text;
    // The length counts 32-bit units, so at most 4096 bytes of the value are read.
    if (XGetWindowProperty(
            display, window, property, 0, 1024, False, type, &actualType, &format, &count, &remaining, &data)
            == Success
        && data) {
        // A missing property or one of another type still returns Success, so the type has to be
        // compared; with format 8, count is in bytes.
        if (actualType == type && format == 8)
            text.assign(reinterpret_cast<const char *>(data), count);
        XFree(data);
    }
    return text;
}

} // namespace

XDisplay::XDisplay()
    : m_display(XOpenDisplay(nullptr))
{
    XSetErrorHandler(noteFailure);
}

XDisplay::~XDisplay()
{
    if (m_display)
        XCloseDisplay(m_display);
}

Box XDisplay::screen() const
{
    const int screen = DefaultScreen(m_display);
    return Box {0, 0, DisplayWidth(m_display, screen) - 1, DisplayHeight(m_display, screen) - 1};
}

Screenshot XDisplay::grab(const Box &area) const
{
    const Box whole = screen();
    // XGetImage fails when the area reaches beyond the root window, so only the overlap is
    // requested; the rest keeps the initial colour.
    const Box part {std::max(area.left, whole.left), std::max(area.top, whole.top),
        std::min(area.right, whole.right), std::min(area.bottom, whole.bottom)};
    std::vector<Rgb> pixels(static_cast<std::size_t>(area.width()) * area.height());
    if (part.empty())
        return Screenshot(area.width(), area.height(), std::move(pixels));
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), part.left, part.top,
        static_cast<unsigned>(part.width()), static_cast<unsigned>(part.height()), AllPlanes, ZPixmap);
    if (!image)
        return Screenshot(area.width(), area.height(), std::move(pixels));
    // A 24-bit TrueColor screen: eight bits each for red, green and blue.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        // Shifts the channel down to bit 0: mask 0xff00 gives shift 8, and pixel 0x123456 yields
        // 0x34. Testing the mask for zero ends the loop for an empty one.
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<std::uint8_t>((pixel >> shift) & 0xff);
    };
    for (int y = part.top; y <= part.bottom; ++y)
        for (int x = part.left; x <= part.right; ++x) {
            const unsigned long pixel = XGetPixel(image, x - part.left, y - part.top);
            // The image starts at the corner of part, the result at that of area: with area.left
            // at -10, screen column 0 lands in column 10.
            pixels[static_cast<std::size_t>(y - area.top) * area.width() + (x - area.left)]
                = Rgb {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                    channel(pixel, image->blue_mask)};
        }
    XDestroyImage(image);
    return Screenshot(area.width(), area.height(), std::move(pixels));
}

std::vector<XWindow> XDisplay::topLevels() const
{
    std::vector<XWindow> windows;
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    // The server lists children from bottom to top, which gives the result its stacking order.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return windows;
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes {};
        // Cleared for each window, so that one that has vanished does not hide those after it.
        requestFailed = false;
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || requestFailed
            || attributes.map_state != IsViewable)
            continue;
        XWindow window;
        window.id = children[i];
        window.title = textProperty(m_display, children[i], netName, utf8);
        if (window.title.empty())
            window.title = textProperty(m_display, children[i], XA_WM_NAME, XA_STRING);
        window.area = Box {attributes.x, attributes.y, attributes.x + attributes.width - 1,
            attributes.y + attributes.height - 1};
        windows.push_back(window);
    }
    if (children)
        XFree(children);
    return windows;
}

void XDisplay::focus(unsigned long window) const
{
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    // Pushes the request out and waits until the server has handled it, so input that xdotool then
    // sends over its own connection finds the focus already moved.
    XSync(m_display, False);
}

bool XDisplay::requestClose(unsigned long window) const
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    requestFailed = false;
    const Status sent = XSendEvent(m_display, window, False, NoEventMask, &event);
    // A window that is gone is reported only as a later error, not by XSendEvent's result, so the
    // flag means nothing before this round trip. Success says that the event was sent, not that
    // the window has closed.
    XSync(m_display, False);
    return sent != 0 && !requestFailed;
}

void xdotool(const std::vector<std::string> &arguments)
{
    QStringList command {QStringLiteral("xdotool")};
    for (const std::string &argument : arguments)
        command.append(QString::fromStdString(argument));
    runCommand(command, QProcess::ForwardedErrorChannel);
}

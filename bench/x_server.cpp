/*
 * Watches other programs' windows and plays the pointer over a single X connection. The
 * constructor asks the root window to report new, mapped and resized windows. waitForFirstFrame
 * attaches a damage report to each window it sees created, and those reports later wake
 * waitForPixel when the window is painted. Both waits draw from the same event queue, so an event
 * taken by one is gone for the other.
 */
#include "x_server.h"

#include <QRegion>

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <cstring>
#include <map>
#include <stdexcept>

XServer::XServer()
{
    int screen = 0;
    // xcb_connect returns a connection object even on failure, so the error is asked of it instead
    // of testing for null.
    m_connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(m_connection))
        throw std::runtime_error("no X server (DISPLAY)");
    const auto *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    const auto *test = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present)
        throw std::runtime_error("the X server lacks DAMAGE or XTEST");
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // DAMAGE wants a version negotiated before its other requests; the reply is awaited and freed
    // unread.
    std::free(
        xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // With DISPLAY ":0.1", screen is 1 and one step reaches the second root.
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY; // windows made, mapped, resized
    // The check waits for the server, so windows made after the constructor returns are reported.
    xcb_request_check(
        m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask));
}

XServer::Event XServer::nextEvent(const QDeadlineTimer &deadline)
{
    for (;;) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            return {event, &std::free};
        if (xcb_connection_has_error(m_connection) || deadline.hasExpired())
            return {nullptr, &std::free};
        pollfd watch {xcb_get_file_descriptor(m_connection), POLLIN, 0};
        // The queue was empty just above, so sleeping on the socket misses nothing. The extra
        // millisecond keeps the timeout above zero near the deadline, where the loop would
        // otherwise spin.
        poll(&watch, 1, static_cast<int>(deadline.remainingTime()) + 1);
    }
}

bool XServer::waitForFirstFrame(int timeoutMilliseconds)
{
    struct Coverage { // what of a new window has been painted since it was mapped
        QRect window;
        bool mapped = false;
        QRegion painted;
    };
    std::map<xcb_window_t, Coverage> windows;
    const QDeadlineTimer deadline(timeoutMilliseconds, Qt::PreciseTimer);
    while (const Event event = nextEvent(deadline)) {
        // The top bit only marks an event sent by another client. Errors come as type 0 and match
        // no branch.
        const unsigned type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
            windows[created->window].window = QRect(0, 0, created->width, created->height);
            // From here on every paint is reported, so none after the mapping can be missed.
            xcb_damage_create(m_connection, xcb_generate_id(m_connection), created->window,
                XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            xcb_flush(m_connection);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *configured = reinterpret_cast<xcb_configure_notify_event_t *>(event.get());
            const auto known = windows.find(configured->window);
            const QRect resized(0, 0, configured->width, configured->height);
            // A mere move is reported here too; with the size unchanged, the painted region is
            // kept.
            if (known != windows.end() && known->second.window != resized)
                known->second = {resized, known->second.mapped, {}}; // painted afresh at its new size
        } else if (type == XCB_MAP_NOTIFY) {
            if (const auto known
                = windows.find(reinterpret_cast<xcb_map_notify_event_t *>(event.get())->window);
                known != windows.end())
                known->second.mapped = true;
        } else if (type == m_damageEvent) {
            const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event.get());
            const auto known = windows.find(damaged->drawable);
            // The map is local to the call, so paints of windows from earlier waits are ignored
            // here.
            if (known == windows.end() || !known->second.mapped)
                continue;
            Coverage &coverage = known->second;
            coverage.painted
                += QRect(damaged->area.x, damaged->area.y, damaged->area.width, damaged->area.height);
            // Paints add up: a 300x319 window is done after 300x300 and the 300x19 strip below it.
            // An empty window is excluded because nothing would be left to paint.
            if (!coverage.window.isEmpty() && QRegion(coverage.window).subtracted(coverage.painted).isEmpty())
                return true;
        }
    }
    return false;
}

bool XServer::waitForPixel(int x, int y, std::uint32_t rgb, int timeoutMilliseconds)
{
    const QDeadlineTimer deadline(timeoutMilliseconds, Qt::PreciseTimer);
    for (;;) {
        // The pixel is read before any waiting, so a colour already shown succeeds at once. Events
        // arriving during this round trip stay queued and wake nextEvent.
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image {
            xcb_get_image_reply(m_connection,
                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, static_cast<std::int16_t>(x),
                    static_cast<std::int16_t>(y), 1, 1, ~0u),
                nullptr),
            &std::free};
        std::uint32_t value = 0;
        if (image && xcb_get_image_data_length(image.get()) >= 4)
            std::memcpy(&value, xcb_get_image_data(image.get()), sizeof value);
        // The byte above the colour is ignored, so rgb must leave it zero to match.
        if ((value & 0xffffff) == rgb)
            return true;
        if (!nextEvent(deadline)) // the next paint of any window
            return false;
        // One look serves a whole burst, since the next read comes after all the paints drained
        // here.
        while (Event more {xcb_poll_for_event(m_connection), &std::free}) { } // and whatever came with it
    }
}

void XServer::movePointer(int x, int y)
{
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    xcb_flush(m_connection);
}

void XServer::pressLeft(bool down)
{
    // Button 1 acts wherever the pointer is, so movePointer comes first.
    xcb_test_fake_input(
        m_connection, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}

/*
 * Follows the X server's events on a connection of its own and decides when a new window has been
 * painted all over. The constructor subscribes to changes among the root window's children, so a
 * program started after it cannot create a window unnoticed, even before waitForFirstFrame is
 * called. That method takes the queued events one by one and keeps a Coverage for each window
 * created. The map lasts for one call, so later events of windows created in an earlier call are
 * ignored.
 */
#include "first_frame.h"

#include <QDeadlineTimer>
#include <QRegion>

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

// What of one window has been painted since it was mapped.
struct Coverage {
    QRect window;
    bool mapped = false;
    QRegion painted;

    bool whole() const
    {
        // An empty rectangle less anything is empty too, so without the isEmpty test a window of
        // unknown size would count as painted.
        return mapped && !window.isEmpty() && QRegion(window).subtracted(painted).isEmpty();
    }
};

} // namespace

FirstFrameWatcher::FirstFrameWatcher()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        throw std::runtime_error(
            "no X server (DISPLAY), error " + std::to_string(xcb_connection_has_error(m_connection)));
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (!damage || !damage->present)
        throw std::runtime_error("the X server lacks the DAMAGE extension");
    // The server assigns extension event numbers at run time, so this one has to be worked out for
    // each connection.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(m_connection,
        xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request waits for the server's answer, so the subscription is in force when the
    // constructor returns.
    xcb_request_check(m_connection,
        xcb_change_window_attributes_checked(m_connection, screens.data->root, XCB_CW_EVENT_MASK, &mask));
}

FirstFrameWatcher::~FirstFrameWatcher()
{
    xcb_disconnect(m_connection);
}

bool FirstFrameWatcher::waitForFirstFrame(int timeoutMilliseconds)
{
    std::map<xcb_window_t, Coverage> windows;
    const QDeadlineTimer deadline(timeoutMilliseconds, Qt::PreciseTimer);
    for (;;) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_poll_for_event(m_connection), &std::free);
        if (!event) {
            if (xcb_connection_has_error(m_connection) || deadline.hasExpired())
                return false;
            pollfd watch {xcb_get_file_descriptor(m_connection), POLLIN, 0};
            // The extra millisecond keeps poll from returning at once, and the loop from spinning,
            // when the remaining time is 0.
            poll(&watch, 1, static_cast<int>(deadline.remainingTime()) + 1);
            continue;
        }
        // The top bit marks events that another client sent. Masked, 0x93 becomes 0x13, the number
        // of a map event.
        const unsigned type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
            windows[created->window].window = QRect(0, 0, created->width, created->height);
            // Damage is reported from here on, so no paint after the mapping can be missed.
            xcb_damage_create(m_connection, xcb_generate_id(m_connection), created->window,
                XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            // Polling for events does not send buffered requests, so without the flush the damage
            // request could stay here while poll sleeps.
            xcb_flush(m_connection);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *configured = reinterpret_cast<xcb_configure_notify_event_t *>(event.get());
            const auto known = windows.find(configured->window);
            const QRect resized(0, 0, configured->width, configured->height);
            // A mere move is reported as a configure event too and must keep what was painted;
            // only a new size starts the coverage afresh.
            if (known != windows.end() && known->second.window != resized) {
                known->second.window = resized;
                known->second.painted = QRegion();
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
            const auto known = windows.find(mapped->window);
            if (known != windows.end())
                known->second.mapped = true;
        } else if (type == m_damageEvent) {
            const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event.get());
            const auto known = windows.find(damaged->drawable);
            if (known == windows.end() || !known->second.mapped)
                continue;
            // Areas are relative to the window, like the rectangle at (0, 0), and add up in any
            // order. For a window of 300 x 319, paints of 300 x 300 at the top and 300 x 19 below
            // it complete the frame.
            known->second.painted
                += QRect(damaged->area.x, damaged->area.y, damaged->area.width, damaged->area.height);
            if (known->second.whole())
                return true;
        }
    }
}

/*
 * Answers where windows are and what covers them, over an X connection of its own. The constructor
 * connects to the default display and keeps the chosen screen's root. Each query sends a request
 * and waits for its reply, and reads a missing reply as a window that has gone. Drawing is watched
 * with the Damage extension: readEvents gathers notify events into m_drawn, and hasDrawn takes one
 * out and subtracts the damage so that new drawing raises a fresh event.
 */
#include "xwindows.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace plat::office {

namespace {

// A reply of xcb, freed with it; null when the request failed (a window that has gone).
template <class Reply>
using Answer = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Answer<Reply> answer(Reply *reply)
{
    return Answer<Reply>(reply, &std::free);
}

} // namespace

XWindows::XWindows()
{
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    // xcb_connect returns a connection object even when it fails, so the error check comes first
    // and that object must still be disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the default screen's entry. A screen number past the server's screens leaves the
    // connection unopened.
    for (int i = 0; i < screen && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = screens.data->root;
}

XWindows::~XWindows()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XWindows::isViewable(unsigned int window) const
{
    const auto attributes =
        answer(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect XWindows::geometry(unsigned int window) const
{
    const auto size = answer(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    const auto at = answer(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!size || !at)
        return {};
    return QRect(at->dst_x, at->dst_y, size->width, size->height);
}

unsigned int XWindows::topLevel(unsigned int window) const
{
    // Climbs the tree parent by parent until it reaches the window whose parent is the root.
    // Starting at 0 or at the root, or a failed query, gives 0.
    while (window && window != m_root) {
        const auto tree = answer(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == m_root)
            return window;
        window = tree->parent;
    }
    return 0;
}

bool XWindows::isTopmostOver(unsigned int window, const QRect &area) const
{
    const unsigned int top = topLevel(window);
    const auto tree = answer(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!top || !tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // Bottom to top.
    for (int i = xcb_query_tree_children_length(tree.get()); i-- > 0;) {
        const auto attributes = answer(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const auto shape =
            answer(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, children[i]), nullptr));
        if (!shape)
            continue;
        const int border = shape->border_width;
        // The reported size leaves out the border on each side, so the border is added twice: a
        // 100x50 window with a 2-pixel border covers 104x54.
        if (QRect(shape->x, shape->y, shape->width + 2 * border, shape->height + 2 * border).intersects(area))
            return children[i] == top;
    }
    return false;
}

void XWindows::moveTo(unsigned int window, QPoint place)
{
    const unsigned int top = topLevel(window);
    if (!top)
        return;
    const uint32_t values[] = {uint32_t(place.x()), uint32_t(place.y())};
    xcb_configure_window(m_connection, top, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    // Waiting for this reply forces a round trip. The server handles requests in order, so the
    // move is done by the time the reply arrives.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

QRect XWindows::screen() const
{
    const auto size = answer(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_root), nullptr));
    return size ? QRect(0, 0, size->width, size->height) : QRect();
}

unsigned int XWindows::watchDrawing(unsigned int window)
{
    if (m_firstDrawingEvent == -1) {
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(m_connection, &xcb_damage_id);
        const auto version = answer(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        m_firstDrawingEvent = extension && extension->present && version ? extension->first_event : -2;
    }
    if (m_firstDrawingEvent < 0)
        return 0;
    // The checked request returns its error here instead of queuing it, so a window that has gone
    // yields 0.
    const xcb_damage_damage_t watch = xcb_generate_id(m_connection);
    // One event each time the undrawn area starts to fill; hasDrawn() empties it again.
    if (const auto error = answer(xcb_request_check(
            m_connection,
            xcb_damage_create_checked(m_connection, watch, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY))))
        return 0;
    // A new watch reports the whole window at once, drawn or not.
    hasDrawn(watch);
    return watch;
}

void XWindows::readEvents()
{
    while (const auto event = answer(xcb_poll_for_event(m_connection))) {
        // The top bit of response_type marks events sent by other clients and is masked off.
        // Damage notify codes count from the extension's first event.
        if ((event->response_type & 0x7f) == m_firstDrawingEvent + XCB_DAMAGE_NOTIFY)
            m_drawn.insert(reinterpret_cast<const xcb_damage_notify_event_t *>(event.get())->damage);
    }
}

bool XWindows::hasDrawn(unsigned int watch)
{
    readEvents();
    // A watch counts as drawn only while a notify is pending. Taking its mark out makes the next
    // answer false until the server sends another notify.
    if (!m_drawn.erase(watch))
        return false;
    xcb_damage_subtract(m_connection, watch, XCB_NONE, XCB_NONE);
    xcb_flush(m_connection);
    return true;
}

void XWindows::askToRedraw(unsigned int window)
{
    // The office's windows have no background: the server paints nothing, the office is asked to.
    xcb_clear_area(m_connection, 1, window, 0, 0, 0, 0);
    xcb_flush(m_connection);
}

void XWindows::stopWatching(unsigned int watch)
{
    xcb_damage_destroy(m_connection, watch);
    xcb_flush(m_connection);
    // Notifies already queued for this watch are read now and dropped, so no stale mark for its id
    // stays in m_drawn.
    readEvents();
    m_drawn.erase(watch);
}

} // namespace plat::office

#pragma once

#include <QRect>

#include <set>

struct xcb_connection_t;

namespace plat::office {

// The X server the program's monitors are on, over a connection of its own: where another
// program's top-level window is and what covers it.
class XWindows
{
public:
    XWindows(); // not open when there is no X server (another platform, no DISPLAY)
    ~XWindows();
    XWindows(const XWindows &) = delete;
    XWindows &operator=(const XWindows &) = delete;

    bool isOpen() const { return m_connection != nullptr; }
    // Viewable: mapped, and so are its ancestors.
    bool isViewable(unsigned int window) const;
    // In root coordinates; null when the window is gone.
    QRect geometry(unsigned int window) const;
    // No other viewable window is over any part of the area: the window's own top level (its
    // manager's frame, when a manager runs) is the highest one there.
    bool isTopmostOver(unsigned int window, const QRect &area) const;
    // Moves the window's top level; a round trip, so the server has moved it on return.
    void moveTo(unsigned int window, QPoint place);
    // The root window's extent.
    QRect screen() const;

    // Starts noting what is drawn into the window (its inner windows too) where it can be
    // seen; 0 when the server cannot tell (no such extension, the window has gone).
    unsigned int watchDrawing(unsigned int window);
    // Whether anything was drawn under the watch since it began or since last asked.
    bool hasDrawn(unsigned int watch);
    void stopWatching(unsigned int watch);
    // Has the window's owner draw all of it again (with no background of its own to fill in).
    void askToRedraw(unsigned int window);

private:
    unsigned int topLevel(unsigned int window) const;
    void readEvents();

    xcb_connection_t *m_connection = nullptr;
    unsigned int m_root = 0;
    int m_firstDrawingEvent = -1; // -1 until asked, -2 when the server has no such extension
    std::set<unsigned int> m_drawn;
};

} // namespace plat::office

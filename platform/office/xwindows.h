#pragma once

#include <QRect>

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

private:
    unsigned int topLevel(unsigned int window) const;

    xcb_connection_t *m_connection = nullptr;
    unsigned int m_root = 0;
};

} // namespace plat::office

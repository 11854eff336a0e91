#pragma once

#include <QPoint>

// The X server's own pointer, moved and clicked through xdotool as a real mouse would: the
// window system then sends the enter, leave, press and release events itself.
namespace Pointer {

// To a point on the whole X screen; true once the server has moved it.
bool moveTo(QPoint global);
// The left button pressed and released where the pointer stands.
bool click();

} // namespace Pointer

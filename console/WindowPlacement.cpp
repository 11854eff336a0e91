#include "WindowPlacement.h"

#include "platform/data/rounding.h"

// For a 1920-wide monitor and a 1001-wide window the half is 459.5, which rounds to 460.
QPoint centreOnMonitor(const QRect &monitor, const QSize &outerSize)
{
    const int top = monitor.top() + plat::roundHalfEven((monitor.height() - outerSize.height()) / 2.0);
    const int left = monitor.left() + plat::roundHalfEven((monitor.width() - outerSize.width()) / 2.0);
    return {left, top};
}

/*
 * Keeps the nesting count in a dynamic property of the window, so separate guards share it;
 * updates go off at the first lock and back on when the count returns to zero.
 */
#include "redrawlock.h"

#include <QVariant>

namespace plat {

namespace {
const char *const depthProperty = "_vellora_redrawLocks";

int depth(const QWidget *window)
{
    return window->property(depthProperty).toInt();
}
} // namespace

RedrawLock::RedrawLock(QWidget *window)
    : m_window(window)
{
    const int d = depth(window);
    window->setProperty(depthProperty, d + 1);
    if (d == 0)
        window->setUpdatesEnabled(false);
}

RedrawLock::~RedrawLock()
{
    // A window destroyed while locked leaves the QPointer null, with nothing to restore.
    if (!m_window)
        return;
    const int d = depth(m_window) - 1;
    m_window->setProperty(depthProperty, d);
    if (d == 0)
        m_window->setUpdatesEnabled(true);
}

bool RedrawLock::isLocked(const QWidget *window)
{
    return depth(window) > 0;
}

} // namespace plat

/*
 * Queries over QGuiApplication's screens that return geometries, plus a helper that centres a
 * window on a monitor.
 */
#include "screens.h"

#include "platform/data/rounding.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace plat::Screens {

QList<QRect> monitors()
{
    QList<QRect> result;
    for (QScreen *screen : QGuiApplication::screens())
        result << screen->geometry();
    return result;
}

int monitorCount()
{
    return int(QGuiApplication::screens().size());
}

QPoint centreOnMonitor(const QRect &monitor, const QSize &outerSize)
{
    // Ties round to even: a 101-pixel gap halves to 50.5 and rounds to 50. A window larger than
    // the monitor gets a negative gap and starts above or left of it.
    const int top = monitor.top() + roundHalfEven((monitor.height() - outerSize.height()) / 2.0);
    const int left = monitor.left() + roundHalfEven((monitor.width() - outerSize.width()) / 2.0);
    return {left, top};
}

QRect monitorOf(const QWidget *window)
{
    if (window) {
        // screenAt gives null when the frame centre lies off every screen, and the primary screen
        // is used instead; with no screen at all, the result is an empty QRect.
        if (QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center()))
            return screen->geometry();
    }
    QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

} // namespace plat::Screens

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace plat {

// The monitors in the platform's order, as bounds in virtual desktop coordinates.
namespace Screens {

QList<QRect> monitors();
int monitorCount();

// Top-left corner that centres a window of the given outer size on a monitor, each half
// rounded to the nearest integer with ties to even.
QPoint centreOnMonitor(const QRect &monitor, const QSize &outerSize);

// The monitor under the centre of the window's frame; the primary monitor when no monitor
// holds it (or no window is given).
QRect monitorOf(const QWidget *window);

} // namespace Screens
} // namespace plat

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner that centres a window of the given outer size on a monitor, each half
// rounded to the nearest integer with ties to even.
QPoint centreOnMonitor(const QRect &monitor, const QSize &outerSize);

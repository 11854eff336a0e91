#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class ScriptedResponder;
namespace plat {
class Form;
}

// Checks of top-level windows on a real X server, with or without a window manager.
namespace WindowChecks {

// Whether the test runs under a window manager (tests/run-xvfb.sh with VELLORA_WM).
bool windowManagerRuns();

// Waits until the window is exposed and, under a window manager, framed.
bool waitFramed(QWidget &window);

// The window's outer frame as text, and the text it would read centred on the monitor.
QString frameText(const QWidget &window);
QString centredFrameText(const QRect &monitor, const QWidget &window);

// Shows the form modally through the dialogs seam; the scripted answer only maps it, so
// nothing waits on a modal loop and the form stays up for the checks.
void showThroughSeam(ScriptedResponder &answers, plat::Form &form);

// The X window that the window's WM_TRANSIENT_FOR names (0: none).
WId transientFor(QWidget &window);

// The window's title as the window manager reads it (_NET_WM_NAME).
QString netWmName(QWidget &window);

// What the second monitor shows now; null with fewer than two monitors.
QImage secondMonitor();

// Whether the picture holds more than one colour (sampled every 8 pixels): a blank show is one
// colour all over. False for a null picture.
bool showsSomething(const QImage &picture);

} // namespace WindowChecks

/*
 * Helps tests check top-level windows on a real X server. Geometry is read from the native window,
 * so a window manager's frame is counted. X properties come from running xprop on the window id
 * and parsing its text output. Screen contents are grabbed from the second screen and sampled for
 * more than one colour.
 */
#include "windowchecks.h"

#include "platform/ui/form.h"
#include "platform/ui/screens.h"
#include "scriptedresponder.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace WindowChecks {

bool windowManagerRuns()
{
    // Any non-empty VELLORA_WM counts as a window manager being present.
    return !qEnvironmentVariableIsEmpty("VELLORA_WM");
}

bool waitFramed(QWidget &window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // Without a window manager, exposure is enough. With one, this waits (for qWaitFor's default
    // time) until the frame margins are no longer null, which holds only once the manager has
    // added its frame.
    return !windowManagerRuns() || QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); });
}

namespace {

QString rectText(const QRect &r)
{
    // For example, a 300 by 200 frame at (10, 20) reads "10,20 300x200".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// From the native window: the widget can keep the frame it read before the window manager
// framed the window.
QRect frameOf(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
}

} // namespace

QString frameText(const QWidget &window)
{
    return rectText(frameOf(window));
}

QString centredFrameText(const QRect &monitor, const QWidget &window)
{
    const QSize outer = frameOf(window).size();
    // The frame keeps its measured outer size, and only its corner moves to where centreOnMonitor
    // places it. Comparing the result with frameText therefore checks the position alone.
    return rectText(QRect(plat::Screens::centreOnMonitor(monitor, outer), outer));
}

void showThroughSeam(ScriptedResponder &answers, plat::Form &form)
{
    answers.answerModal([](plat::Form &f) {
        f.show();
        return plat::ModalResult::Cancel;
    });
    form.showModal();
}

namespace {

// One property of the window as the X server holds it, so what a window manager reads is what
// is checked: xprop's line for it.
QString xProperty(QWidget &window, const QString &name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()), name});
    // A timeout yields empty text, which transientFor reads as 0 and netWmName reports as a
    // missing name.
    if (!xprop.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

} // namespace

WId transientFor(QWidget &window)
{
    const QString out = xProperty(window, QStringLiteral("WM_TRANSIENT_FOR"));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(out);
    // xprop prints a line such as "WM_TRANSIENT_FOR(WINDOW): window id # 0x1a00004". The hex id is
    // parsed in base 16, and 0 is returned when no such line appears.
    return m.hasMatch() ? WId(m.captured(1).toULongLong(nullptr, 16)) : 0;
}

QString netWmName(QWidget &window)
{
    const QString out = xProperty(window, QStringLiteral("_NET_WM_NAME"));
    // Takes the quoted value at the end of the output. Without one, it returns a marker that
    // carries xprop's text, so a failed comparison shows what the server held.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= \"(.*)\"\n?$")).match(out);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("(no _NET_WM_NAME: %1)").arg(out.trimmed());
}

QImage secondMonitor()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // grabWindow(0) grabs the whole of the second screen.
    return screens.size() < 2 ? QImage() : screens.at(1)->grabWindow(0).toImage();
}

bool showsSomething(const QImage &picture)
{
    if (picture.isNull())
        return false;
    const QRgb first = picture.pixel(0, 0);
    // Only every eighth pixel in each direction is compared, starting at the origin. A 16 by 16
    // picture therefore checks 4 pixels, and a difference that falls between the sampled pixels
    // goes unseen.
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8)
            if (picture.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace WindowChecks

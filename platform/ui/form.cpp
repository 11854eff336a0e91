/*
 * Implements the program's top-level window on a QWidget: its caption, size, owner, children
 * docked or placed through its align layout, and event hooks that run user handlers through
 * Application::guard. Centring happens twice. It happens once at once, using the last known frame
 * margins, and again from an event filter on the native window once it is exposed and framed. A
 * modal result other than None hides a visible form.
 */
#include "form.h"

#include "application.h"
#include "dialogs.h"
#include "screens.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QWindow>

namespace plat {

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_layout(new AlignLayout(this))
{
}

Form::~Form() = default;

void Form::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // The accessible name follows the caption only while it is unset or still the object name, so
    // a name set some other way is kept.
    if (accessibleName().isEmpty() || accessibleName() == objectName())
        setAccessibleName(caption);
}

void Form::setClientSize(int width, int height)
{
    resize(width, height);
}

void Form::setOwner(Form *owner)
{
    // Setting the same owner again returns early and skips setWindowFlags, which hides the widget.
    if (owner == this || owner == m_owner)
        return;
    m_owner = owner;
    // Window managers keep only dialog windows above the window they are transient for.
    const Qt::WindowFlags hints = windowFlags() & ~Qt::WindowType_Mask;
    setWindowFlags(hints | (owner ? Qt::Dialog : Qt::Window));
}

void Form::centreOn(const QRect &monitor)
{
    m_centreMonitor = monitor;
    QWindow *window = windowHandle();
    QMargins margins = window ? window->frameMargins() : QMargins();
    if (margins.isNull())
        margins = m_lastFrameMargins; // not framed yet: as it was framed before
    // The outer size is the client size grown by the frame margins: 400x300 with margins 1,30,1,1
    // gives 402x331.
    m_centredSize = size().grownBy(margins);
    move(Screens::centreOnMonitor(monitor, m_centredSize));
    if (!window)
        return; // not created yet: the position stands as it is
    // The filter is installed once for each native window; a window created anew is watched in its
    // place.
    if (m_watchedWindow != window) {
        window->installEventFilter(this);
        m_watchedWindow = window;
    }
    // If the window is not exposed yet, eventFilter does the second centring on its first expose.
    m_recentrePending = true;
    if (window->isExposed())
        recentreOnFrame();
}

void Form::recentreOnFrame()
{
    m_recentrePending = false;
    // The native window's margins: the widget keeps the ones it read before the window manager
    // framed it.
    const QMargins margins = m_watchedWindow->frameMargins();
    m_lastFrameMargins = margins;
    const QSize outer = size().grownBy(margins);
    // Moves again only when the framed size differs from the one first assumed, so an unchanged
    // frame causes no second jump.
    if (outer != m_centredSize) {
        m_centredSize = outer;
        m_watchedWindow->setFramePosition(Screens::centreOnMonitor(m_centreMonitor, outer));
    }
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && m_recentrePending && event->type() == QEvent::Expose
        && m_watchedWindow->isExposed())
        recentreOnFrame();
    return QWidget::eventFilter(watched, event);
}

void Form::setStayOnTop(bool on)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void Form::setFormFont(const QString &family, int pixelHeight, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    setFont(f);
}

void Form::dock(QWidget *child, Align align)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    m_layout->addControl(child, align);
    child->show();
}

void Form::place(QWidget *child, const QRect &geometry, bool anchorRight)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    child->setGeometry(geometry);
    // Align::None keeps the given geometry; anchorRight receives the form's width at the time of
    // placing.
    m_layout->addControl(child, Align::None);
    if (anchorRight)
        m_layout->anchorRight(child, width());
    child->show();
}

ModalResult Form::showModal()
{
    return Dialogs::showModal(*this);
}

void Form::setModalResult(ModalResult result)
{
    m_modalResult = result;
    // A result of None leaves the form open.
    if (result != ModalResult::None && isVisible())
        hide();
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows coming from the window system, such as restoring a minimised window, skip transience,
    // centring and OnShow.
    if (event->spontaneous())
        return;
    if (m_owner && windowHandle()) {
        m_owner->winId(); // the owner needs a native window to be transient for
        windowHandle()->setTransientParent(m_owner->windowHandle());
    }
    if (m_position == Position::ScreenCenter)
        centreOn(Screens::monitorOf(m_owner));
    if (OnShow)
        Application::guard(OnShow);
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        Q_EMIT hidden();
}

void Form::closeEvent(QCloseEvent *event)
{
    // OnClose runs before the base handler, and closed is emitted only while the event stays
    // accepted.
    if (OnClose)
        Application::guard(OnClose);
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Runs only when this window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OnActivate)
        Application::guard(OnActivate);
}

void nameControl(QWidget *control, const QString &componentName, const QString &caption)
{
    control->setObjectName(componentName);
    // A label without a name of its own is announced by its text, whatever the text becomes.
    if (const auto *label = qobject_cast<const QLabel *>(control); label && !label->text().isEmpty()) {
        control->setAccessibleName(QString());
        return;
    }
    QString accessible = caption;
    // Accelerator ampersands are dropped, so "&Open" becomes "Open"; an empty result falls back to
    // the component name.
    accessible.remove(QLatin1Char('&'));
    control->setAccessibleName(accessible.isEmpty() ? componentName : accessible);
}

} // namespace plat

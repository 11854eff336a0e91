/*
 * Moves a side bar's width toward a target, either at once or in fixed pixel steps on a timer.
 * open() and close() set m_open, call the matching ...ing callback and set m_target. On each timer
 * tick, step() walks the width toward that target. When the move ends, finishAnimation() snaps the
 * width to the target, resets m_target to -1 and calls the matching ...ed callback. A target of -1
 * means nothing is in flight, so a repeated open() or close() returns early only when no move is
 * pending.
 */
#include "splitview.h"

#include "application.h"

#include <QLayout>
#include <QPalette>

namespace plat {

SplitView::SplitView(QWidget *parent)
    : QWidget(parent)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // Without autoFillBackground the black palette colour would not be painted behind the bar's
    // children.
    setAutoFillBackground(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
}

SplitView::~SplitView() = default;

void SplitView::setAnimation(bool on, int stepPixels, int intervalMs)
{
    m_animated = on;
    m_step = stepPixels;
    m_timer.setInterval(intervalMs);
}

int SplitView::closedWidth() const
{
    return m_closeStyle == CloseStyle::Compact ? m_compactWidth : 0;
}

void SplitView::open()
{
    if (m_open && m_target < 0)
        return;
    m_open = true;
    if (OnOpening)
        Application::guard(OnOpening);
    m_target = m_openedWidth;
    if (m_animated)
        m_timer.start();
    else
        finishAnimation();
}

void SplitView::close()
{
    if (!m_open && m_target < 0)
        return;
    m_open = false;
    if (OnClosing)
        Application::guard(OnClosing);
    m_target = closedWidth();
    if (m_animated)
        m_timer.start();
    else
        finishAnimation();
}

void SplitView::finishAnimation()
{
    if (m_target < 0)
        return;
    m_timer.stop();
    setBarWidth(m_target);
    m_target = -1;
    if (m_open) {
        if (OnOpened)
            Application::guard(OnOpened);
    } else if (OnClosed) {
        Application::guard(OnClosed);
    }
}

void SplitView::step()
{
    const int w = width();
    // Example: at width 60, target 200 and step 20, the width goes 80, 100 and so on up to 180;
    // there the gap of 20 is within one step, so finishAnimation snaps to 200 instead of
    // overshooting.
    if (std::abs(m_target - w) <= m_step) {
        finishAnimation();
        return;
    }
    setBarWidth(w + (m_target > w ? m_step : -m_step));
}

void SplitView::setBarWidth(int w)
{
    resize(w, height());
    // Reapplying the parent's layout to its contents rectangle lets the other docked widgets
    // follow the new bar width.
    if (QWidget *p = parentWidget(); p && p->layout())
        p->layout()->setGeometry(p->contentsRect());
}

} // namespace plat

/*
 * Wraps a precise QTimer so that a handler runs at a fixed interval, and every change of interval,
 * enabled state or handler goes through restart(). restart() either drives the QTimer or, while a
 * TimerClock exists, hands the schedule to that clock, which later calls tick() itself.
 */
#include "timer.h"

#include "application.h"
#include "timerclock.h"

namespace plat {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

Timer::~Timer()
{
    // Drops this timer's entry so that the clock never ticks a destroyed timer.
    if (TimerClock *clock = TimerClock::current())
        clock->unschedule(this);
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    restart();
}

void Timer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    restart();
}

void Timer::setOnTimer(std::function<void()> handler)
{
    m_onTimer = std::move(handler);
    // Always restarts the count, even when the same handler is set again.
    restart();
}

bool Timer::running() const
{
    return m_enabled && m_interval > 0 && m_onTimer;
}

void Timer::restart()
{
    if (TimerClock *clock = TimerClock::current()) {
        // The QTimer is stopped so that the ticks come only from the clock.
        m_timer.stop();
        if (running())
            clock->schedule(this, clock->now() + m_interval);
        else
            clock->unschedule(this);
        return;
    }
    if (running())
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void Timer::tick()
{
    // Covers a tick already queued after the timer stopped running.
    if (!running())
        return;
    // A copy: the handler may replace itself or free the timer's owner's state.
    const std::function<void()> handler = m_onTimer;
    Application::guard(handler);
}

} // namespace plat

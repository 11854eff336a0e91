/*
 * Holds one process-wide current clock and a map of due times for the scheduled timers. advance()
 * repeatedly takes the earliest entry due at or before the target, moves now to that time,
 * reschedules that timer one interval later and calls its tick. At the end it sets now to the
 * target.
 */
#include "timerclock.h"

#include "timer.h"

namespace plat {

namespace {
TimerClock *s_current = nullptr;
}

TimerClock::TimerClock()
{
    s_current = this;
}

TimerClock::~TimerClock()
{
    // A newer clock may already have replaced this one, so the pointer is cleared only while it
    // still points here.
    if (s_current == this)
        s_current = nullptr;
}

TimerClock *TimerClock::current()
{
    return s_current;
}

void TimerClock::schedule(Timer *timer, qint64 due)
{
    // Rescheduling replaces the timer's entry and gives it a new, later order number.
    m_due[timer] = {due, m_order++};
}

void TimerClock::unschedule(Timer *timer)
{
    m_due.erase(timer);
}

void TimerClock::advance(int milliseconds)
{
    const qint64 target = m_now + milliseconds;
    for (;;) {
        auto next = m_due.end();
        // Example: from now 0, a 100 ms timer under advance(250) fires at 100 and 200; now then
        // becomes 250 with the next tick due at 300.
        for (auto it = m_due.begin(); it != m_due.end(); ++it) {
            if (it->second.at > target)
                continue;
            if (next == m_due.end() || it->second.at < next->second.at
                || (it->second.at == next->second.at && it->second.order < next->second.order))
                next = it;
        }
        if (next == m_due.end())
            break;
        Timer *timer = next->first;
        m_now = next->second.at;
        // Periodic: the next tick is due an interval later unless the handler restarts it.
        schedule(timer, m_now + timer->interval());
        timer->tick();
    }
    m_now = target;
}

} // namespace plat

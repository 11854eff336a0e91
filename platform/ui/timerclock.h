#pragma once

#include <QtGlobal>

#include <map>

namespace plat {

class Timer;

// Time by hand for tests: while one exists, no Timer ticks from the event loop; advance()
// moves the clock and fires every tick that falls due on the way, in order of time.
class TimerClock final
{
public:
    TimerClock();
    ~TimerClock();
    TimerClock(const TimerClock &) = delete;
    TimerClock &operator=(const TimerClock &) = delete;

    static TimerClock *current();
    qint64 now() const { return m_now; }
    void advance(int milliseconds);

private:
    friend class Timer;
    void schedule(Timer *timer, qint64 due);
    void unschedule(Timer *timer);

    struct Due
    {
        qint64 at;
        quint64 order; // earlier scheduling first among equal times
    };
    qint64 m_now = 0;
    quint64 m_order = 0;
    std::map<Timer *, Due> m_due;
};

} // namespace plat

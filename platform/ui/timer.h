#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace plat {

// A window-message timer: while enabled, with an interval above 0 and a handler, OnTimer runs
// every interval milliseconds between the other events of the UI thread, under the
// application's exception guard. Changing the interval or enabling starts the count again.
// While a TimerClock exists (tests), the ticks come from its advance() instead.
class Timer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Timer)

public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    void setOnTimer(std::function<void()> handler);
    // Running: enabled, a positive interval and a handler.
    bool running() const;

private:
    friend class TimerClock;
    void restart();
    void tick();

    QTimer m_timer;
    std::function<void()> m_onTimer;
    int m_interval = 1000;
    bool m_enabled = true;
};

} // namespace plat

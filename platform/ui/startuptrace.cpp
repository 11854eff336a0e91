#include "startuptrace.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <ctime>
#include <pthread.h>
#include <thread>

Q_LOGGING_CATEGORY(lcStartup, "vellora.startup", QtWarningMsg)

namespace plat {
namespace StartupTrace {
namespace {

constexpr std::chrono::milliseconds quiet(250);

qint64 wallNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Idle is judged by the thread's own CPU clock rather than by the event loop's signals: a long
// handler and a wait for the X server look alike to the loop, not to the clock.
class Watcher final : public QObject
{
public:
    explicit Watcher(QWidget &window)
        : QObject(&window)
    {
        pthread_getcpuclockid(pthread_self(), &m_uiClock);
        window.installEventFilter(this);
    }

    ~Watcher() override
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_paintSeen) {
            m_paintSeen = true;
            // Runs once the paint has been flushed to the window.
            QTimer::singleShot(0, this, [this] {
                m_shownNs = wallNs();
                m_thread = std::thread([this] { watchForIdle(); });
            });
        }
        return false;
    }

private:
    qint64 uiCpuNs() const
    {
        timespec t{};
        clock_gettime(m_uiClock, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    void watchForIdle()
    {
        qint64 lastCpu = uiCpuNs();
        qint64 lastWork = m_shownNs;
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const qint64 now = wallNs();
            const qint64 cpu = uiCpuNs();
            if (cpu != lastCpu) {
                lastCpu = cpu;
                lastWork = now;
            } else if (now - lastWork >= std::chrono::nanoseconds(quiet).count()) {
                qCDebug(lcStartup, "shown %lld", static_cast<long long>(m_shownNs));
                qCDebug(lcStartup, "idle %lld", static_cast<long long>(lastWork));
                return;
            }
        }
    }

    clockid_t m_uiClock{};
    bool m_paintSeen = false;
    qint64 m_shownNs = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

void watch(QWidget &window)
{
    if (lcStartup().isDebugEnabled())
        new Watcher(window);
}

} // namespace StartupTrace
} // namespace plat

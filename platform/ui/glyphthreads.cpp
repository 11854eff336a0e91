#include "glyphthreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace plat {

namespace {

QThreadPool &drawingPool()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
        pool.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

} // namespace

void runTogether(int count, const std::function<void(int)> &work)
{
    if (count <= 0)
        return;
    // Each thread takes the next piece until none is left: pieces of uneven cost even out, and
    // the calling thread works as long as the others.
    std::atomic<int> next{0};
    auto drain = [&] {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count; i = next.fetch_add(1, std::memory_order_relaxed))
            work(i);
    };
    const int helpers = std::min(count - 1, drawingPool().maxThreadCount());
    QSemaphore done;
    for (int h = 0; h < helpers; ++h)
        drawingPool().start([&drain, &done] {
            drain();
            done.release();
        });
    drain();
    done.acquire(helpers);
}

} // namespace plat

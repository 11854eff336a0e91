#pragma once

#include <QPointer>
#include <QWidget>

namespace plat {

// Holds back the drawing of a window and all it contains for the guard's lifetime. Guards
// nest: drawing resumes when the outermost one ends, however its scope is left.
class RedrawLock final
{
public:
    explicit RedrawLock(QWidget *window);
    ~RedrawLock();
    RedrawLock(const RedrawLock &) = delete;
    RedrawLock &operator=(const RedrawLock &) = delete;

    static bool isLocked(const QWidget *window);

private:
    QPointer<QWidget> m_window;
};

} // namespace plat

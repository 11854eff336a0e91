/*
 * Calls a target's drag events under the application's guard. When OnDragOver fails, ran stays
 * false and the drop is refused.
 */
#include "droptarget.h"

#include "application.h"

namespace plat {

DropTarget::~DropTarget() = default;

bool DropTarget::dragOver(QObject *source, QPoint pos)
{
    if (!OnDragOver)
        return false;
    bool accept = true;
    bool ran = false;
    Application::guard([&] {
        OnDragOver(source, pos, accept);
        ran = true;
    });
    return ran && accept;
}

void DropTarget::dragDrop(QObject *source, QPoint pos)
{
    if (OnDragDrop)
        Application::guard([&] { OnDragDrop(source, pos); });
}

} // namespace plat
